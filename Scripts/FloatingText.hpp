#pragma once
// A generic rising label ("Not Enough Money" and the like): it creeps up in
// small steps and removes itself after `delayDestroy` seconds. The text
// itself is drawn by the engine's floating text on the same object.
//
// Registered as "RisingFloatingText": the engine's own text component
// already holds the name "FloatingText".
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"

namespace game {

class FloatingText : public eng::Component {
  ENG_COMPONENT_NAMED(FloatingText, "RisingFloatingText")
 public:
  float delayDestroy = 0;
  float delayFloat = 0;
  static constexpr float initDelayFloat = 0.3f;

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<FloatingText>& t);

 private:
  eng::Routine DestroyingObject();
};

}  // namespace game

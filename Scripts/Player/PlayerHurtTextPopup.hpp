#pragma once
// The small text that rises from the hurt character: one of seven
// animations, picked at random when the popup is made ("Awake1" to
// "Awake7"), rising one unit a second in its own frame; gone after 0.5 s.
// An animation gives the text its sideways drift through `Drift` (units a
// second along its own right), so the seven look apart.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
}

namespace game {

class PlayerHurtTextPopup : public eng::Component {
  ENG_COMPONENT(PlayerHurtTextPopup)
 public:
  static constexpr std::int32_t kAnimations = 7;
  static constexpr float kLifeSeconds = 0.5f;
  static constexpr float kRiseSpeed = 1;

  eng::Handle<eng::Animator> anim;
  std::int32_t indexNum = 1;
  float driftSpeed = 0;

  void Drift(float unitsPerSecond) { driftSpeed = unitsPerSecond; }

  void Awake() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<PlayerHurtTextPopup>& t);
};

}  // namespace game

#pragma once
// An ability effect that glides along x or y at a steady speed and goes
// after `delayDestroyingObject` seconds (Rashidun's shockwave, Kyudo's
// volleys). Its creator points it: along x, right as it is or left turned
// half round about the vertical axis; along y, up as it is or down turned
// half round about the horizontal axis.
#include "Engine/Core/Component.hpp"

namespace game {

class PlayerAbilitiesMovingEffects : public eng::Component {
  ENG_COMPONENT(PlayerAbilitiesMovingEffects)
 public:
  bool movingHorizontally = false;
  bool movingVertically = false;
  float speedAmplifier = 0;  // units per second
  float delayDestroyingObject = 0;
  float horizontalDirection = 1;  // +1 or -1, set by the setup calls
  float verticalDirection = 1;

  void Awake() override;
  void Update() override;

  void SetupMovingHorizontal(bool facingRight);
  void SetupMovingVertical(bool facingUp);

  static void Reflect(eng::TypeBuilder<PlayerAbilitiesMovingEffects>& t);
};

}  // namespace game

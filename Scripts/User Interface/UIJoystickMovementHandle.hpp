#pragma once
// Drives the character from the on-screen joystick: past 0.4 of the way
// right it walks right, past 0.4 left it walks left, and in between it asks
// nothing (a thumb resting near the middle does not creep).
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Joystick;
}

namespace game {

class GameManager;

class UIJoystickMovementHandle : public eng::Component {
  ENG_COMPONENT(UIJoystickMovementHandle)
 public:
  static constexpr float kThreshold = 0.4f;
  static constexpr float kHandleRange = 0.5f;

  eng::Handle<eng::ui::Joystick> fixedJoystick;
  eng::Handle<GameManager> gameManager;

  void Start() override;
  void Update() override;
  // Recentres the handle (through a range of 0) and lets go of a held direction.
  void ResetJoystickHorizontal();

  static void Reflect(eng::TypeBuilder<UIJoystickMovementHandle>& t);
};

}  // namespace game

/*
 * Polls a joystick every frame and turns its horizontal reading into MoveRight or MoveLeft calls
 * on the GameManager, both looked up in Start; with either one missing, Update does nothing.
 */
#include "Scripts/User Interface/UIJoystickMovementHandle.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/UI/Joystick.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void UIJoystickMovementHandle::Start() {
  // A joystick wired up in content wins; the one on this object is only the fallback.
  if (!fixedJoystick) fixedJoystick = GetComponent<eng::ui::Joystick>();
  if (eng::Object* controller = world().FindWithTag(tags::kGameController))
    gameManager = controller->GetComponent<GameManager>();
}

void UIJoystickMovementHandle::Update() {
  const eng::ui::Joystick* stick = fixedJoystick.Get();
  GameManager* controller = gameManager.Get();
  if (!stick || !controller) return;
  const float x = stick->Horizontal();
  // Both comparisons are strict, so a reading of exactly 0.4 either way asks for nothing.
  if (x > kThreshold)
    controller->MoveRight();
  else if (x < -kThreshold)
    controller->MoveLeft();
}

void UIJoystickMovementHandle::ResetJoystickHorizontal() {
  if (eng::ui::Joystick* stick = fixedJoystick.Get()) {
    stick->SetHandleRange(0);
    // Puts the working range back; left at 0, the handle would have no travel.
    stick->SetHandleRange(kHandleRange);
  }
}

void UIJoystickMovementHandle::Reflect(eng::TypeBuilder<UIJoystickMovementHandle>& t) {
  t.Field("fixedJoystick", &UIJoystickMovementHandle::fixedJoystick)
      .State("gameManager", &UIJoystickMovementHandle::gameManager)
      .Op("ResetJoystickHorizontal", &UIJoystickMovementHandle::ResetJoystickHorizontal);
}

}  // namespace game

/*
 * Turns a button's press and release into a continuous hold. The button's events only set or clear
 * pointerDown, and Update does the repeated firing while it is set. Two arrows under the same
 * parent find each other in Start and read each other's pointerDown to detect that both are held.
 * Calls to the gameplay controller go through Controller(), which finds it on demand.
 */
#include "Scripts/User Interface/UIMovementButtons.hpp"

#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/Button.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void UIMovementButtons::Awake() {
  eng::ui::Button* button = GetComponent<eng::ui::Button>();
  if (!button) return;
  // The button may outlive this component: the handlers hold it weakly.
  eng::Handle<UIMovementButtons> self(this);
  button->onPress.Add([self] {
    if (UIMovementButtons* control = self.Get()) control->OnPointerDown();
  });
  button->onRelease.Add([self] {
    if (UIMovementButtons* control = self.Get()) control->OnPointerUp();
  });
}

void UIMovementButtons::Start() {
  if (GameManager* controller = Controller()) {
    playerMovement = controller->playerMovement;
    characterController2D = controller->characterController2D;
  }
  const std::string& name = object().name();
  // Only the two arrow names have an opposite. Any other control gets an empty view, skips the
  // lookup below and can never be cancelled.
  const std::string_view opposite = name == names::kButtonAreaLeft    ? names::kButtonAreaRight
                                    : name == names::kButtonAreaRight ? names::kButtonAreaLeft
                                                                      : std::string_view{};
  if (const eng::Object* parent = object().parent(); parent && !opposite.empty())
    if (eng::Object* other = parent->FindChild(opposite)) oppositeArrow = other->GetComponent<UIMovementButtons>();
}

void UIMovementButtons::Update() {
  if (!pointerDown) return;
  // Both arrows held: the two ways cancel, and the character stands.
  const UIMovementButtons* other = oppositeArrow.Get();
  const bool cancelled = other && other->pointerDown;
  // heldAgainst remembers last frame's answer, so ResetMovement runs only on the frame the
  // cancelling begins. When the other arrow is released, this one fires again without a new press.
  if (cancelled != heldAgainst) {
    heldAgainst = cancelled;
    if (cancelled)
      if (GameManager* controller = Controller()) controller->ResetMovement();
  }
  if (cancelled) return;
  if (longPressedButtons) {
    // The timer stands still while the arrows cancel. With requiredHoldTime at 0.5 and frames of
    // 0.2 s it reads 0.2, 0.4, 0.6, so the third frame is the first to fire twice.
    pointerDownTimer += eng::Time().deltaTime;
    if (pointerDownTimer > requiredHoldTime) onLongClick.Invoke();
  }
  onLongClick.Invoke();
}

void UIMovementButtons::OnPointerDown() { pointerDown = true; }

void UIMovementButtons::Reset() {
  // The hold is cleared before the controller is looked for, so the control stops firing even when
  // there is none.
  pointerDown = false;
  pointerDownTimer = 0;
  heldAgainst = false;
  GameManager* controller = Controller();
  if (!controller) return;
  const std::string& name = object().name();
  if (name == names::kButtonAreaLeft || name == names::kButtonAreaRight)
    controller->ResetMovement();
  else if (name == names::kButtonAreaInteract)
    controller->NotInteract();
  else if (name == names::kButtonJump)
    controller->ResetJump();
}

GameManager* UIMovementButtons::Controller() {
  // The lookup repeats on each call until it succeeds, then the handle is reused. Callers must
  // check for null, since there may be no tagged controller.
  if (!gameManager) {
    if (eng::Object* holder = world().FindWithTag(tags::kGameController))
      gameManager = holder->GetComponent<GameManager>();
  }
  return gameManager.Get();
}

void UIMovementButtons::Reflect(eng::TypeBuilder<UIMovementButtons>& t) {
  t.Field("playerMovement", &UIMovementButtons::playerMovement)
      .Field("characterController2D", &UIMovementButtons::characterController2D)
      .Field("gameManager", &UIMovementButtons::gameManager)
      .State("pointerDown", &UIMovementButtons::pointerDown)
      .State("pointerDownTimer", &UIMovementButtons::pointerDownTimer)
      .Field("requiredHoldTime", &UIMovementButtons::requiredHoldTime)
      .Field("longPressedButtons", &UIMovementButtons::longPressedButtons)
      .Op("OnPointerDown", &UIMovementButtons::OnPointerDown)
      .Op("OnPointerUp", &UIMovementButtons::OnPointerUp)
      .Op("Reset", &UIMovementButtons::Reset);
  eng::ui::EventField(t, "onLongClick", &UIMovementButtons::onLongClick);
}

}  // namespace game

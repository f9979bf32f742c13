#pragma once
// A hold-type touch control (the arrows, jump, interact). While it is held
// it fires `onLongClick` every frame (content binds it to the gameplay
// controller's MoveLeft, MoveRight, ...); a long-press control fires it once
// more in each frame after `requiredHoldTime`. Letting go resets it, and the
// reset releases what the control held, chosen by the object's name:
//   "Button-Area-Left", "Button-Area-Right"  the movement stops
//   "Button-Area-Interact"                    interact is released
//   "Button-Jump"                             the jump is released
// The press and release come from the Button on the same object. While both
// arrows are held the two ways cancel: neither walks, and the character
// stops once, until one of them is let go.
#include "Engine/Core/Component.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace game {

class GameManager;
class PlayerMovement;
class CharacterController2D;

class UIMovementButtons : public eng::Component {
  ENG_COMPONENT(UIMovementButtons)
 public:
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<CharacterController2D> characterController2D;
  eng::Handle<GameManager> gameManager;
  bool pointerDown = false;
  float pointerDownTimer = 0;
  float requiredHoldTime = 0;
  bool longPressedButtons = false;
  eng::ui::ClickEvent onLongClick;

  void Awake() override;
  void Start() override;
  void Update() override;

  void OnPointerDown();
  void OnPointerUp() { Reset(); }
  // Safe before this control has started: the controller is looked up then.
  void Reset();

  static void Reflect(eng::TypeBuilder<UIMovementButtons>& t);

 private:
  GameManager* Controller();

  eng::Handle<UIMovementButtons> oppositeArrow;  // the other arrow, for the arrows
  bool heldAgainst = false;                      // the other arrow is held too
};

}  // namespace game

#pragma once
// Playing the menus with the keyboard or a gamepad: one button has the
// focus, the arrows or the d-pad move it, Enter or A presses it, Escape or B
// goes back one panel.
//
// Which buttons take the focus: every Button that is laid out, not hidden,
// active and interactable, and names no `control` (the on-screen game
// controls are played with their own keys), on the topmost canvas that holds
// any such button. So a confirmation drawn on a canvas of its own above a
// panel keeps the focus to itself until it closes. While an on-screen control
// button is laid out (the HUD is up) navigation is off altogether: the arrows
// and Enter then play the game.
//
// Each frame, after the touches were routed (UISystem::BeforeFrame):
//   Up/Down/Left/Right, d-pad   the nearest button whose centre lies that way,
//                               those of the next row or column (overlapping
//                               the focused one across the way) first, then
//                               by distance along the way plus twice the
//                               offset across it; none that way keeps the focus.
//                               With no focus yet, the first press focuses
//                               the first button drawn instead of moving.
//   Enter, keypad Enter, pad A  presses and clicks the focused button at once,
//                               as a tap on it would (with no focus: focuses
//                               the first button, clicks nothing).
//   Escape, pad B               clicks the back button of the topmost canvas:
//                               the last drawn button there with a
//                               NavigationBack (a card popped up over a panel
//                               closes before the panel goes back).
// A focused button that stops taking the focus (hidden, disabled, destroyed,
// covered by a higher canvas) loses it; the next press focuses afresh.
//
// Showing: while the keyboard or a gamepad drives the controls, the focused
// button is framed, drawn over every canvas. Touch and the mouse never see
// the frame, and keep working as before.
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng {
class Input;
class ScreenDrawer;
}  // namespace eng

namespace eng::ui {

class Button;
class UILayout;

class FocusNavigator {
 public:
  void Update(const UILayout& layout, const Input& input);
  void DrawFocus(ScreenDrawer& drawer, const UILayout& layout, const Input& input, float dpi) const;

  Button* focused() const { return focused_.Get(); }
  // Gives the focus to `button` if it can take it now (tests, a menu's first choice).
  bool Focus(const UILayout& layout, Button& button);

  Color frameColor{1.0f, 0.84f, 0.2f, 1.0f};

 private:
  struct Candidate {
    Button* button;
    RectF rect;  // on screen
  };
  // The buttons that can take the focus now; empty while the HUD is up.
  static std::vector<Candidate> Candidates(const UILayout& layout);

  Handle<Button> focused_;
};

}  // namespace eng::ui

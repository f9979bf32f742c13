#pragma once
// Hands each frame's touches, wheel and control edges to the widgets.
//
// Every finger is followed on its own, every frame, so moving with one finger
// and jumping with another work together. A finger that goes down on a widget
// holds it until it lifts; the lift reaches that widget wherever it has moved
// meanwhile. A widget that is hidden, disabled or made non-interactable while
// held is let go (cancelled) at the next routing, and the finger that held it
// presses nothing else until it lifts, so no control sticks and a screen that
// appears under a finger does not take a click from it. Focus loss lets
// everything go without clicks.
//
// A hold-type button (releaseOnExit) is down whenever its control is held
// and the button can be pressed: one that appears, or comes back, while its
// key is already down goes down at once, so a walk held through the spawn
// intro or a scene change walks as soon as the controls return. Buttons that
// act once per press take only fresh presses of their control.
//
// Buttons: see Button.hpp (slide on, releaseOnExit, controls). Scroll views
// take the drag from a button inside them once the finger has moved
// `dragThreshold` pixels along a scrolling axis.
#include <map>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Handle.hpp"
#include "Engine/Input/Input.hpp"

namespace eng::ui {

class Button;
class ScrollView;
class UILayout;

class PointerRouter {
 public:
  void Route(const Input& input, const UILayout& layout, float minTouchPixels, float dragThresholdPixels);
  // Lets every held widget go, without clicks.
  void CancelAll();
  bool IsTracking(PointerId id) const { return fingers_.count(id) != 0; }

  struct Finger {
    Handle<Component> held;  // the widget the finger holds
    bool holding = false;
    bool heldIsButton = false;
    Handle<ScrollView> scroll;  // the scroll view the press landed in, which may take the drag
    bool scrolling = false;
    bool spent = false;  // its widget went away under it: it presses nothing more
    Vec2 pressPosition;
  };

 private:
  void Press(PointerId id, Finger& f, Vec2 position, const UILayout& layout, float minTouch);
  void Move(PointerId id, Finger& f, Vec2 position, const UILayout& layout, float minTouch, float threshold);
  void Lift(PointerId id, Finger& f, Vec2 position, const UILayout& layout, float minTouch);
  void Cancel(PointerId id, Finger& f);
  // True when the held widget can no longer be held (it is then let go).
  bool DropIfGone(PointerId id, Finger& f, const UILayout& layout);
  void RouteControls(const Input& input, const UILayout& layout);
  // Hold-type buttons whose control is held but which are not down yet go down.
  void HoldWhatIsHeld(const Input& input, const UILayout& layout);
  void RouteWheel(const Input& input, const UILayout& layout);

  std::map<PointerId, Finger> fingers_;
  // Buttons pressed through their control, per control.
  std::map<int, std::vector<Handle<Button>>> controlHeld_;
};

}  // namespace eng::ui

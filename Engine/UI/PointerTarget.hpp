#pragma once
// What the UI hands a widget that takes touches (button, slider, scroll view,
// joystick). One finger at a time goes through PointerDown, any number of
// PointerDrag, then exactly one of PointerUp or PointerCancel; several
// fingers may hold one widget at once, each with its own id.
#include "Engine/Input/Input.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {

class PointerTarget {
 public:
  virtual ~PointerTarget() = default;
  // Active, enabled and interactable: touches start on it.
  virtual bool AcceptsPointers() const = 0;
  virtual void PointerDown(PointerId id, Vec2 position) = 0;
  virtual void PointerDrag(PointerId /*id*/, Vec2 /*position*/) {}
  // `inside`: the finger came up over the widget's touch area.
  virtual void PointerUp(PointerId id, Vec2 position, bool inside) = 0;
  // The finger let go without completing (focus loss, the widget hidden, a
  // scroll view took the drag).
  virtual void PointerCancel(PointerId id) = 0;
};

}  // namespace eng::ui

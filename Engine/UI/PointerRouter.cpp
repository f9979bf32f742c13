/*
 * Turns the frame's pointers, control edges and wheel into calls on UI targets. Route first drops
 * held targets that can no longer be used, then moves each finger through Press, Move and Lift or
 * Cancel, and ends with controls and wheel. Fingers and control-held buttons are kept as handles
 * between frames, since the calls may run handlers that destroy objects.
 */
#include "Engine/UI/PointerRouter.hpp"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "Engine/Core/Object.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/ScrollView.hpp"
#include "Engine/UI/UILayout.hpp"

namespace eng::ui {

namespace {

PointerTarget* AsTarget(Component* c) { return dynamic_cast<PointerTarget*>(c); }

bool OverButton(const UILayout& layout, const Button& b, Vec2 position, float minTouch) {
  const LaidOutElement* e = layout.Find(&b.object());
  return e && e->Sees(position) && UILayout::TouchArea(e->screenRect, minTouch).Contains(position);
}

// The holding flag is kept apart from the handle, so a target destroyed while held can still be
// told from a finger that holds nothing. The scroll fields are left to the caller.
void Hold(PointerRouter::Finger& f, PointerTarget* target) {
  f.held = dynamic_cast<Component*>(target);
  f.heldIsButton = dynamic_cast<Button*>(target) != nullptr;
  f.holding = true;
}

void LetGo(PointerRouter::Finger& f) {
  f.held.Reset();
  f.holding = false;
  f.heldIsButton = false;
}

}  // namespace

void PointerRouter::Route(const Input& input, const UILayout& layout, float minTouch, float threshold) {
  for (auto& [id, f] : fingers_) DropIfGone(id, f, layout);
  for (auto& [control, buttons] : controlHeld_) {
    std::erase_if(buttons, [&](const Handle<Button>& h) {
      Button* b = h.Get();
      if (!b) return true;
      if (b->AcceptsPointers() && layout.Find(&b->object())) return false;
      // False here means the release does not count as a click, as with a lost focus in
      // RouteControls.
      b->ControlUp(false);
      return true;
    });
  }

  // Handlers run from here on and may inject input or lay the UI out again:
  // work on copies of what is iterated.
  const std::vector<Pointer> pointers = input.pointers();
  for (const Pointer& p : pointers) {
    if (p.pressedThisFrame) {
      // A fresh record, so nothing left from an earlier touch with the same id carries over.
      Finger& f = fingers_[p.id] = Finger{};
      f.pressPosition = p.pressPosition;
      Press(p.id, f, p.pressPosition, layout, minTouch);
      // A pointer can go down and travel within one frame; pressing at the start and then moving
      // keeps both steps.
      if (p.position != p.pressPosition) Move(p.id, f, p.position, layout, minTouch, threshold);
    } else if (!fingers_.count(p.id)) {
      fingers_[p.id].spent = true;  // went down before we were watching: it acts on nothing
    } else if (p.down) {
      Move(p.id, fingers_[p.id], p.position, layout, minTouch, threshold);
    }
    if (p.releasedThisFrame) {
      Finger& f = fingers_[p.id];
      // Losing the window's focus is no real lift, so the target is cancelled instead of released.
      if (input.FocusLostThisFrame())
        Cancel(p.id, f);
      else
        Lift(p.id, f, p.position, layout, minTouch);
      fingers_.erase(p.id);
    }
  }
  // Fingers the input no longer knows (a new input object, say) let go.
  for (auto it = fingers_.begin(); it != fingers_.end();) {
    if (input.FindPointer(it->first)) {
      ++it;
      continue;
    }
    Cancel(it->first, it->second);
    it = fingers_.erase(it);
  }

  RouteControls(input, layout);
  RouteWheel(input, layout);
}

// Lets go of a target that was destroyed, hidden, removed from the layout or stopped accepting
// pointers. The finger is then spent: it presses nothing more until it lifts, so closing a panel
// under it does not press what lies below.
bool PointerRouter::DropIfGone(PointerId id, Finger& f, const UILayout& layout) {
  if (!f.holding) return false;
  Component* c = f.held.Get();
  PointerTarget* t = AsTarget(c);
  if (c && t) {
    const LaidOutElement* e = layout.Find(&c->object());
    if (t->AcceptsPointers() && e && !e->hidden) return false;
    t->PointerCancel(id);
  }
  LetGo(f);
  f.spent = true;
  return true;
}

void PointerRouter::Press(PointerId id, Finger& f, Vec2 position, const UILayout& layout, float minTouch) {
  UILayout::Hit hit = layout.HitTest(position, minTouch);
  // Remembered even when a button takes the press, so that Move can later hand the finger to the
  // scroll view around it.
  if (hit.element) f.scroll = hit.element->scroll;
  if (!hit.target || !hit.target->AcceptsPointers()) return;
  Hold(f, hit.target);
  if (auto* scroll = dynamic_cast<ScrollView*>(hit.target)) {
    f.scroll = scroll;
    f.scrolling = true;
  }
  hit.target->PointerDown(id, position);
}

// A finger on a button has three outcomes: it becomes a scroll, stays on the button, or slides
// off. Other targets just get the drag.
void PointerRouter::Move(PointerId id, Finger& f, Vec2 position, const UILayout& layout, float minTouch,
                         float threshold) {
  if (f.holding) {
    Component* c = f.held.Get();
    PointerTarget* t = AsTarget(c);
    if (!t) return;
    if (!f.heldIsButton) {
      t->PointerDrag(id, position);
      return;
    }
    auto* b = static_cast<Button*>(t);
    ScrollView* scroll = f.scroll.Get();
    if (scroll && !f.scrolling && scroll->AcceptsPointers()) {
      Vec2 d = position - f.pressPosition;
      // Only travel along an axis the view scrolls counts. With a threshold of 10 and a vertical
      // view, a move of (3, 12) takes over, while (12, 3) leaves the button pressed.
      if ((scroll->horizontal && std::fabs(d.x) >= threshold) || (scroll->vertical && std::fabs(d.y) >= threshold)) {
        b->PointerCancel(id);
        Hold(f, scroll);
        f.scrolling = true;
        // The view starts from the original press point, so the travel spent reaching the
        // threshold is not lost.
        scroll->PointerDown(id, f.pressPosition);
        scroll->PointerDrag(id, position);
        return;
      }
    }
    if (!b->releaseOnExit || OverButton(layout, *b, position, minTouch)) return;
    b->PointerCancel(id);
    // No return here: the search below can press a neighbouring button in the same call, so a
    // thumb slides from one to the next without a gap.
    LetGo(f);
  }
  if (f.spent || f.scrolling) return;
  // A free finger sliding onto a button presses it.
  UILayout::Hit hit = layout.HitTest(position, minTouch);
  auto* b = dynamic_cast<Button*>(hit.target);
  if (!b || !b->AcceptsPointers()) return;
  Hold(f, b);
  b->PointerDown(id, position);
}

void PointerRouter::Lift(PointerId id, Finger& f, Vec2 position, const UILayout& layout, float minTouch) {
  if (!f.holding) return;
  Component* c = f.held.Get();
  PointerTarget* t = AsTarget(c);
  // Cleared before PointerUp, so a handler that reaches back into the router finds this finger
  // already free. The local pointer t still leads to the target.
  LetGo(f);
  if (!t) return;
  bool inside = true;
  if (auto* b = dynamic_cast<Button*>(t)) inside = OverButton(layout, *b, position, minTouch);
  t->PointerUp(id, position, inside);
}

void PointerRouter::Cancel(PointerId id, Finger& f) {
  if (!f.holding) return;
  PointerTarget* t = AsTarget(f.held.Get());
  LetGo(f);
  if (t) t->PointerCancel(id);
}

void PointerRouter::CancelAll() {
  // Both maps are emptied before any callback runs, so handlers cannot disturb the loops.
  auto fingers = std::move(fingers_);
  fingers_.clear();
  for (auto& [id, f] : fingers) Cancel(id, f);
  auto held = std::move(controlHeld_);
  controlHeld_.clear();
  for (auto& [control, buttons] : held)
    for (auto& h : buttons)
      if (Button* b = h.Get()) b->ControlUp(false);
}

void PointerRouter::RouteControls(const Input& input, const UILayout& layout) {
  for (Control c : kAllControls) {
    bool pressed = input.WasPressed(c), released = input.WasReleased(c);
    if (!pressed && !released) continue;
    std::vector<Handle<Button>>& held = controlHeld_[static_cast<int>(c)];
    auto press = [&] {
      // Handles are gathered before the first press, because a handler may lay the UI out again or
      // destroy a button still to come.
      std::vector<Handle<Button>> bound;
      for (const LaidOutElement& e : layout.elements())
        if (e.button && e.button->boundControl() == c) bound.emplace_back(e.button);
      for (const auto& h : bound) {
        Button* b = h.Get();
        // Skipping buttons the control already holds prevents a second ControlDown without a
        // release between.
        if (!b || !b->AcceptsPointers() || b->HeldBy(Button::kControlSource)) continue;
        held.push_back(b);
        b->ControlDown();
      }
    };
    auto release = [&] {
      std::vector<Handle<Button>> going = std::move(held);
      held.clear();
      for (auto& h : going)
        if (Button* b = h.Get()) b->ControlUp(!input.FocusLostThisFrame());
    };
    if (pressed && released) {
      // Both edges in one frame: the order follows where the control ended up.
      if (input.IsHeld(c)) {
        // Still held means it was let go and pressed again; otherwise the frame saw a quick tap,
        // which still gives a full press and release.
        release();
        press();
      } else {
        press();
        release();
      }
    } else if (pressed) {
      press();
    } else {
      release();
    }
  }
  HoldWhatIsHeld(input, layout);
}

// Presses releaseOnExit buttons whose control is held without a new edge this frame, such as one
// that appears while its key is already down.
void PointerRouter::HoldWhatIsHeld(const Input& input, const UILayout& layout) {
  // Copies first: the presses run handlers.
  std::vector<std::pair<Control, Handle<Button>>> due;
  for (const LaidOutElement& e : layout.elements()) {
    Button* b = e.button;
    if (!b || !b->releaseOnExit) continue;
    const std::optional<Control> c = b->boundControl();
    if (!c || !input.IsHeld(*c) || !b->AcceptsPointers() || b->HeldBy(Button::kControlSource)) continue;
    due.emplace_back(*c, b);
  }
  for (auto& [c, h] : due) {
    Button* b = h.Get();
    // Checked again, since an earlier press in this loop may have disabled or destroyed this
    // button.
    if (!b || !b->AcceptsPointers() || b->HeldBy(Button::kControlSource)) continue;
    controlHeld_[static_cast<int>(c)].push_back(h);
    b->ControlDown();
  }
}

void PointerRouter::RouteWheel(const Input& input, const UILayout& layout) {
  Vec2 wheel = input.wheelDelta();
  if (wheel.x == 0 && wheel.y == 0) return;
  Vec2 at = input.mousePosition();
  const auto& elements = layout.elements();
  // Walks backwards to meet the last drawn element first. The first one that stops touches under
  // the mouse ends the search, even if it leads to no scroll view, so the wheel never reaches what
  // it covers.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->stopsTouches || !it->Sees(at) || !it->screenRect.Contains(at)) continue;
    ScrollView* scroll = it->object->GetComponent<ScrollView>();
    // An element without an enabled scroll view of its own passes the wheel to the one the layout
    // noted for it.
    if (!scroll || !scroll->enabled()) scroll = it->scroll;
    if (scroll && scroll->AcceptsPointers()) scroll->ScrollWheel(wheel);
    return;
  }
}

}  // namespace eng::ui

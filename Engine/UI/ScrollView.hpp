#pragma once
// A scroll view: its rectangle is the viewport, its descendants are clipped
// to it, and its `content` (a RectTransform below it) moves by finger drag or
// mouse wheel along the allowed axes. The content never leaves a gap: when it
// is larger than the viewport its edges stay outside the viewport's, when it
// is smaller it sits at the top (left). A finger that goes down on a button
// inside the view presses it; once it has moved 8 dp along a scrolling axis
// the view takes the drag and the button is let go without a click.
//
// Content fields: "content", "horizontal" (false), "vertical" (true),
// "scrollSensitivity" (canvas units per wheel notch).
#include <map>

#include "Engine/Core/Component.hpp"
#include "Engine/UI/PointerTarget.hpp"
#include "Engine/UI/RectTransform.hpp"

namespace eng::ui {

class ScrollView : public Component, public PointerTarget {
  ENG_COMPONENT(ScrollView)
 public:
  Handle<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;

  // Moves the content by a distance in screen pixels (y down); the next layout keeps it in bounds.
  void ScrollBy(Vec2 screenDelta);
  // Wheel notches (y > 0 scrolls towards the top).
  void ScrollWheel(Vec2 notches);
  void ScrollToTop() { toTopPending_ = true; }
  bool scrollToTopPending() const { return toTopPending_; }

  // The screen shift that brings `contentRect` back in bounds of `viewport` (used by the layout).
  Vec2 CorrectionFor(RectF contentRect, RectF viewport);

  bool AcceptsPointers() const override { return IsActiveAndEnabled(); }
  void PointerDown(PointerId id, Vec2 position) override { lastPosition_[id] = position; }
  void PointerDrag(PointerId id, Vec2 position) override;
  void PointerUp(PointerId id, Vec2, bool) override { lastPosition_.erase(id); }
  void PointerCancel(PointerId id) override { lastPosition_.erase(id); }

  static void Reflect(TypeBuilder<ScrollView>& t);

 private:
  std::map<PointerId, Vec2> lastPosition_;
  bool toTopPending_ = false;
};

}  // namespace eng::ui

#pragma once
// The rectangle of a UI element, placed relative to its parent's rectangle.
//
// Anchors are fractions of the parent's rectangle, (0, 0) its bottom-left and
// (1, 1) its top-right. Anchors that coincide pin the element to one point of
// the parent; anchors apart stretch it with the parent. sizeDelta is what the
// element adds to the distance between its anchors (its whole size when the
// anchors coincide). anchoredPosition moves the pivot away from the anchors'
// reference point. Units are canvas units (reference pixels of the canvas).
//
// Move UI elements through anchoredPosition: the object's transform only
// contributes its scale (about the pivot, inherited by the children).
// The UI lays every canvas out each frame after the late updates, and again
// before routing touches; screenRect() is the result in screen pixels.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng::ui {

class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  // The corners' offsets from their anchors (bottom-left and top-right).
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);
  // Anchors at the parent's corners and both offsets zero: fills the parent.
  void StretchToParent();

  // ---- Results of the last layout ----
  RectF screenRect() const { return screenRect_; }
  Vec2 screenCenter() const { return {screenRect_.x + screenRect_.w * 0.5f, screenRect_.y + screenRect_.h * 0.5f}; }
  // Width and height in the element's own units.
  Vec2 size() const { return size_; }
  // Screen pixels per unit of this element (its parents' scales included).
  Vec2 pixelsPerUnit() const { return pixelsPerUnit_; }
  bool laidOut() const { return laidOut_; }

  static void Reflect(TypeBuilder<RectTransform>& t);

  // Written by the layout.
  void SetLayoutResult(RectF screenRect, Vec2 size, Vec2 pixelsPerUnit) {
    screenRect_ = screenRect;
    size_ = size;
    pixelsPerUnit_ = pixelsPerUnit;
    laidOut_ = true;
  }

 private:
  RectF screenRect_{};
  Vec2 size_{};
  Vec2 pixelsPerUnit_{1, 1};
  bool laidOut_ = false;
};

}  // namespace eng::ui

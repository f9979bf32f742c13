#include "Engine/UI/ScrollView.hpp"

#include "Engine/Core/Object.hpp"

namespace eng::ui {

void ScrollView::ScrollBy(Vec2 screenDelta) {
  RectTransform* c = content.Get();
  if (!c) return;
  // anchoredPosition is in the parent's units: the content's own scale is not part of it.
  Vec2 ppu = c->pixelsPerUnit();
  Vec3 s = c->transform().localScale();
  float px = s.x != 0 ? ppu.x / s.x : 0, py = s.y != 0 ? ppu.y / s.y : 0;
  if (horizontal && px > 0) c->anchoredPosition.x += screenDelta.x / px;
  if (vertical && py > 0) c->anchoredPosition.y -= screenDelta.y / py;  // screen y grows downwards
}

void ScrollView::ScrollWheel(Vec2 notches) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vec2 ppu = c->pixelsPerUnit();
  // Wheel up shows what is above: the content moves down the screen.
  ScrollBy({-notches.x * scrollSensitivity * ppu.x, notches.y * scrollSensitivity * ppu.y});
}

void ScrollView::PointerDrag(PointerId id, Vec2 position) {
  auto it = lastPosition_.find(id);
  if (it == lastPosition_.end()) return;
  ScrollBy(position - it->second);
  it->second = position;
}

Vec2 ScrollView::CorrectionFor(RectF c, RectF v) {
  Vec2 shift{0, 0};
  auto axis = [](float cMin, float cSize, float vMin, float vSize) {
    if (cSize <= vSize) return vMin - cMin;                                 // smaller: pinned to the start
    if (cMin > vMin) return vMin - cMin;                                    // a gap at the start
    if (cMin + cSize < vMin + vSize) return vMin + vSize - (cMin + cSize);  // a gap at the end
    return 0.0f;
  };
  if (horizontal) shift.x = axis(c.x, c.w, v.x, v.w);
  if (vertical) shift.y = toTopPending_ ? v.y - c.y : axis(c.y, c.h, v.y, v.h);
  toTopPending_ = false;
  return shift;
}

void ScrollView::Reflect(TypeBuilder<ScrollView>& t) {
  t.Field("content", &ScrollView::content)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("scrollSensitivity", &ScrollView::scrollSensitivity)
      .Op("ScrollToTop", &ScrollView::ScrollToTop);
}

}  // namespace eng::ui

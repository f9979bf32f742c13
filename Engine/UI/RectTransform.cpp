/*
 * Converts between the stored form of a UI rectangle (anchored position plus size delta) and the
 * corner offsets derived from it, so each offset setter has to rewrite both stored fields.
 */
#include "Engine/UI/RectTransform.hpp"

namespace eng::ui {

// offsetMin = anchoredPosition - sizeDelta * pivot; offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vec2 RectTransform::offsetMin() const {
  return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 offset) {
  // The opposite corner is read before sizeDelta changes, since offsetMax() is computed from it.
  // With pivot 0.5 and offsets -50 and 50, a new minimum of -30 gives size 80 and position 10.
  Vec2 max = offsetMax();
  sizeDelta = max - offset;
  anchoredPosition = {offset.x + sizeDelta.x * pivot.x, offset.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 offset) {
  Vec2 min = offsetMin();
  sizeDelta = offset - min;
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({0, 0});
  SetOffsetMax({0, 0});
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace eng::ui

/*
 * Keeps a slider's value inside its limits and mirrors it into the anchors of the fill and handle
 * rectangles. A pointer position becomes a fraction of the slider's screen rectangle, then goes
 * through SetNormalizedValue to SetValue, which clamps, compares, stores, moves the visuals and
 * only then fires the event. Awake takes the quiet path, so a value that reflection stored raw is
 * clamped without an event.
 */
#include "Engine/UI/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

float Slider::Clamped(float v) const {
  // The limits may be given in reverse, while std::clamp needs them in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // std::clamp would let NaN through, and as NaN equals nothing, SetValue would see a change on
  // every call.
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float value) {
  float v = Clamped(value);
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamped(value);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  float range = maxValue - minValue;
  if (range == 0) return 0;
  // Dividing by the signed range also serves reversed limits: from 10 to 0, a value of 7.5 gives
  // -2.5 / -10 = 0.25.
  return std::clamp((value_ - minValue) / range, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + std::clamp(n, 0.0f, 1.0f) * (maxValue - minValue)); }

void Slider::Awake() { SetValueWithoutNotify(value_); }

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  auto axis = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
  if (RectTransform* fill = fillRect.Get()) {
    // The fill grows from the end where the value is lowest: at 0.25 it spans 0 to 0.25, or 0.75
    // to 1 when reversed.
    axis(fill->anchorMin) = reversed ? 1 - n : 0;
    axis(fill->anchorMax) = reversed ? 1 : n;
  }
  if (RectTransform* handle = handleRect.Get()) {
    float at = reversed ? 1 - n : n;
    axis(handle->anchorMin) = at;
    axis(handle->anchorMax) = at;
  }
}

void Slider::SetFromPointer(Vec2 position) {
  RectTransform* rt = GetComponent<RectTransform>();
  // Guards the divisions by width and height below.
  if (!rt || rt->screenRect().Empty()) return;
  RectF r = rt->screenRect();
  float n = 0;
  switch (direction) {
    case SliderDirection::LeftToRight:
      n = (position.x - r.x) / r.w;
      break;
    case SliderDirection::RightToLeft:
      n = (r.right() - position.x) / r.w;
      break;
    case SliderDirection::BottomToTop:
      n = (r.bottom() - position.y) / r.h;
      break;  // screen y grows downwards
    case SliderDirection::TopToBottom:
      n = (position.y - r.y) / r.h;
      break;
  }
  SetNormalizedValue(n);
}

void Slider::PointerDown(PointerId, Vec2 position) { SetFromPointer(position); }
void Slider::PointerDrag(PointerId, Vec2 position) { SetFromPointer(position); }

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("interactable", &Slider::interactable)
      .Field("direction", &Slider::direction)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Property<float>(
          "value", [](const Slider& s) { return s.value_; }, [](Slider& s, const float& v) { s.value_ = v; })
      .Op("SetValue", &Slider::SetValue);
  EventField(t, "onValueChanged", &Slider::onValueChanged);
}

}  // namespace eng::ui

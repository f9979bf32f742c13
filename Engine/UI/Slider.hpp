#pragma once
// A slider: a value between minValue and maxValue (whole numbers only when
// wholeNumbers), set by dragging along the slider's rectangle or from code.
// onValueChanged runs only when the value actually changes; setting the value
// it already holds (after clamping and rounding) calls nothing.
//
// Content fields: "value", "minValue", "maxValue", "wholeNumbers",
// "interactable", "direction" ("LeftToRight", "RightToLeft", "BottomToTop",
// "TopToBottom"), "fillRect" and "handleRect" (RectTransforms whose anchors
// follow the value), "onValueChanged" (bindings without an argument get the
// new value). A value read from content is not announced.
#include "Engine/Core/Component.hpp"
#include "Engine/UI/NamedEnum.hpp"
#include "Engine/UI/PointerTarget.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace eng::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component, public PointerTarget {
  ENG_COMPONENT(Slider)
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  ValueEvent onValueChanged;

  float value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  bool AcceptsPointers() const override { return interactable && IsActiveAndEnabled(); }
  void PointerDown(PointerId id, Vec2 position) override;
  void PointerDrag(PointerId id, Vec2 position) override;
  void PointerUp(PointerId, Vec2, bool) override {}
  void PointerCancel(PointerId) override {}

  void Awake() override;
  static void Reflect(TypeBuilder<Slider>& t);

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  void SetFromPointer(Vec2 position);
  float value_ = 0;
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::SliderDirection> {
  static constexpr std::array<std::string_view, 4> names = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
template <>
struct FieldCodec<ui::SliderDirection> : NamedEnumCodec<ui::SliderDirection> {};
}  // namespace eng

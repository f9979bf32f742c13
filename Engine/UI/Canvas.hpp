#pragma once
// The root of a UI tree. A screen-space canvas covers the screen and scales
// its reference resolution to the screen (screenMatchMode):
//   MatchWidthOrHeight  the width ratio, the height ratio, or
//                       (matchWidthOrHeight between 0 and 1) a blend of the
//                       two taken logarithmically, so 0.5 sits halfway between
//                       in proportion;
//   Expand              the smaller ratio: the whole reference area is on
//                       screen at every aspect, and the canvas grows in the
//                       other direction (a layout made for 16:9 fits 4:3 and 21:9);
//   Shrink              the larger ratio: the canvas is cut to the screen.
// A
// world-space canvas is a rectangle in the world (its RectTransform's
// sizeDelta, in canvas units, times the object's scale in world units per
// canvas unit) drawn through the main camera.
//
// Canvases draw in sortingOrder, lowest first (equal orders in creation
// order); within a canvas, parents before children, children in order. A
// canvas inside another canvas is laid out and drawn as part of it.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/UI/NamedEnum.hpp"

namespace eng::ui {

class Canvas : public Component {
  ENG_COMPONENT(Canvas)
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  RenderMode renderMode = RenderMode::ScreenSpace;
  Vec2 referenceResolution{1920, 1080};
  bool scaleWithScreenSize = true;  // false: one canvas unit is one screen pixel
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;  // 0 width, 1 height
  int sortingOrder = 0;

  // Screen pixels per canvas unit on a screen of this size (screen space).
  float ScaleFor(Vec2 screenSize) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<Canvas>& t);
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::Canvas::RenderMode> {
  static constexpr std::array<std::string_view, 2> names = {"ScreenSpace", "WorldSpace"};
};
template <>
struct FieldCodec<ui::Canvas::RenderMode> : NamedEnumCodec<ui::Canvas::RenderMode> {};
template <>
struct EnumNames<ui::Canvas::ScreenMatchMode> {
  static constexpr std::array<std::string_view, 3> names = {"MatchWidthOrHeight", "Expand", "Shrink"};
};
template <>
struct FieldCodec<ui::Canvas::ScreenMatchMode> : NamedEnumCodec<ui::Canvas::ScreenMatchMode> {};
}  // namespace eng

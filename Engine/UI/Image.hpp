#pragma once
// A UI image: a sprite (or, without one, a plain rectangle of its colour)
// drawn whole ("Simple"), nine-sliced ("Sliced": corners keep their size,
// `border` in sprite pixels) or partly ("Filled": a health bar, a cooldown
// wheel). A Panel is an image under another name, for backgrounds.
//
// Content fields: "sprite" ("Sprites/UI/Buttons.sheet.json#jump"), "color",
// "type", "fillMethod" ("Horizontal", "Vertical", "Radial360"),
// "fillOrigin" (see FillMethod), "fillAmount" (kept within 0..1),
// "fillClockwise", "preserveAspect", "border" [left, bottom, right, top],
// "borderScale", "raycastTarget".
#include <array>

#include "Engine/Render/ScreenDrawer.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/Graphic.hpp"
#include "Engine/UI/NamedEnum.hpp"

namespace eng::ui {

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
  ENG_COMPONENT(Image)
 public:
  AssetRef<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  std::array<float, 4> border{};  // left, bottom, right, top, in sprite pixels
  float borderScale = 1;          // canvas units per sprite pixel of the border

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Draw(ScreenDrawer& drawer, const GraphicPlacement& placement) override;

  template <typename T>
  static void ReflectImage(TypeBuilder<T>& t);
  static void Reflect(TypeBuilder<Image>& t) { ReflectImage(t); }

 private:
  float fillAmount_ = 1;
};

class Panel : public Image {
  ENG_COMPONENT(Panel)
 public:
  static void Reflect(TypeBuilder<Panel>& t) { ReflectImage(t); }
};

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::ImageType> {
  static constexpr std::array<std::string_view, 3> names = {"Simple", "Sliced", "Filled"};
};
template <>
struct FieldCodec<ui::ImageType> : NamedEnumCodec<ui::ImageType> {};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::string_view, 3> names = {"Horizontal", "Vertical", "Radial360"};
};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};
}  // namespace eng

namespace eng::ui {
template <typename T>
void Image::ReflectImage(TypeBuilder<T>& t) {
  t.Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("border", &Image::border)
      .Field("borderScale", &Image::borderScale)
      .Field("raycastTarget", &Image::raycastTarget)
      .template Property<float>(
          "fillAmount", [](const T& i) { return i.fillAmount(); }, [](T& i, const float& v) { i.SetFillAmount(v); });
}
}  // namespace eng::ui

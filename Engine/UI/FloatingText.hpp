#pragma once
// A text that floats at its object's place in the world (damage numbers,
// "Not Enough Money"): drawn on the screen, over the world, at the point the
// main camera sees the object's world position. Animate it by moving,
// scaling (its object's scale stretches the drawn text) and fading (the alpha
// of `color`); nothing here moves it.
//
// Content fields: "text", "font", "fontSize" (pixels on a 1080-pixel-high
// screen, scaled with the screen's height), "color", "bold", "alignment"
// (which point of the text sits on the object: "MiddleCenter" by default),
// "offset" (the same pixels, y up), "sortingOrder" (against canvases: -1, so
// below a HUD of order 0), "outlineColor" and "outlineWidth" (the same
// pixels), "shadowColor" and "shadowOffset" (the same pixels, x right, y
// down), "fadeStartAlpha": the drawing stays opaque while the colour's alpha
// is above it and fades out with the alpha below it (1: drawn at its alpha),
// so a number that fades keeps its full contrast for most of its life.
//
// A floating text on a physics body is drawn where the body is drawn
// (between physics steps, DrawInterpolation.hpp).
#include <memory>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/UI/TextRenderer.hpp"

namespace eng {
class Image;
class ScreenDrawer;
}  // namespace eng

namespace eng::ui {

class FloatingText : public Component {
  ENG_COMPONENT(FloatingText)
 public:
  static constexpr float kReferenceHeight = 1080;

  std::string text;
  std::string font = "Fonts/DejaVuSans.ttf";
  float fontSize = 36;
  Color color = Color::White();
  bool bold = true;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Vec2 offset{0, 0};
  int sortingOrder = -1;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, 0};
  float fadeStartAlpha = 1;

  // The opacity it is drawn with: the colour's alpha, through fadeStartAlpha.
  float DrawnOpacity() const;

  // Where (and how large) it draws for a screen of this height, given the
  // screen point of its world position; empty before anything was rendered.
  RectF ScreenRect(Vec2 screenPoint, float screenHeight) const;
  void Draw(ScreenDrawer& drawer, Vec2 screenPoint, float screenHeight);

  void OnEnable() override;
  void OnDisable() override;
  static void Reflect(TypeBuilder<FloatingText>& t);

 private:
  std::shared_ptr<const Image> image_;
  std::string imageKey_;
  int imageMargin_ = 0;
};

}  // namespace eng::ui

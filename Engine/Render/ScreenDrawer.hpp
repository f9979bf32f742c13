#pragma once
// Drawing in screen pixels, handed to each screen pass after the world is drawn
// (the UI draws itself through this). Coordinates are output pixels, origin at
// the top-left, y growing downwards.
//
//   renderer.AddScreenPass([](eng::ScreenDrawer& d) {
//     d.DrawRect({10, 10, 200, 20}, {0, 0, 0, 0.5f});
//     d.DrawSpriteFilled(*healthBar, {10, 10, 200, 20}, eng::Color::White(),
//                        eng::FillMethod::Horizontal, 0, health / maxHealth);
//     d.PushClip({0, 100, 300, 200});   // a scroll view
//     ...
//     d.PopClip();
//   });
#include <optional>

#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng {

class Image;
class Sprite;
class Renderer;

// How a filled image reveals itself as its amount goes from 0 to 1.
// Origins: Horizontal 0 = from the left, 1 = from the right; Vertical 0 = from
// the bottom, 1 = from the top; Radial360 0 = from the bottom, 1 = right,
// 2 = top, 3 = left, sweeping clockwise unless told otherwise.
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Nine-slice borders in the sprite's own pixels.
struct SliceBorders {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class ScreenDrawer {
 public:
  explicit ScreenDrawer(Renderer& renderer) : renderer_(renderer) {}

  Vec2 OutputSize() const;
  // Dots per inch of the display (fixed 160 off-screen): 48 dp = 48 × Dpi() / 160 pixels.
  float Dpi() const;
  float DpiScale() const { return Dpi() / 160.0f; }

  // `pivot` is the point of `dst` the rotation turns about, as a fraction with
  // (0, 0) at its bottom-left. Degrees are counter-clockwise on screen.
  void DrawSprite(const Sprite& sprite, RectF dst, Color tint = Color::White(), bool flipX = false, bool flipY = false,
                  float rotationDegrees = 0, Vec2 pivot = {0.5f, 0.5f});
  // Corners keep their size (borders × borderScale pixels); edges and centre stretch.
  void DrawSpriteSliced(const Sprite& sprite, RectF dst, SliceBorders borders, Color tint = Color::White(),
                        float borderScale = 1);
  // `amount` is clamped to 0..1.
  void DrawSpriteFilled(const Sprite& sprite, RectF dst, Color tint, FillMethod method, int origin, float amount,
                        bool clockwise = true);
  // An image drawn whole (or its `source` part) into `dst`: rendered text, for one.
  void DrawImage(const Image& image, RectF dst, Color tint = Color::White(), std::optional<RectI> source = {});
  void DrawRect(RectF dst, Color color, bool filled = true);
  void DrawLine(Vec2 from, Vec2 to, Color color);

  // Clips every later drawing to `rect` intersected with the clip already in force.
  void PushClip(RectF rect);
  void PopClip();
  RectF CurrentClip() const;

  // Through the main camera of the frame being drawn.
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;

 private:
  Renderer& renderer_;
};

}  // namespace eng

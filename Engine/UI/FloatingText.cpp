/*
 * Draws text at a screen point from a ready-made image. Draw fetches that image when the look or
 * the text changes, ScreenRect places it by offset, scale and alignment, and DrawnOpacity fades
 * it. The object is registered with the world's UISystem while enabled.
 */
#include "Engine/UI/FloatingText.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/ScreenDrawer.hpp"
#include "Engine/UI/UISystem.hpp"

namespace eng::ui {

namespace {
// The text's own alignment is not passed on, because ScreenRect uses it to place the whole box
// around the point.
TextLook LookOf(const FloatingText& t, float screenHeight) {
  TextLook look;
  look.font = t.font;
  look.fontSize = t.fontSize;
  look.pixelsPerUnit = screenHeight / FloatingText::kReferenceHeight;
  look.color = t.color;
  look.bold = t.bold;
  look.alignment = TextAnchor::MiddleCenter;
  look.outlineColor = t.outlineColor;
  look.outlineWidth = t.outlineWidth;
  look.shadowColor = t.shadowColor;
  look.shadowOffset = t.shadowOffset;
  return look;
}
}  // namespace

// With fadeStartAlpha 0.5, an alpha of 0.8 draws fully opaque and 0.25 draws at half. At 1 or more
// the alpha is used directly, capped at 1; at 0 or less the text stays opaque until its alpha
// reaches 0.
float FloatingText::DrawnOpacity() const {
  if (color.a <= 0) return 0;
  if (fadeStartAlpha >= 1) return std::min(color.a, 1.0f);
  if (fadeStartAlpha <= 0 || color.a >= fadeStartAlpha) return 1;
  return color.a / fadeStartAlpha;
}

RectF FloatingText::ScreenRect(Vec2 screenPoint, float screenHeight) const {
  if (!image_) return {};
  float unit = screenHeight / kReferenceHeight;
  Vec3 s = transform().lossyScale();
  // Absolute values keep the rectangle's size positive when the object is mirrored by a negative
  // scale.
  float sx = std::fabs(s.x), sy = std::fabs(s.y);
  // The text's own box is placed; the outline's margin spills out round it.
  float m = float(imageMargin_);
  float w = (float(image_->width()) - 2 * m) * sx, h = (float(image_->height()) - 2 * m) * sy;
  // A positive offset.y moves the text up, while screen y grows downwards, hence the minus.
  Vec2 at{screenPoint.x + offset.x * unit, screenPoint.y - offset.y * unit};
  // Relies on the anchors being numbered row by row, three to a row: 5 gives column 2, row 1, so
  // the box ends at the point and is centred on it vertically.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float x = column == 0 ? at.x : column == 1 ? at.x - w * 0.5f : at.x - w;
  float y = row == 0 ? at.y : row == 1 ? at.y - h * 0.5f : at.y - h;
  // Puts the margin back. An image 120 wide with margin 10 at scale 1 has a box of 100;
  // right-aligned, it is drawn from 110 left of the point to 10 right of it.
  return {x - m * sx, y - m * sy, w + 2 * m * sx, h + 2 * m * sy};
}

void FloatingText::Draw(ScreenDrawer& drawer, Vec2 screenPoint, float screenHeight) {
  if (text.empty() || color.a <= 0) return;
  TextLook look = LookOf(*this, screenHeight);
  std::string key = look.Key(text, 0);
  if (key != imageKey_) {
    image_ = SharedTextImage(text, look, 0);
    // Key, image and margin change together, since ScreenRect subtracts this margin from this
    // image's size.
    imageKey_ = std::move(key);
    imageMargin_ = look.MarginPixels();
  }
  // A text on a body (a flung damage number) is drawn where the body is drawn.
  if (auto* smooth = world().GetSystem<DrawInterpolation>()) {
    DrawShift shift = smooth->ShiftFor(object());
    if (!shift.identity) {
      Vec3 p = transform().position();
      Vec2 drawn = shift.Apply(p.xy());
      // Adds only the difference between the two projections, so the caller's point still counts:
      // 400 with projections 310 and 300 becomes 410.
      screenPoint = screenPoint + drawer.WorldToScreen({drawn.x, drawn.y, p.z}) - drawer.WorldToScreen(p);
    }
  }
  RectF dst = ScreenRect(screenPoint, screenHeight);
  if (image_ && !dst.Empty()) drawer.DrawImage(*image_, dst, Color{1, 1, 1, DrawnOpacity()});
}

void FloatingText::OnEnable() {
  if (auto* ui = world().GetSystem<UISystem>()) ui->AddFloatingText(*this);
}

void FloatingText::OnDisable() {
  if (auto* ui = world().GetSystem<UISystem>()) ui->RemoveFloatingText(*this);
}

void FloatingText::Reflect(TypeBuilder<FloatingText>& t) {
  t.Field("text", &FloatingText::text)
      .Field("font", &FloatingText::font)
      .Field("fontSize", &FloatingText::fontSize)
      .Field("color", &FloatingText::color)
      .Field("bold", &FloatingText::bold)
      .Field("alignment", &FloatingText::alignment)
      .Field("offset", &FloatingText::offset)
      .Field("sortingOrder", &FloatingText::sortingOrder)
      .Field("outlineColor", &FloatingText::outlineColor)
      .Field("outlineWidth", &FloatingText::outlineWidth)
      .Field("shadowColor", &FloatingText::shadowColor)
      .Field("shadowOffset", &FloatingText::shadowOffset)
      .Field("fadeStartAlpha", &FloatingText::fadeStartAlpha);
}

}  // namespace eng::ui

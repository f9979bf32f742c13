/*
 * Draws a label by fetching a rendered image of its current look and placing it in the rectangle
 * the layout gave it. Draw gathers the fields into a TextLook, whose key tells whether the image
 * held from the last drawing still fits; a changed key asks the shared store for another.
 */
#include "Engine/UI/Text.hpp"

#include <cmath>

#include "Engine/Render/Image.hpp"
#include "Engine/Render/ScreenDrawer.hpp"

namespace eng::ui {

void Text::Draw(ScreenDrawer& drawer, const GraphicPlacement& placement) {
  if (text.empty() || color.a <= 0) return;
  TextLook look;
  look.font = font;
  look.fontSize = fontSize;
  look.pixelsPerUnit = placement.pixelsPerUnit.y;
  look.color = color;
  look.bold = bold;
  look.italic = italic;
  look.richText = richText;
  look.lineSpacing = lineSpacing;
  look.alignment = alignment;
  look.outlineColor = outlineColor;
  look.outlineWidth = outlineWidth;
  look.shadowColor = shadowColor;
  look.shadowOffset = shadowOffset;
  // Zero means no wrapping, so a rectangle that rounds to zero pixels is raised to 1.
  int wrapWidth = wrap ? std::max(1, static_cast<int>(std::lround(placement.rect.w))) : 0;
  std::string key = look.Key(text, wrapWidth);
  if (key != imageKey_) {
    image_ = SharedTextImage(text, look, wrapWidth);
    // Stored even when no image came back, so a failed rendering is not repeated until the key
    // changes.
    imageKey_ = std::move(key);
  }
  if (!image_) return;
  RectF dst =
      PlaceTextImage({float(image_->width()), float(image_->height())}, look.MarginPixels(), placement.rect, alignment);
  // The image leaves out the label's alpha, so a fade needs no new image.
  drawer.DrawImage(*image_, dst, Color{1, 1, 1, color.a});
}

void Text::Reflect(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("italic", &Text::italic)
      .Field("richText", &Text::richText)
      .Field("wrap", &Text::wrap)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("outlineColor", &Text::outlineColor)
      .Field("outlineWidth", &Text::outlineWidth)
      .Field("shadowColor", &Text::shadowColor)
      .Field("shadowOffset", &Text::shadowOffset)
      .Field("raycastTarget", &Text::raycastTarget);
}

}  // namespace eng::ui

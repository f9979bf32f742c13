#pragma once
// Turns a label's text into an image: rich text runs, word wrapping,
// alignment of the lines, fonts opened once per file, size and style, and an
// outline and a drop shadow that keep the text readable over any background.
// Labels and floating texts keep the image until their text or look changes.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/UI/NamedEnum.hpp"

namespace eng {
class Image;
}

namespace eng::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

struct TextLook {
  std::string font = "Fonts/DejaVuSans.ttf";  // under the content root
  float fontSize = 14;                        // canvas units
  float pixelsPerUnit = 1;                    // screen pixels per canvas unit
  Color color = Color::White();               // its alpha is left to the caller's tint
  bool bold = false;
  bool italic = false;
  bool richText = true;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // A ring of outlineColor round every glyph, outlineWidth canvas units wide
  // (at least one pixel); none while either is 0.
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  // The text (with its outline) once more behind it, moved by shadowOffset
  // canvas units (x right, y down); none while the colour's alpha or the offset is 0.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, 0};

  int OutlinePixels() const;
  Vec2 ShadowPixels() const;
  // The image reaches this many pixels beyond the text's own box on every
  // side, to hold the outline and the shadow.
  int MarginPixels() const;

  // Everything that changes the image, as one comparable string.
  std::string Key(std::string_view text, int wrapWidthPixels) const;
};

// Null for text that draws nothing, or when no font can be opened (logged once).
// wrapWidthPixels 0: lines break only at "\n". The image holds the text's
// box plus look.MarginPixels() on every side (PlaceTextImage places it).
std::shared_ptr<Image> RenderText(std::string_view text, const TextLook& look, int wrapWidthPixels);
// RenderText's image, shared by every label that shows the same text in the
// same look, so numbers that come back (a damage of the same size, a counter
// going up and down) are rendered once. The images used last are kept, up to
// kSharedTextBudgetBytes of pixels.
inline constexpr size_t kSharedTextBudgetBytes = size_t(8) << 20;
std::shared_ptr<const Image> SharedTextImage(std::string_view text, const TextLook& look, int wrapWidthPixels);

// Where an image of `size` pixels sits inside `rect` (whole pixels).
RectF PlaceInRect(Vec2 size, RectF rect, TextAnchor alignment);
// Where a RenderText image sits: its text box placed in `rect` as PlaceInRect
// does, the margin spilling out round it.
RectF PlaceTextImage(Vec2 imageSize, int marginPixels, RectF rect, TextAnchor alignment);

// Closes every font (shutdown; they reopen on the next use).
void CloseFonts();

}  // namespace eng::ui

namespace eng {
template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr std::array<std::string_view, 9> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <>
struct FieldCodec<ui::TextAnchor> : NamedEnumCodec<ui::TextAnchor> {};
}  // namespace eng

#pragma once
// A text label. Content fields: "text", "font" (a font file under the
// content root, "Fonts/DejaVuSans.ttf" by default), "fontSize" (canvas
// units), "color" (its alpha fades the whole label), "alignment" (one of nine:
// "UpperLeft" ... "MiddleCenter" ... "LowerRight"), "bold", "italic",
// "richText" (markup as in RichText.hpp), "wrap" (break lines at the
// rectangle's width), "lineSpacing", "raycastTarget" (false unless set),
// "outlineColor" and "outlineWidth" (canvas units), "shadowColor" and
// "shadowOffset" (canvas units, x right, y down): an outline or a shadow in a
// colour that stands apart from the text keeps it readable on any
// background. The outline and shadow spill out of the rectangle; the text
// itself is placed and wrapped as without them.
#include <memory>
#include <string>

#include "Engine/UI/Graphic.hpp"
#include "Engine/UI/TextRenderer.hpp"

namespace eng {
class Image;
}

namespace eng::ui {

class Text : public Graphic {
  ENG_COMPONENT(Text)
 public:
  std::string text;
  std::string font = "Fonts/DejaVuSans.ttf";
  float fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool italic = false;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0, 0};

  Text() { raycastTarget = false; }

  void Draw(ScreenDrawer& drawer, const GraphicPlacement& placement) override;
  // The label as last drawn (null before its first drawing or when empty).
  std::shared_ptr<const Image> renderedImage() const { return image_; }

  static void Reflect(TypeBuilder<Text>& t);

 private:
  std::shared_ptr<const Image> image_;
  std::string imageKey_;
};

}  // namespace eng::ui

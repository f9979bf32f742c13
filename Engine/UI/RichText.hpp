#pragma once
// Rich text markup in labels:
//   <color=#ff0000>red</color>  <color=#ff000080>half-transparent red</color>  <color=yellow>named</color>
//   <b>bold</b>  <i>italic</i>  <size=40>big</size>
// Tags nest and may overlap; each closing tag ends the latest open tag of its
// kind. Anything that is not one of these tags, and a closing tag with nothing
// of its kind open, stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Vec.hpp"

namespace eng::ui {

struct TextRun {
  std::string text;
  Color color = Color::White();
  bool bold = false;
  bool italic = false;
  float size = 14;  // canvas units

  bool SameStyle(const TextRun& o) const {
    return color == o.color && bold == o.bold && italic == o.italic && size == o.size;
  }
};

// Runs of one style each, in order; empty runs are left out. `base` gives the
// style outside any tag (its text is ignored).
std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base);

// A colour: "#rrggbb", "#rrggbbaa", or a name (red, green, blue,
// white, black, yellow, cyan, magenta, orange, grey/gray, purple, brown).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace eng::ui

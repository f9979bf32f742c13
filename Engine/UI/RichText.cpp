/*
 * Turns marked-up label text into runs of uniform style, and colour text into colour values. The
 * parser scans once from left to right, keeping a stack of open colours, a stack of open sizes and
 * nesting counters for bold and italic; the style at a given point is computed from these over the
 * base style. Text collects in a current run, which is flushed when an accepted tag alters the
 * resulting style and once more at the end.
 */
#include "Engine/UI/RichText.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace eng::ui {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    std::string_view hex = text.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour; with "#ff000080" the last pair, 0x80
    // = 128, gives an alpha of about 0.502.
    std::array<float, 4> c{0, 0, 0, 1};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c[i / 2] = float(hi * 16 + lo) / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  static const std::pair<const char*, Color> kNamed[] = {{"red", {1, 0, 0, 1}},
                                                         {"green", {0, 0.5f, 0, 1}},
                                                         {"blue", {0, 0, 1, 1}},
                                                         {"white", {1, 1, 1, 1}},
                                                         {"black", {0, 0, 0, 1}},
                                                         {"yellow", {1, 1, 0, 1}},
                                                         {"cyan", {0, 1, 1, 1}},
                                                         {"magenta", {1, 0, 1, 1}},
                                                         {"orange", {1, 0.65f, 0, 1}},
                                                         {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                         {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                         {"purple", {0.5f, 0, 0.5f, 1}},
                                                         {"brown", {0.65f, 0.16f, 0.16f, 1}}};
  std::string name = Lower(text);
  for (const auto& [n, c] : kNamed)
    if (name == n) return c;
  return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, const TextRun& base) {
  std::vector<TextRun> runs;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0, italic = 0;

  TextRun current = base;
  current.text.clear();
  // Rebuilt from the base each time, so closing the last open tag of a kind falls back to the base
  // value. A base that is bold or italic stays so whatever the tags say.
  auto style = [&] {
    TextRun s = base;
    s.text.clear();
    if (!colors.empty()) s.color = colors.back();
    if (!sizes.empty()) s.size = sizes.back();
    s.bold = base.bold || bold > 0;
    s.italic = base.italic || italic > 0;
    return s;
  };
  auto flush = [&] {
    if (current.text.empty()) return;
    // Tags that cancel out with no text between them leave two neighbours of equal style:
    // "a<b></b>b" flushes "a", then "b" is joined to it as one run.
    if (!runs.empty() && runs.back().SameStyle(current))
      runs.back().text += current.text;
    else
      runs.push_back(current);
    current.text.clear();
  };
  // Applies one tag; false when it is not a tag this markup knows.
  auto apply = [&](std::string_view tag) -> bool {
    bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    std::string_view name = tag, value;
    if (auto eq = tag.find('='); eq != std::string_view::npos) {
      name = tag.substr(0, eq);
      value = tag.substr(eq + 1);
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    }
    std::string lname = Lower(name);
    if (closing) {
      if (!value.empty()) return false;
      if (lname == "color" && !colors.empty())
        colors.pop_back();
      else if (lname == "size" && !sizes.empty())
        sizes.pop_back();
      else if (lname == "b" && bold > 0)
        --bold;
      else if (lname == "i" && italic > 0)
        --italic;
      else
        return false;
      return true;
    }
    if (lname == "b" && value.empty())
      ++bold;
    else if (lname == "i" && value.empty())
      ++italic;
    else if (lname == "color") {
      auto c = ParseColor(value);
      if (!c) return false;
      colors.push_back(*c);
    } else if (lname == "size") {
      float v = 0;
      auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
      // The number must use up the whole value, so "40px" is refused and the tag stays visible as
      // text.
      if (ec != std::errc() || ptr != value.data() + value.size() || v <= 0) return false;
      sizes.push_back(v);
    } else {
      return false;
    }
    return true;
  };

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      std::size_t end = text.find('>', i + 1);
      if (end != std::string_view::npos) {
        std::string_view tag = text.substr(i + 1, end - i - 1);
        // Styles are compared around the tag because an accepted tag may change nothing, such as a
        // second nested <b>; the run then simply continues. A refused tag has left the stacks and
        // counters untouched.
        TextRun before = style();
        if (apply(tag)) {
          TextRun after = style();
          if (!after.SameStyle(before)) {
            flush();
            current = after;
          }
          i = end + 1;
          continue;
        }
      }
    }
    // Only one character is taken before scanning resumes, so a tag right after a stray '<' is
    // still found: in "<<b>" the first '<' becomes text and <b> applies.
    current.text += text[i];
    ++i;
  }
  flush();
  return runs;
}

}  // namespace eng::ui

/*
 * Lays out and rasterises label text with SDL_ttf into RGBA images, and shares them between labels
 * of the same look. SharedTextImage looks an image up by key; on a miss RenderText splits the text
 * into styled runs, arranges them as measured pieces on lines, and composites shadow, outline and
 * glyphs. The least recently used images are dropped once the store exceeds its byte budget. Fonts
 * come from one cache that opens them on demand and keeps them until CloseFonts. Neither cache
 * takes a lock, so calls from several threads must not overlap.
 */
#include "Engine/UI/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <list>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/UI/RichText.hpp"
#include "Engine/Util/Log.hpp"

namespace eng::ui {

namespace {

constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Open fonts by (file, pixel size, style). Sizes come from a handful of
// label sizes times the screen scale, so the set stays small.
class FontCache {
 public:
  ~FontCache() { CloseAll(); }

  // `outline` > 0: the font's glyphs grown by that many pixels (for outlines and shadows).
  TTF_Font* Get(const std::string& font, int pixelSize, int style, int outline = 0) {
    auto key = std::make_tuple(font, pixelSize, style, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A failed start is not remembered, so the next request tries again. A font that fails to open
    // is stored as null further down and is not tried again until CloseAll empties the map.
    if (!TTF_WasInit() && TTF_Init() != 0) {
      ReportOnce("ttf", "Fonts unavailable: " + std::string(TTF_GetError()));
      return nullptr;
    }
    initialised_ = true;
    std::string path = Resolve(font);
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
      ReportOnce(font,
                 "Font '" + font + "' could not be opened" + (path.empty() ? "" : ": " + std::string(TTF_GetError())));
      fonts_[key] = nullptr;
      return nullptr;
    }
    TTF_SetFontStyle(f, style);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
  }

  // Pointers handed out by Get dangle after this, so it must not run while a text is being
  // rendered. Later requests open their fonts afresh.
  void CloseAll() {
    for (auto& [key, f] : fonts_)
      if (f) TTF_CloseFont(f);
    fonts_.clear();
    if (initialised_ && TTF_WasInit()) TTF_Quit();
    initialised_ = false;
  }

 private:
  // The content's font; failing that the same file among the system's fonts,
  // so a checkout without generated content still shows its labels.
  std::string Resolve(const std::string& font) {
    // A font is named by content, so it stays under the content root like every other path content names.
    if (!IsContentPath(font)) {
      ReportOnce("path:" + font, "Font '" + font + "' is not a path under the content folder");
      return "";
    }
    // With an error code, exists() answers false on a file system error instead of throwing.
    std::error_code ec;
    std::string full = Assets().FullPath(font);
    if (std::filesystem::exists(full, ec)) return full;
    // Only the file name is kept: "Fonts/DejaVuSans.ttf" is looked for as DejaVuSans.ttf in the
    // system folder.
    std::string system = kSystemFontFolder + std::filesystem::path(font).filename().string();
    if (std::filesystem::exists(system, ec)) {
      ReportOnce("fallback:" + font, "Font '" + full + "' is missing; using " + system);
      return system;
    }
    return "";
  }
  void ReportOnce(const std::string& key, const std::string& message) {
    // insert() reports true only for a key not seen before, which keeps a label drawn every frame
    // from flooding the log.
    if (reported_.insert(key).second) LogError("{}", message);
  }

  // Owns the open fonts; a null entry marks one that could not be opened.
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
  bool initialised_ = false;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

// One word or one space, already measured. x counts from the start of its line, before alignment
// and margin are added; both fonts are borrowed from the cache.
struct Piece {
  std::string text;
  TTF_Font* font = nullptr;
  TTF_Font* grown = nullptr;  // the same font grown by the outline (null without one)
  Color color;
  int x = 0, width = 0;
  bool space = false;
};

struct Line {
  std::vector<Piece> pieces;
  int width = 0;
  int ascent = 0;
  int height = 0;
};

int PixelSize(float units, float pixelsPerUnit) {
  // 14 units at 1.5 pixels per unit give 21 pixels; the clamp keeps tiny labels at 1 pixel or more
  // and caps huge ones.
  return std::clamp(static_cast<int>(std::lround(units * pixelsPerUnit)), 1, 512);
}

// Splits a run into words, spaces and line breaks.
void Tokenize(const std::string& s, std::vector<std::string>& out) {
  // Each space becomes a token of its own, so wrapping can drop them one at a time: "a  b" gives
  // "a", " ", " ", "b". Going byte by byte does not split UTF-8 characters, whose multi-byte
  // sequences contain neither a space nor a newline.
  std::string word;
  auto push = [&] {
    if (!word.empty()) out.push_back(std::move(word));
    // A moved-from string has unspecified contents, so it is emptied before the next word.
    word.clear();
  };
  for (char c : s) {
    if (c == '\n') {
      push();
      out.emplace_back("\n");
    } else if (c == ' ') {
      push();
      out.emplace_back(" ");
    } else {
      word += c;
    }
  }
  push();
}

// Straight-alpha "over" of one rendered piece onto the label's pixels.
void Composite(std::vector<uint8_t>& dst, int dstW, int dstH, SDL_Surface* src, int ox, int oy, float alpha) {
  // RGBA32 puts the bytes in the order r, g, b, a on every platform, which the indexing below
  // relies on. The converted copy is freed here; src stays with the caller.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    int dy = oy + y;
    if (dy < 0 || dy >= dstH) continue;
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      int dx = ox + x;
      if (dx < 0 || dx >= dstW) continue;
      const uint8_t* s = row + x * 4;
      float sa = s[3] / 255.0f * alpha;
      // Skipping clear pixels also keeps oa above zero for the division below.
      if (sa <= 0) continue;
      uint8_t* d = dst.data() + (static_cast<size_t>(dy) * dstW + dx) * 4;
      float da = d[3] / 255.0f;
      float oa = sa + da * (1 - sa);
      // Colours are weighted by their alpha and divided by the resulting alpha, as the buffer is
      // not premultiplied. A value of 200 at alpha 0.5 over an opaque 100 gives (100 + 50) / 1 =
      // 150.
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

int TextLook::OutlinePixels() const {
  if (outlineWidth <= 0 || outlineColor.a <= 0) return 0;
  // A visible outline never rounds away: 0.2 units at one pixel per unit still gives 1 pixel.
  return std::clamp(static_cast<int>(std::lround(outlineWidth * pixelsPerUnit)), 1, 64);
}

Vec2 TextLook::ShadowPixels() const {
  if (shadowColor.a <= 0) return {0, 0};
  // Whole pixels, since the shadow is drawn by shifting pieces on the pixel grid. An offset that
  // rounds to zero on both axes draws no shadow.
  auto px = [&](float units) { return std::clamp(std::round(units * pixelsPerUnit), -64.0f, 64.0f); };
  return {px(shadowOffset.x), px(shadowOffset.y)};
}

int TextLook::MarginPixels() const {
  Vec2 shadow = ShadowPixels();
  // The same margin goes on all four sides, whichever way the shadow falls, so PlaceTextImage can
  // take it off evenly. Outline 2 with shadow (3, -5) gives 7.
  return OutlinePixels() + static_cast<int>(std::max(std::fabs(shadow.x), std::fabs(shadow.y)));
}

std::string TextLook::Key(std::string_view text, int wrapWidthPixels) const {
  Vec2 shadow = ShadowPixels();
  // Whatever changes the pixels must appear here, or labels of different looks would share one
  // image. The text colour's alpha is left out because RenderText ignores it. Outline and shadow
  // enter as pixels, so widths that round alike share an image.
  return fmt::format("{}|{}|{}|{}|{},{},{}|{}{}{}|{}|{}|o{},{},{},{},{}|s{},{},{},{},{},{}|{}", font, fontSize,
                     pixelsPerUnit, wrapWidthPixels, color.r, color.g, color.b, bold, italic, richText, lineSpacing,
                     static_cast<int>(alignment), OutlinePixels(), outlineColor.r, outlineColor.g, outlineColor.b,
                     outlineColor.a, shadow.x, shadow.y, shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a,
                     text);
}

std::shared_ptr<Image> RenderText(std::string_view text, const TextLook& look, int wrapWidthPixels) {
  if (text.empty()) return nullptr;
  TextRun base;
  // Opaque here; the label's own alpha is applied when the image is drawn. Alpha given in a colour
  // tag does go into the pixels.
  base.color = {look.color.r, look.color.g, look.color.b, 1};
  base.bold = look.bold;
  base.italic = look.italic;
  base.size = look.fontSize;
  std::vector<TextRun> runs;
  if (look.richText)
    runs = ParseRichText(text, base);
  else {
    base.text = std::string(text);
    runs.push_back(base);
  }

  const int outline = look.OutlinePixels();
  const Vec2 shadow = look.ShadowPixels();
  const bool hasShadow = shadow.x != 0 || shadow.y != 0;
  const int margin = look.MarginPixels();
  auto fontFor = [&](const TextRun& r, int grownBy = 0) {
    int style = (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
    return Fonts().Get(look.font, PixelSize(r.size, look.pixelsPerUnit), style, grownBy);
  };
  TTF_Font* baseFont = fontFor(base);
  if (!baseFont) return nullptr;

  std::vector<Line> lines(1);
  auto newLine = [&] { lines.emplace_back(); };
  for (const TextRun& run : runs) {
    TTF_Font* font = fontFor(run);
    if (!font) continue;
    TTF_Font* grown = outline > 0 ? fontFor(run, outline) : nullptr;
    std::vector<std::string> tokens;
    Tokenize(run.text, tokens);
    for (std::string& token : tokens) {
      if (token == "\n") {
        newLine();
        continue;
      }
      int w = 0, h = 0;
      TTF_SizeUTF8(font, token.c_str(), &w, &h);
      bool space = token == " ";
      Line* line = &lines.back();
      // A word that would pass the limit starts a new line: at limit 100, width 70 plus a word of
      // 40 is 110. On a line still empty it is placed anyway, so a word wider than the limit
      // overflows instead of being broken.
      if (wrapWidthPixels > 0 && !space && line->width > 0 && line->width + w > wrapWidthPixels) {
        // Trailing spaces would count in the line's width and shift centred or right-aligned text.
        while (!line->pieces.empty() && line->pieces.back().space) {  // no trailing spaces on a wrapped line
          line->width -= line->pieces.back().width;
          line->pieces.pop_back();
        }
        newLine();
        line = &lines.back();
      }
      // With wrapping on, spaces that would open a later line are dropped, also after an explicit
      // line break; the first line keeps its indentation.
      if (space && line->pieces.empty() && lines.size() > 1 && wrapWidthPixels > 0) continue;
      Piece p{std::move(token), font, grown, run.color, line->width, w, space};
      line->width += w;
      line->pieces.push_back(std::move(p));
    }
  }

  int width = 0, height = 0;
  for (Line& line : lines) {
    int ascent = TTF_FontAscent(baseFont), skip = TTF_FontLineSkip(baseFont);
    // An empty line takes its height from the base font, so blank lines keep their space. Other
    // lines start from zero and take the largest of their pieces, so small text is not held to the
    // base size.
    if (!line.pieces.empty()) ascent = skip = 0;
    for (const Piece& p : line.pieces) {
      ascent = std::max(ascent, TTF_FontAscent(p.font));
      skip = std::max(skip, TTF_FontLineSkip(p.font));
    }
    line.ascent = ascent;
    line.height = std::max(1, static_cast<int>(std::lround(skip * look.lineSpacing)));
    width = std::max(width, line.width);
    height += line.height;
  }
  // Text made only of line breaks has no width and yields no image.
  if (width <= 0 || height <= 0) return nullptr;

  // Relies on TextAnchor listing its nine values row by row, three columns each.
  int column = static_cast<int>(look.alignment) % 3;  // 0 left, 1 centre, 2 right
  const int imageW = width + 2 * margin, imageH = height + 2 * margin;
  std::vector<uint8_t> pixels(static_cast<size_t>(imageW) * imageH * 4, 0);
  // Layer by layer over the whole text (shadow, outline, glyphs), so no
  // word's outline covers its neighbour's glyphs.
  enum class Layer { Shadow, Outline, Glyphs };
  auto draw = [&](Layer layer) {
    int y = margin;
    for (const Line& line : lines) {
      int offset = margin + (column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width);
      for (const Piece& p : line.pieces) {
        if (p.space) continue;
        // Pieces of different sizes share a baseline: in a line of ascent 30, a piece of ascent 20
        // starts 10 pixels lower.
        int x = offset + p.x, top = y + line.ascent - TTF_FontAscent(p.font);
        TTF_Font* font = p.font;
        Color color = p.color;
        if (layer != Layer::Glyphs) {
          // A grown glyph is drawn `outline` pixels up and left of the glyph it surrounds.
          if (p.grown) {
            font = p.grown;
            x -= outline;
            top -= outline;
          }
          // The look's colour replaces the run's, so coloured words get the same outline and
          // shadow as the rest.
          color = layer == Layer::Outline ? look.outlineColor : look.shadowColor;
          if (layer == Layer::Shadow) {
            x += static_cast<int>(shadow.x);
            top += static_cast<int>(shadow.y);
          }
        }
        // Rendered opaque, because Composite applies the colour's alpha; passing it here too would
        // count it twice.
        SDL_Color c{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, p.text.c_str(), c);
        if (!s) continue;
        Composite(pixels, imageW, imageH, s, x, top, color.a);
        SDL_FreeSurface(s);
      }
      y += line.height;
    }
  };
  if (hasShadow) draw(Layer::Shadow);
  if (outline > 0) draw(Layer::Outline);
  draw(Layer::Glyphs);
  return Image::FromRGBA(imageW, imageH, pixels.data());
}

RectF PlaceInRect(Vec2 size, RectF rect, TextAnchor alignment) {
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - size.x) * 0.5f : rect.right() - size.x;
  float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - size.y) * 0.5f : rect.bottom() - size.y;
  // Whole-pixel positions keep the glyphs on the screen's pixel grid, where half-pixel centring
  // would blur them.
  return {std::round(x), std::round(y), size.x, size.y};
}

RectF PlaceTextImage(Vec2 imageSize, int marginPixels, RectF rect, TextAnchor alignment) {
  float m = static_cast<float>(marginPixels);
  // The text without its margin is aligned, then the margin is put back around it. An image 120
  // wide with margin 10, left-aligned at x = 50, starts at 40 so that its text starts at 50.
  RectF box = PlaceInRect({imageSize.x - 2 * m, imageSize.y - 2 * m}, rect, alignment);
  return {box.x - m, box.y - m, imageSize.x, imageSize.y};
}

namespace {

// Most recently used first.
class SharedTextImages {
 public:
  std::shared_ptr<const Image> Get(const std::string& key, std::string_view text, const TextLook& look, int wrap) {
    if (auto it = byKey_.find(key); it != byKey_.end()) {
      // Splicing moves the entry to the front without invalidating the iterator held in byKey_.
      order_.splice(order_.begin(), order_, it->second);
      return it->second->image;
    }
    std::shared_ptr<const Image> image = RenderText(text, look, wrap);
    // Failures are not stored, so a later request for the same key renders again.
    if (!image) return nullptr;
    size_t bytes = size_t(image->width()) * size_t(image->height()) * 4;
    order_.push_front({key, image, bytes});
    byKey_[key] = order_.begin();
    bytes_ += bytes;
    // The newest entry stays even if it exceeds the budget alone. A dropped image lives on while a
    // label still holds it, so the budget bounds this store and not all text images.
    while (bytes_ > kSharedTextBudgetBytes && order_.size() > 1) {
      bytes_ -= order_.back().bytes;
      // Erased before the entry goes, since the key is read from it.
      byKey_.erase(order_.back().key);
      order_.pop_back();
    }
    return image;
  }

 private:
  struct Entry {
    std::string key;
    std::shared_ptr<const Image> image;
    size_t bytes = 0;
  };
  std::list<Entry> order_;
  // Points into order_; both must gain and lose entries together.
  std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
  size_t bytes_ = 0;
};

SharedTextImages& SharedImages() {
  static SharedTextImages images;
  return images;
}

}  // namespace

std::shared_ptr<const Image> SharedTextImage(std::string_view text, const TextLook& look, int wrapWidthPixels) {
  if (text.empty()) return nullptr;
  return SharedImages().Get(look.Key(text, wrapWidthPixels), text, look, wrapWidthPixels);
}

// Shared images are kept; the next text to be rendered opens its fonts again.
void CloseFonts() { Fonts().CloseAll(); }

}  // namespace eng::ui

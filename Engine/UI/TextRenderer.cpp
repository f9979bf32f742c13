#include "Engine/UI/TextRenderer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>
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

  TTF_Font* Get(const std::string& font, int pixelSize, int style) {
    auto key = std::make_tuple(font, pixelSize, style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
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
    fonts_[key] = f;
    return f;
  }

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
    std::error_code ec;
    std::string full = Assets().FullPath(font);
    if (std::filesystem::exists(full, ec)) return full;
    std::string system = kSystemFontFolder + std::filesystem::path(font).filename().string();
    if (std::filesystem::exists(system, ec)) {
      ReportOnce("fallback:" + font, "Font '" + full + "' is missing; using " + system);
      return system;
    }
    return "";
  }
  void ReportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second) LogError("{}", message);
  }

  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
  std::set<std::string> reported_;
  bool initialised_ = false;
};

FontCache& Fonts() {
  static FontCache cache;
  return cache;
}

struct Piece {
  std::string text;
  TTF_Font* font = nullptr;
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
  return std::clamp(static_cast<int>(std::lround(units * pixelsPerUnit)), 1, 512);
}

// Splits a run into words, spaces and line breaks.
void Tokenize(const std::string& s, std::vector<std::string>& out) {
  std::string word;
  auto push = [&] {
    if (!word.empty()) out.push_back(std::move(word));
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
      if (sa <= 0) continue;
      uint8_t* d = dst.data() + (static_cast<size_t>(dy) * dstW + dx) * 4;
      float da = d[3] / 255.0f;
      float oa = sa + da * (1 - sa);
      for (int k = 0; k < 3; ++k) d[k] = static_cast<uint8_t>(std::lround((s[k] * sa + d[k] * da * (1 - sa)) / oa));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

std::string TextLook::Key(std::string_view text, int wrapWidthPixels) const {
  return fmt::format("{}|{}|{}|{}|{},{},{}|{}{}{}|{}|{}|{}", font, fontSize, pixelsPerUnit, wrapWidthPixels, color.r,
                     color.g, color.b, bold, italic, richText, lineSpacing, static_cast<int>(alignment), text);
}

std::shared_ptr<Image> RenderText(std::string_view text, const TextLook& look, int wrapWidthPixels) {
  if (text.empty()) return nullptr;
  TextRun base;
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

  auto fontFor = [&](const TextRun& r) {
    int style = (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0);
    return Fonts().Get(look.font, PixelSize(r.size, look.pixelsPerUnit), style);
  };
  TTF_Font* baseFont = fontFor(base);
  if (!baseFont) return nullptr;

  std::vector<Line> lines(1);
  auto newLine = [&] { lines.emplace_back(); };
  for (const TextRun& run : runs) {
    TTF_Font* font = fontFor(run);
    if (!font) continue;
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
      if (wrapWidthPixels > 0 && !space && line->width > 0 && line->width + w > wrapWidthPixels) {
        while (!line->pieces.empty() && line->pieces.back().space) {  // no trailing spaces on a wrapped line
          line->width -= line->pieces.back().width;
          line->pieces.pop_back();
        }
        newLine();
        line = &lines.back();
      }
      if (space && line->pieces.empty() && lines.size() > 1 && wrapWidthPixels > 0) continue;
      Piece p{std::move(token), font, run.color, line->width, w, space};
      line->width += w;
      line->pieces.push_back(std::move(p));
    }
  }

  int width = 0, height = 0;
  for (Line& line : lines) {
    int ascent = TTF_FontAscent(baseFont), skip = TTF_FontLineSkip(baseFont);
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
  if (width <= 0 || height <= 0) return nullptr;

  int column = static_cast<int>(look.alignment) % 3;  // 0 left, 1 centre, 2 right
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
  int y = 0;
  for (const Line& line : lines) {
    int offset = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
    for (const Piece& p : line.pieces) {
      if (p.space) continue;
      SDL_Color c{ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b), 255};
      SDL_Surface* s = TTF_RenderUTF8_Blended(p.font, p.text.c_str(), c);
      if (!s) continue;
      Composite(pixels, width, height, s, offset + p.x, y + line.ascent - TTF_FontAscent(p.font), p.color.a);
      SDL_FreeSurface(s);
    }
    y += line.height;
  }
  return Image::FromRGBA(width, height, pixels.data());
}

RectF PlaceInRect(Vec2 size, RectF rect, TextAnchor alignment) {
  int column = static_cast<int>(alignment) % 3;
  int row = static_cast<int>(alignment) / 3;
  float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.w - size.x) * 0.5f : rect.right() - size.x;
  float y = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - size.y) * 0.5f : rect.bottom() - size.y;
  return {std::round(x), std::round(y), size.x, size.y};
}

void CloseFonts() { Fonts().CloseAll(); }

}  // namespace eng::ui

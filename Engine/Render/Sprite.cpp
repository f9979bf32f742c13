/*
 * Builds sprite sheets and single sprites from content files on behalf of the asset cache. The
 * sheet loader validates the JSON into frames and clips; the sprite loader fetches a sheet through
 * the cache and copies one frame's values into a new sprite, or wraps a whole PNG. Sheets hand out
 * their frames by going back through the cache with a composed path. The loaders must be
 * registered before such paths are loaded, and they report failure as null plus an error text.
 */
#include "Engine/Render/Sprite.hpp"

#include <nlohmann/json.hpp>

#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/JsonRead.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

using Json = nlohmann::json;

constexpr float kPlainImagePixelsPerUnit = 32;

// Keeps the trailing slash so a file name can be appended directly: "Sprites/A/B.sheet.json" gives
// "Sprites/A/". A path without a slash gives an empty folder.
std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// On failure `frame` may be partly filled, so the caller must drop it. A missing pivot keeps the
// default centre.
bool ReadFrame(const Json& j, SpriteFrame& frame, const Image& image, std::string& error) {
  const Json* rect = j.is_object() && j.contains("rect") ? &j["rect"] : nullptr;
  if (!rect || !rect->is_array() || rect->size() != 4) {
    error = "\"rect\" must be [x, y, w, h]";
    return false;
  }
  // Whole pixels inside the image, compared before anything is added, so no sum can overflow.
  long long r[4] = {};
  for (size_t i = 0; i < 4; ++i)
    if (!JsonToInteger((*rect)[i], 0, 1 << 24, r[i])) {
      error = "\"rect\" must hold whole numbers of pixels";
      return false;
    }
  // The far edge may touch the image's border: in an image 64 wide, x = 48 with w = 16 passes and
  // w = 17 fails. A frame without area is refused too.
  if (r[2] <= 0 || r[3] <= 0 || r[0] + r[2] > image.width() || r[1] + r[3] > image.height()) {
    error = "\"rect\" lies outside the image";
    return false;
  }
  frame.rect = {int(r[0]), int(r[1]), int(r[2]), int(r[3])};
  if (j.contains("pivot")) {
    const Json& p = j["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      error = "\"pivot\" must be [x, y]";
      return false;
    }
    if (!JsonToFloat(p[0], kLargestContentFloat, frame.pivot.x) ||
        !JsonToFloat(p[1], kLargestContentFloat, frame.pivot.y)) {
      error = "\"pivot\" must be [x, y], finite numbers";
      return false;
    }
  }
  return true;
}

std::shared_ptr<SpriteSheet> LoadSheet(const std::string& path, std::string& error) {
  Json j;
  std::string readError;
  if (!ReadContentJson(path, j, readError)) {
    // rfind with position 0 only matches at the start, so this is a prefix test; whatever follows
    // the prefix is dropped from the message.
    error = readError.rfind("file not found", 0) == 0 ? "file not found" : readError;
    return nullptr;
  }
  if (!j.is_object()) {
    error = "not valid JSON";
    return nullptr;
  }
  if (!j.contains("image") || !j["image"].is_string()) {
    error = "\"image\" is missing";
    return nullptr;
  }
  auto sheet = std::make_shared<SpriteSheet>();
  std::string imageError;
  sheet->image =
      Image::LoadFileOnFirstUse(Assets().FullPath(FolderOf(path) + j["image"].get<std::string>()), imageError);
  if (!sheet->image) {
    error = "image '" + j["image"].get<std::string>() + "': " + imageError;
    return nullptr;
  }
  if (j.contains("pixelsPerUnit")) {
    float ppu = 0;
    // Sprite sizes are divided by this value, so zero and negative numbers must not get through.
    if (!JsonToFloat(j["pixelsPerUnit"], 10000, ppu) || ppu < 0.01f) {
      error = "\"pixelsPerUnit\" must be a number from 0.01 to 10000";
      return nullptr;
    }
    sheet->pixelsPerUnit = ppu;
  }
  // Frames are read before clips because every clip entry is checked against them. Both sections
  // are optional.
  if (j.contains("frames")) {
    if (!j["frames"].is_object()) {
      error = "\"frames\" must be an object";
      return nullptr;
    }
    for (const auto& [name, value] : j["frames"].items()) {
      SpriteFrame frame;
      if (!ReadFrame(value, frame, *sheet->image, error)) {
        // ReadFrame has put the reason in `error`; the frame's name is added in front of it.
        error = "frame '" + name + "': " + error;
        return nullptr;
      }
      sheet->frames[name] = frame;
    }
  }
  if (j.contains("clips")) {
    if (!j["clips"].is_object()) {
      error = "\"clips\" must be an object";
      return nullptr;
    }
    for (const auto& [name, value] : j["clips"].items()) {
      ClipInfo clip;
      if (!value.is_object() || !value.contains("frames") || !value["frames"].is_array()) {
        error = "clip '" + name + "' needs a \"frames\" list";
        return nullptr;
      }
      for (const auto& f : value["frames"]) {
        if (!f.is_string() || !sheet->frames.count(f.get<std::string>())) {
          error = "clip '" + name + "' names an unknown frame";
          return nullptr;
        }
        clip.frames.push_back(f.get<std::string>());
      }
      // An fps or loop of the wrong type does not fail the sheet: the clip keeps its default of 8
      // or true.
      if (value.contains("fps") && value["fps"].is_number()) JsonToFloat(value["fps"], 1000, clip.fps);
      if (value.contains("loop") && value["loop"].is_boolean()) clip.loop = value["loop"].get<bool>();
      sheet->clips[name] = std::move(clip);
    }
  }
  return sheet;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& path, std::string& error) {
  // The first '#' splits sheet path from frame name, so "A.sheet.json#idle_0" gives "A.sheet.json"
  // and "idle_0". Without one, the path must be a .png.
  size_t hash = path.find('#');
  if (hash == std::string::npos) {
    if (!EndsWith(path, ".png")) {
      error = "a sprite is \"<sheet>.sheet.json#<frame>\" or a .png";
      return nullptr;
    }
    auto image = Image::LoadFileOnFirstUse(Assets().FullPath(path), error);
    if (!image) return nullptr;
    // The empty rect makes Create take the whole image.
    return Sprite::Create(image, {}, {0.5f, 0.5f}, kPlainImagePixelsPerUnit);
  }
  std::string sheetPath = path.substr(0, hash);
  std::string frameName = path.substr(hash + 1);
  auto sheet = Assets().Load<SpriteSheet>(sheetPath, error);
  if (!sheet) return nullptr;
  const SpriteFrame* frame = sheet->FindFrame(frameName);
  if (!frame) {
    error = "sheet has no frame '" + frameName + "'";
    return nullptr;
  }
  auto sprite = Sprite::Create(sheet->image, frame->rect, frame->pivot, sheet->pixelsPerUnit);
  sprite->sheet = sheet;
  sprite->frameName = frameName;
  return sprite;
}

}  // namespace

// The pointer refers to an entry inside the map: it stays valid while the sheet lives and that
// entry is not removed.
const SpriteFrame* SpriteSheet::FindFrame(const std::string& name) const {
  auto it = frames.find(name);
  return it == frames.end() ? nullptr : &it->second;
}

const ClipInfo* SpriteSheet::FindClip(const std::string& name) const {
  auto it = clips.find(name);
  return it == clips.end() ? nullptr : &it->second;
}

// Composes the "<sheet>#<frame>" form that LoadSprite takes apart again.
AssetRef<Sprite> SpriteSheet::FrameSprite(const std::string& frame) const {
  return Assets().Load<Sprite>(path() + "#" + frame);
}

std::vector<AssetRef<Sprite>> SpriteSheet::ClipSprites(const std::string& clip) const {
  // Every listed frame adds one entry, even when its sprite fails to load, so positions match the
  // clip's own frame list.
  std::vector<AssetRef<Sprite>> out;
  if (const ClipInfo* info = FindClip(clip))
    for (const auto& f : info->frames) out.push_back(FrameSprite(f));
  return out;
}

Bounds2D Sprite::localBounds() const {
  // A 32 × 64 pixel frame at 32 pixels per unit measures 1 × 2 units; with pivot (0.5, 0) the box
  // runs from (-0.5, 0) to (0.5, 2).
  Vec2 s = size();
  return {{-pivot.x * s.x, -pivot.y * s.y}, {(1 - pivot.x) * s.x, (1 - pivot.y) * s.y}};
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<const Image> image, RectI rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  auto sprite = std::make_shared<Sprite>();
  // Must come before the move below, which leaves `image` null. Without an image the rect stays as
  // given.
  if (image && (rect.w <= 0 || rect.h <= 0)) rect = {0, 0, image->width(), image->height()};
  sprite->image = std::move(image);
  sprite->rect = rect;
  sprite->pivot = pivot;
  // size() divides by this, so zero, negative and NaN values fall back to the default.
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kPlainImagePixelsPerUnit;
  return sprite;
}

void RegisterRenderAssetLoaders() {
  Assets().RegisterLoader<SpriteSheet>(LoadSheet);
  Assets().RegisterLoader<Sprite>(LoadSprite);
}

}  // namespace eng

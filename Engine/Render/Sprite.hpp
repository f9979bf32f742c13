#pragma once
// Sprites and sprite sheets.
//
// A sheet is a PNG plus "<Name>.sheet.json" beside it:
//   { "image": "Kyudo.png", "pixelsPerUnit": 32,
//     "frames": { "idle_0": { "rect": [x, y, w, h], "pivot": [0.5, 0.0] } },
//     "clips":  { "idle": { "frames": ["idle_0", "idle_1"], "fps": 8, "loop": true } } }
// rect is in pixels from the image's top-left; pivot is a fraction of the
// frame, (0, 0) its bottom-left. Content names one frame as
// "Sprites/<path>/<Name>.sheet.json#<frame>" (an AssetRef<Sprite> field) and a
// whole sheet by its path (an AssetRef<SpriteSheet> field). A plain
// "Sprites/<path>/<file>.png" is a sprite of the whole image, pivot centred,
// 32 pixels per unit.
//
//   eng::RegisterRenderAssetLoaders();
//   auto sheet = eng::Assets().Load<eng::SpriteSheet>("Sprites/Characters/Kyudo.sheet.json");
//   for (const auto& frame : sheet->ClipSprites("idle")) { ... }
//   auto idle0 = eng::Assets().Load<eng::Sprite>("Sprites/Characters/Kyudo.sheet.json#idle_0");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/RenderTypes.hpp"

namespace eng {

class Sprite;

struct SpriteFrame {
  RectI rect;              // pixels in the sheet image, from its top-left
  Vec2 pivot{0.5f, 0.5f};  // fraction of the frame, (0, 0) = bottom-left
};

struct ClipInfo {
  std::vector<std::string> frames;
  float fps = 8;
  bool loop = true;
};

class SpriteSheet : public Asset {
 public:
  std::shared_ptr<const Image> image;
  float pixelsPerUnit = 32;
  std::map<std::string, SpriteFrame> frames;
  std::map<std::string, ClipInfo> clips;

  const SpriteFrame* FindFrame(const std::string& name) const;
  const ClipInfo* FindClip(const std::string& name) const;
  // One frame as a sprite, shared through the asset cache; null (logged) for an unknown frame.
  AssetRef<Sprite> FrameSprite(const std::string& frame) const;
  // The sprites of a clip's frames, in order; empty for an unknown clip.
  std::vector<AssetRef<Sprite>> ClipSprites(const std::string& clip) const;
};

// One frame: a rectangle of an image with a pivot and a size in world units.
class Sprite : public Asset {
 public:
  AssetRef<SpriteSheet> sheet;  // null for a sprite made in code or from a plain image
  std::string frameName;
  std::shared_ptr<const Image> image;
  RectI rect;              // pixels in `image`, from its top-left
  Vec2 pivot{0.5f, 0.5f};  // fraction of the frame, (0, 0) = bottom-left
  float pixelsPerUnit = 32;

  // Width and height in world units.
  Vec2 size() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
  // The frame's corners in units relative to the pivot (what a scale of 1 covers).
  Bounds2D localBounds() const;

  // A sprite made in code (tests, generated UI pieces). An empty rect means the whole image.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<const Image> image, RectI rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 32);
};

// Lets the asset cache load Sprite ("…sheet.json#frame" or "….png") and SpriteSheet paths.
void RegisterRenderAssetLoaders();

}  // namespace eng

#pragma once
// The renderer's state and its drawing primitives, shared by the world pass
// and the screen drawer. Everything here works in output pixels.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Render/Detail/TextureRegistry.hpp"
#include "Engine/Render/Renderer.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {

class TileLayer;

// The view of the frame being drawn.
struct RenderView {
  Vec2 center;
  float pixelsPerUnit = 36;
  SizeI output;

  Vec2 ToScreen(Vec2 world) const {
    return {(world.x - center.x) * pixelsPerUnit + output.w * 0.5f,
            output.h * 0.5f - (world.y - center.y) * pixelsPerUnit};
  }
  Vec2 ToWorld(Vec2 screen) const {
    return {center.x + (screen.x - output.w * 0.5f) / pixelsPerUnit,
            center.y + (output.h * 0.5f - screen.y) / pixelsPerUnit};
  }
  Bounds2D WorldBounds() const {
    Vec2 half{output.w * 0.5f / pixelsPerUnit, output.h * 0.5f / pixelsPerUnit};
    return {center - half, center + half};
  }
};

// Sprites resolved once per tile layer, and a grid to find visible cells fast.
struct TileLayerCache {
  Handle<TileLayer> owner;
  size_t cellCount = 0;
  int width = 0, height = 0;
  std::vector<AssetRef<Sprite>> sprites;  // parallel to the layer's cells
  std::vector<int32_t> grid;              // width × height: index into cells, or -1
};

struct Renderer::Impl : render_detail::TextureOwner {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdl = nullptr;
  SDL_Surface* offscreen = nullptr;  // off-screen: the frame lives here
  SDL_Texture* frame = nullptr;      // windowed: drawn here, then shown, so it can be read back
  SizeI output;
  bool fullscreen = false;
  bool integerScaling = false;
  float referencePixelsPerUnit = 32;
  float dpi = 160;
  bool haveFrame = false;
  bool startedVideo = false;

  RenderView view;
  bool viewSet = false;  // a world pass has set `view`
  RenderStats stats;

  struct Pass {
    ScreenPassId id;
    int order;
    ScreenPass fn;
  };
  std::vector<Pass> passes;
  ScreenPassId nextPassId = 1;

  std::vector<RectF> clipStack;
  std::unordered_map<uint64_t, SDL_Texture*> textures;
  std::unordered_map<const TileLayer*, TileLayerCache> tileCaches;

  Impl();
  ~Impl() override;
  void ReleaseTexture(uint64_t imageId) override;

  bool CreateFrameTarget();
  void RefreshOutputSize();

  SDL_Texture* TextureFor(const Image& image);

  // Primitives, clipped to the current clip.
  // `uv` are pixel coordinates in the image.
  void DrawImageQuad(const Image& image, const Vec2 screen[4], const Vec2 uv[4], Color tint);
  void DrawImageTriangles(const Image* image, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  void FillQuad(const Vec2 screen[4], Color color);
  void FillRect(RectF rect, Color color);

  RectF FullRect() const { return {0, 0, float(output.w), float(output.h)}; }
  RectF CurrentClip() const { return clipStack.empty() ? FullRect() : clipStack.back(); }
  void ApplyClip(const RectF& clip);  // sets the GPU clip (not the stack)
  bool clipIsEmpty = false;
};

SDL_Color ToSDLColor(Color c);
// Draws the world through the main camera (or a default view when there is none).
void DrawWorld(Renderer::Impl& impl, World& world);

}  // namespace eng

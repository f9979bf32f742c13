#pragma once
// The renderer: owns the window (or an off-screen surface), draws the world
// through the main camera, then the screen passes (UI) in order.
//
//   auto renderer = eng::Renderer::CreateWindowed("Shardfall", 1280, 720, true, true, true);
//   renderer->AddScreenPass([&](eng::ScreenDrawer& d) { ui.Draw(d); });
//   while (running) { ...; world.Frame(dt); renderer->RenderFrame(world); }
//
//   // Headless (no display needed; works with SDL_VIDEODRIVER=dummy):
//   auto shot = eng::Renderer::CreateOffscreen(320, 180);
//   shot->RenderFrame(world);
//   shot->SaveScreenshotPNG("frame.png");
//
// The world pass draws sprite renderers, tile layers, particle systems and
// trails, sorted by sorting layer, then order within the layer, then creation
// order; whatever lies outside the camera's view is skipped.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Math/Vec.hpp"
#include "Engine/Render/RenderTypes.hpp"
#include "Engine/Render/ScreenDrawer.hpp"

namespace eng {

class World;
class Image;
class Camera;

struct SizeI {
  int w = 0, h = 0;
  constexpr bool operator==(const SizeI&) const = default;
};

// What the last frame cost.
struct RenderStats {
  int drawn = 0;        // sprites, tiles, particles and trails sent to the GPU
  int culled = 0;       // skipped because they lay outside the view
  int screenDraws = 0;  // drawings made by the screen passes
};

class Renderer {
 public:
  using ScreenPass = std::function<void(ScreenDrawer&)>;
  using ScreenPassId = int;

  // Opens a window (initialising SDL video if needed). Null, with the reason
  // logged, when no window can be made.
  static std::unique_ptr<Renderer> CreateWindowed(const std::string& title, int width, int height, bool vsync,
                                                  bool resizable, bool highDpi);
  // Draws into memory with the software renderer; needs no display.
  static std::unique_ptr<Renderer> CreateOffscreen(int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool IsOffscreen() const;
  // The window's id, to route window events; 0 off-screen.
  uint32_t WindowId() const;
  void ToggleFullscreen();
  bool IsFullscreen() const;
  // Call on a window size change; the next frame uses the new size.
  void HandleResize();
  // Pixel art stays crisp: the world is drawn at a whole number of screen
  // pixels per sprite pixel (the view grows a little instead).
  void SetIntegerScaling(bool on);
  bool integerScaling() const;
  // The sprite resolution integer scaling rounds to (default 32 pixels per unit).
  void SetReferencePixelsPerUnit(float pixelsPerUnit);

  // Drawable size in pixels (larger than the window's size in points on high-DPI screens).
  SizeI OutputSize() const;
  // Window points (mouse and touch events) to output pixels.
  Vec2 WindowPointToPixels(Vec2 point) const;
  // Dots per inch of the display; a fixed 160 off-screen.
  float Dpi() const;
  float DotsPerMillimetre() const { return Dpi() / 25.4f; }
  // Pixels per density-independent point (1 at 160 dpi): a 48 dp touch area is 48 × DpiScale() pixels.
  float DpiScale() const { return Dpi() / 160.0f; }

  // Clears to the main camera's background, draws the world, then the screen passes, and shows the frame.
  void RenderFrame(World& world);
  const RenderStats& lastFrameStats() const;

  // The last frame as a PNG. False (logged) when nothing was drawn yet or the file cannot be written.
  bool SaveScreenshotPNG(const std::string& path);
  // The last frame's pixels (null before the first frame).
  std::shared_ptr<Image> CaptureLastFrame();

  // Screen passes run after the world, lowest order first (equal orders in the order added).
  ScreenPassId AddScreenPass(ScreenPass pass, int order = 0);
  void RemoveScreenPass(ScreenPassId id);

  // Through the main camera as of the last frame drawn (where it was drawn,
  // between physics steps). HasDrawnView: false before the first frame.
  bool HasDrawnView() const;
  Vec2 WorldToScreen(Vec3 world) const;
  Vec3 ScreenToWorld(Vec2 screen) const;

  struct Impl;
  Impl& impl() { return *impl_; }  // for the renderer's own pieces

 private:
  Renderer();
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng

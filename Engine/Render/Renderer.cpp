/*
 * Opens an SDL window or a memory surface, draws a world and a list of screen passes into it, and
 * reads the pixels back on request. A windowed frame is drawn into a target texture and then
 * copied to the window, so it can still be read after it has been shown; off-screen the surface
 * itself keeps the pixels. Textured quads and triangles end in one call that takes its texture
 * from a cache keyed by image id. Output size, frame target and clip state are shared by these
 * steps, so the size has to be refreshed before a target is made.
 */
#include "Engine/Render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/Detail/RendererImpl.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

// Also the fallback when a display reports no usable DPI; DpiScale() then gives 160 / 160 = 1.
constexpr float kOffscreenDpi = 160;

// Runs before the SDL renderer is made, because SDL looks at the batching hint when it creates
// one.
void SetRenderHints() {
  // Pixel art stays crisp, and sprites sharing a sheet go to the GPU together.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
}

}  // namespace

SDL_Color ToSDLColor(Color c) {
  // Clamping comes first because a value past 1 would wrap in eight bits: 1.2 gives 306, stored as
  // 50. Rounding takes 0.5 (127.5) to 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// ---- Impl ----

Renderer::Impl::Impl() { render_detail::RegisterTextureOwner(this); }

// Each piece goes before what it was made from: textures before the renderer, the renderer before
// its window or surface. The null checks matter because a create function that fails halfway drops
// a partly filled Impl here.
Renderer::Impl::~Impl() {
  render_detail::UnregisterTextureOwner(this);
  for (auto& [id, texture] : textures) SDL_DestroyTexture(texture);
  textures.clear();
  if (frame) SDL_DestroyTexture(frame);
  if (sdl) SDL_DestroyRenderer(sdl);
  if (window) SDL_DestroyWindow(window);
  if (offscreen) SDL_FreeSurface(offscreen);
  // Only the renderer that started SDL video stops it; otherwise it belongs to other code in the
  // process.
  if (startedVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// An image that was never drawn here has no entry, so releasing it does nothing.
void Renderer::Impl::ReleaseTexture(uint64_t imageId) {
  auto it = textures.find(imageId);
  if (it == textures.end()) return;
  SDL_DestroyTexture(it->second);
  textures.erase(it);
}

// Uploads an image at its first draw and reuses the texture after that. Pixels changed later under
// the same id don't show until ReleaseTexture drops the entry. A failed upload is not remembered,
// so the next draw tries again.
SDL_Texture* Renderer::Impl::TextureFor(const Image& image) {
  auto it = textures.find(image.id());
  if (it != textures.end()) return it->second;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, image.surface());
  if (!texture) {
    LogError("Renderer: cannot upload an image: {}", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  textures[image.id()] = texture;
  return texture;
}

// A window is measured in drawable pixels, falling back to its size in points if SDL cannot tell.
void Renderer::Impl::RefreshOutputSize() {
  int w = 0, h = 0;
  if (offscreen) {
    w = offscreen->w;
    h = offscreen->h;
  } else if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0) {
    SDL_GetWindowSize(window, &w, &h);
  }
  // At least 1 x 1, so a window reporting no area still yields a valid texture size and no
  // division by zero.
  output = {std::max(1, w), std::max(1, h)};
}

// Uses the current output size. On failure the frame is left null, which RenderFrame and
// HandleResize take as a reason to try again.
bool Renderer::Impl::CreateFrameTarget() {
  if (frame) SDL_DestroyTexture(frame);
  frame = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, output.w, output.h);
  if (!frame) {
    LogError("Renderer: cannot create the frame target: {}", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
  return true;
}

// An empty clip is kept as a flag that the drawing calls test; SDL's own clip rectangle then stays
// as it was.
void Renderer::Impl::ApplyClip(const RectF& clip) {
  RectF c = RectF::Intersect(clip, FullRect());
  clipIsEmpty = c.Empty();
  if (clipIsEmpty) return;
  if (c == FullRect()) {
    SDL_RenderSetClipRect(sdl, nullptr);
    return;
  }
  // Edges are rounded, not the width, so clips that touch share a pixel edge. From x 10.4 with
  // width 5.2 the edges become 10 and 16, and a neighbour starting at 15.6 also begins at 16.
  int l = int(std::floor(c.x + 0.5f)), t = int(std::floor(c.y + 0.5f));
  int r = int(std::floor(c.right() + 0.5f)), b = int(std::floor(c.bottom() + 0.5f));
  // A sliver can round away: 10.6 to 11.2 gives 11 on both sides.
  if (r <= l || b <= t) {
    clipIsEmpty = true;
    return;
  }
  SDL_Rect rect{l, t, r - l, b - t};
  SDL_RenderSetClipRect(sdl, &rect);
}

// Corners must run around the outline, since the quad is split along the diagonal from corner 0 to
// corner 2. The uv values are in image pixels and are divided by the image size to give SDL its 0
// to 1 range.
void Renderer::Impl::DrawImageQuad(const Image& image, const Vec2 screen[4], const Vec2 uv[4], Color tint) {
  if (clipIsEmpty || tint.a <= 0) return;
  SDL_Color col = ToSDLColor(tint);
  float iw = float(image.width()), ih = float(image.height());
  std::vector<SDL_Vertex> v(4);
  for (int i = 0; i < 4; ++i) v[size_t(i)] = {{screen[i].x, screen[i].y}, col, {uv[i].x / iw, uv[i].y / ih}};
  static const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};
  // The software renderer turns an upright quad into a rectangle copy and
  // loses a texture whose axes are swapped (a tile turned by a quarter); a fan
  // around the centre keeps it drawn as triangles.
  Vec2 edge = screen[1] - screen[0], texEdge = uv[1] - uv[0];
  bool upright = std::fabs(edge.x) < 1e-3f || std::fabs(edge.y) < 1e-3f;
  // Compares which axis the first edge mostly follows on screen and in the texture. A quarter turn
  // has, say, screen edge (0, 32) and texture edge (16, 0): vertical against horizontal, so
  // swapped.
  bool swapped = (std::fabs(edge.x) > std::fabs(edge.y)) != (std::fabs(texEdge.x) > std::fabs(texEdge.y));
  if (upright && swapped) {
    // Starts from corner 0, adds the other three and divides by 4. The tint is the same at every
    // corner, so the centre's copied colour is right too.
    SDL_Vertex centre = v[0];
    for (const auto& corner : {v[1], v[2], v[3]}) {
      centre.position.x += corner.position.x;
      centre.position.y += corner.position.y;
      centre.tex_coord.x += corner.tex_coord.x;
      centre.tex_coord.y += corner.tex_coord.y;
    }
    centre.position = {centre.position.x / 4, centre.position.y / 4};
    centre.tex_coord = {centre.tex_coord.x / 4, centre.tex_coord.y / 4};
    v.push_back(centre);
    static const std::vector<int> kFan = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    DrawImageTriangles(&image, v, kFan);
    return;
  }
  DrawImageTriangles(&image, v, kQuad);
}

// A null image draws in plain vertex colours, and empty indices take the vertices three at a time
// in order. If an image's upload fails nothing is drawn, rather than an untextured shape.
void Renderer::Impl::DrawImageTriangles(const Image* image, const std::vector<SDL_Vertex>& vertices,
                                        const std::vector<int>& indices) {
  if (clipIsEmpty || vertices.empty()) return;
  SDL_Texture* texture = image ? TextureFor(*image) : nullptr;
  if (image && !texture) return;
  SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), indices.empty() ? nullptr : indices.data(),
                     int(indices.size()));
}

void Renderer::Impl::FillQuad(const Vec2 screen[4], Color color) {
  if (clipIsEmpty || color.a <= 0) return;
  SDL_Color col = ToSDLColor(color);
  std::vector<SDL_Vertex> v(4);
  for (int i = 0; i < 4; ++i) v[size_t(i)] = {{screen[i].x, screen[i].y}, col, {0, 0}};
  static const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};
  DrawImageTriangles(nullptr, v, kQuad);
}

void Renderer::Impl::FillRect(RectF r, Color color) {
  if (clipIsEmpty || color.a <= 0) return;
  SDL_Color c = ToSDLColor(color);
  // SDL starts with blending off for fills; without this a half-transparent rectangle would
  // overwrite what lies beneath.
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
  SDL_FRect rect{r.x, r.y, r.w, r.h};
  SDL_RenderFillRectF(sdl, &rect);
}

// ---- Renderer ----

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

// Every early return destroys the half-built renderer, and its Impl frees whatever was made so
// far.
std::unique_ptr<Renderer> Renderer::CreateWindowed(const std::string& title, int width, int height, bool vsync,
                                                   bool resizable, bool highDpi) {
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& m = *r->impl_;
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      LogError("Renderer: no video: {}", SDL_GetError());
      return nullptr;
    }
    m.startedVideo = true;
  }
  SetRenderHints();
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                              std::max(1, height), flags);
  if (!m.window) {
    LogError("Renderer: cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  Uint32 rflags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  m.sdl = SDL_CreateRenderer(m.window, -1, rflags | SDL_RENDERER_ACCELERATED);
  // Second try without asking for acceleration, so a machine with only a software driver still
  // gets a renderer.
  if (!m.sdl) m.sdl = SDL_CreateRenderer(m.window, -1, rflags);
  if (!m.sdl) {
    LogError("Renderer: cannot create a renderer: {}", SDL_GetError());
    return nullptr;
  }
  // The target takes its size from the output, so this order matters.
  m.RefreshOutputSize();
  if (!m.CreateFrameTarget()) return nullptr;
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(m.window);
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
    // The display reports points; the drawable may hold more pixels than that.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m.window, &ww, &wh);
    // For example 96 dpi with a 1280-point window and 2560 output pixels gives 96 * 2560 / 1280 =
    // 192.
    m.dpi = ww > 0 ? ddpi * float(m.output.w) / float(ww) : ddpi;
  } else {
    m.dpi = kOffscreenDpi;
  }
  return r;
}

// Needs no frame target: the software renderer draws straight into the surface, which keeps the
// finished frame for CaptureLastFrame.
std::unique_ptr<Renderer> Renderer::CreateOffscreen(int width, int height) {
  std::unique_ptr<Renderer> r(new Renderer());
  Impl& m = *r->impl_;
  SetRenderHints();
  m.offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGBA32);
  if (!m.offscreen) {
    LogError("Renderer: cannot create an off-screen surface: {}", SDL_GetError());
    return nullptr;
  }
  m.sdl = SDL_CreateSoftwareRenderer(m.offscreen);
  if (!m.sdl) {
    LogError("Renderer: cannot create the software renderer: {}", SDL_GetError());
    return nullptr;
  }
  m.dpi = kOffscreenDpi;
  m.RefreshOutputSize();
  return r;
}

bool Renderer::IsOffscreen() const { return impl_->offscreen != nullptr; }
uint32_t Renderer::WindowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

// Resizes the target at once; if the switch takes effect later, RenderFrame notices the new size
// itself.
void Renderer::ToggleFullscreen() {
  if (!impl_->window) return;
  impl_->fullscreen = !impl_->fullscreen;
  SDL_SetWindowFullscreen(impl_->window, impl_->fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  HandleResize();
}

bool Renderer::IsFullscreen() const { return impl_->fullscreen; }

void Renderer::HandleResize() {
  if (!impl_->window) return;
  SizeI before = impl_->output;
  impl_->RefreshOutputSize();
  if (!(before == impl_->output) || !impl_->frame) {
    impl_->CreateFrameTarget();
    // The new target holds no drawing yet, so captures return null until the next frame. An
    // unchanged size keeps the old frame readable.
    impl_->haveFrame = false;
  }
}

void Renderer::SetIntegerScaling(bool on) { impl_->integerScaling = on; }
bool Renderer::integerScaling() const { return impl_->integerScaling; }
void Renderer::SetReferencePixelsPerUnit(float pixelsPerUnit) {
  if (pixelsPerUnit > 0) impl_->referencePixelsPerUnit = pixelsPerUnit;
}

SizeI Renderer::OutputSize() const { return impl_->output; }

// With a 1280-point window and 2560 output pixels, x = 100 becomes 200. Off-screen, or for a
// window without area, the point comes back unchanged.
Vec2 Renderer::WindowPointToPixels(Vec2 point) const {
  if (!impl_->window) return point;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  if (ww <= 0 || wh <= 0) return point;
  return {point.x * float(impl_->output.w) / float(ww), point.y * float(impl_->output.h) / float(wh)};
}

float Renderer::Dpi() const { return impl_->dpi; }

void Renderer::RenderFrame(World& world) {
  Impl& m = *impl_;
  if (m.window) {
    // A size change not reported yet (a fullscreen switch) still gets a matching target.
    SizeI before = m.output;
    m.RefreshOutputSize();
    if (!(before == m.output) || !m.frame) m.CreateFrameTarget();
    if (!m.frame) return;
    SDL_SetRenderTarget(m.sdl, m.frame);
  }
  m.stats = {};
  m.clipStack.clear();
  SDL_RenderSetClipRect(m.sdl, nullptr);
  m.clipIsEmpty = false;

  DrawWorld(m, world);

  // A stable sort, so passes of equal order keep the order they were added in.
  std::stable_sort(m.passes.begin(), m.passes.end(),
                   [](const Impl::Pass& a, const Impl::Pass& b) { return a.order < b.order; });
  // A pass may add or remove passes; run over a copy.
  auto passes = m.passes;
  ScreenDrawer drawer(*this);
  // Each pass starts with an empty clip stack and the full output, so clips one leaves behind
  // don't reach the next. A pass removed during this loop still runs this frame; one added waits
  // for the next.
  for (auto& pass : passes) {
    m.clipStack.clear();
    m.ApplyClip(m.FullRect());
    pass.fn(drawer);
  }
  m.clipStack.clear();
  SDL_RenderSetClipRect(m.sdl, nullptr);
  m.clipIsEmpty = false;

  if (m.window) {
    // Unbinding also matters to the next RefreshOutputSize, as SDL reports the size of a bound
    // target instead of the window's.
    SDL_SetRenderTarget(m.sdl, nullptr);
    SDL_SetRenderDrawColor(m.sdl, 0, 0, 0, 255);
    SDL_RenderClear(m.sdl);
    SDL_RenderCopy(m.sdl, m.frame, nullptr, nullptr);
  }
  SDL_RenderPresent(m.sdl);
  m.haveFrame = true;
}

const RenderStats& Renderer::lastFrameStats() const { return impl_->stats; }

std::shared_ptr<Image> Renderer::CaptureLastFrame() {
  Impl& m = *impl_;
  if (!m.haveFrame) return nullptr;
  auto image = Image::FromRGBA(m.output.w, m.output.h, nullptr);
  if (!image) return nullptr;
  SDL_Surface* s = image->surface();
  // Reads the frame texture, because the window's own buffer is not dependable after presenting.
  // The window is made the target again before any error return.
  if (m.window) SDL_SetRenderTarget(m.sdl, m.frame);
  SDL_RenderSetClipRect(m.sdl, nullptr);
  int rc = SDL_RenderReadPixels(m.sdl, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch);
  if (m.window) SDL_SetRenderTarget(m.sdl, nullptr);
  if (rc != 0) {
    LogError("Renderer: cannot read the frame back: {}", SDL_GetError());
    return nullptr;
  }
  return image;
}

bool Renderer::SaveScreenshotPNG(const std::string& path) {
  auto image = CaptureLastFrame();
  if (!image) {
    LogError("Screenshot {}: no frame has been drawn", path);
    return false;
  }
  if (!image->SavePNG(path)) {
    LogError("Screenshot {}: cannot write: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

// Ids come from a counter and are not handed out again after a removal. Sorting is left to
// RenderFrame.
Renderer::ScreenPassId Renderer::AddScreenPass(ScreenPass pass, int order) {
  ScreenPassId id = impl_->nextPassId++;
  impl_->passes.push_back({id, order, std::move(pass)});
  return id;
}

// An unknown id, or one already removed, changes nothing.
void Renderer::RemoveScreenPass(ScreenPassId id) {
  std::erase_if(impl_->passes, [id](const Impl::Pass& p) { return p.id == id; });
}

bool Renderer::HasDrawnView() const { return impl_->viewSet; }
// Depth plays no part: only the point's x and y go through the view.
Vec2 Renderer::WorldToScreen(Vec3 world) const { return impl_->view.ToScreen(world.xy()); }
Vec3 Renderer::ScreenToWorld(Vec2 screen) const { return Vec3(impl_->view.ToWorld(screen)); }

}  // namespace eng

/*
 * Turns drawing requests in output pixels into textured quads, triangle fans and SDL primitives.
 * The image methods work out destination corners and the texture corners that pair with them by
 * index, then hand both to the renderer's implementation object. That object also holds the draw
 * counter, the SDL renderer and the clip stack, so a ScreenDrawer keeps nothing but a reference to
 * the renderer. A pushed clip therefore stays in force, whichever ScreenDrawer pushed it, until a
 * matching pop.
 */
#include "Engine/Render/ScreenDrawer.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Detail/RendererImpl.hpp"
#include "Engine/Render/Image.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
namespace {

// Texture corners of a sprite frame in pixel coordinates: top-left, top-right, bottom-right, bottom-left.
void FrameUV(const RectI& r, bool flipX, bool flipY, Vec2 uv[4]) {
  // Swapping the edges mirrors the picture without moving the quad: with x = 32 and w = 16, flipX
  // gives l = 48 and rt = 32, so the left screen corners sample the frame's right edge.
  float l = float(r.x), t = float(r.y), rt = float(r.x + r.w), b = float(r.y + r.h);
  if (flipX) std::swap(l, rt);
  if (flipY) std::swap(t, b);
  uv[0] = {l, t};
  uv[1] = {rt, t};
  uv[2] = {rt, b};
  uv[3] = {l, b};
}

// Uses the same corner order as FrameUV, because position i is drawn with texture corner i.
void RectCorners(RectF d, Vec2 out[4]) {
  out[0] = {d.x, d.y};
  out[1] = {d.right(), d.y};
  out[2] = {d.right(), d.bottom()};
  out[3] = {d.x, d.bottom()};
}

// The point where a ray from the centre of the square [-1, 1]² at `angle`
// (radians, counter-clockwise from +x, y up) leaves it.
Vec2 SquareEdgePoint(float angle) {
  float c = std::cos(angle), s = std::sin(angle);
  // Dividing by the larger component pushes it to ±1: at 45° both are about 0.707 and the result
  // is (1, 1). The larger one is at least about 0.707 for any finite angle, so the division never
  // meets zero.
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

}  // namespace

Vec2 ScreenDrawer::OutputSize() const {
  SizeI s = renderer_.impl().output;
  return {float(s.w), float(s.h)};
}

float ScreenDrawer::Dpi() const { return renderer_.Dpi(); }

void ScreenDrawer::DrawSprite(const Sprite& sprite, RectF dst, Color tint, bool flipX, bool flipY,
                              float rotationDegrees, Vec2 pivot) {
  // A sprite without an image draws nothing and is not counted in the statistics.
  if (!sprite.image) return;
  auto& m = renderer_.impl();
  m.stats.screenDraws++;
  Vec2 corners[4];
  RectCorners(dst, corners);
  if (rotationDegrees != 0) {
    // The pivot is measured from the bottom but dst.y is the top edge, hence 1 - pivot.y: for y =
    // 100, h = 50 and pivot.y = 0 the turning point is at y = 150.
    Vec2 p{dst.x + pivot.x * dst.w, dst.y + (1 - pivot.y) * dst.h};
    float a = rotationDegrees * kDegToRad, c = std::cos(a), s = std::sin(a);
    for (Vec2& v : corners) {
      // Rotating the offset from the pivot leaves the pivot itself in place. At 90° an offset of
      // (1, 0) becomes (0, -1), which is upwards on screen.
      Vec2 d = v - p;
      // Counter-clockwise as seen on a screen whose y runs down.
      v = p + Vec2{d.x * c + d.y * s, -d.x * s + d.y * c};
    }
  }
  Vec2 uv[4];
  FrameUV(sprite.rect, flipX, flipY, uv);
  m.DrawImageQuad(*sprite.image, corners, uv, tint);
}

// Cuts frame and destination into a 3 × 3 grid with the same cell numbering and draws each cell as
// its own quad. The whole call counts as one draw, though it can issue up to nine quads.
void ScreenDrawer::DrawSpriteSliced(const Sprite& sprite, RectF dst, SliceBorders b, Color tint, float borderScale) {
  if (!sprite.image) return;
  auto& m = renderer_.impl();
  m.stats.screenDraws++;
  const RectI& r = sprite.rect;
  // Source borders can not exceed the frame.
  float sl = std::clamp(b.left, 0.0f, float(r.w)), sr = std::clamp(b.right, 0.0f, float(r.w) - sl);
  // The first border wins and the second gets what remains: a frame 10 high with top 8 and bottom
  // 8 keeps 8 and 2, so the source bands can not overlap.
  float st = std::clamp(b.top, 0.0f, float(r.h)), sb = std::clamp(b.bottom, 0.0f, float(r.h) - st);
  // The scale changes only the size on screen; the source bands keep their pixels.
  float dl = sl * borderScale, dr = sr * borderScale, dt = st * borderScale, db = sb * borderScale;
  // A rectangle smaller than its borders shrinks them in proportion.
  if (dl + dr > dst.w && dl + dr > 0) {
    // With dst.w = 30 and both borders 20, k is 0.75 and each becomes 15. The middle column then
    // has no width and is skipped in the loop below.
    float k = dst.w / (dl + dr);
    dl *= k;
    dr *= k;
  }
  if (dt + db > dst.h && dt + db > 0) {
    float k = dst.h / (dt + db);
    dt *= k;
    db *= k;
  }
  // Four cut lines per axis: cell (row, col) spans index col to col + 1 and row to row + 1, in
  // source and destination alike.
  float sx[4] = {float(r.x), float(r.x) + sl, float(r.x + r.w) - sr, float(r.x + r.w)};
  float sy[4] = {float(r.y), float(r.y) + st, float(r.y + r.h) - sb, float(r.y + r.h)};
  float dx[4] = {dst.x, dst.x + dl, dst.right() - dr, dst.right()};
  float dy[4] = {dst.y, dst.y + dt, dst.bottom() - db, dst.bottom()};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      // Zero borders or a squeezed centre leave cells without area in the destination or the
      // source; those issue no quad.
      if (dx[col + 1] <= dx[col] || dy[row + 1] <= dy[row]) continue;
      if (sx[col + 1] <= sx[col] || sy[row + 1] <= sy[row]) continue;
      Vec2 corners[4] = {
          {dx[col], dy[row]}, {dx[col + 1], dy[row]}, {dx[col + 1], dy[row + 1]}, {dx[col], dy[row + 1]}};
      Vec2 uv[4] = {{sx[col], sy[row]}, {sx[col + 1], sy[row]}, {sx[col + 1], sy[row + 1]}, {sx[col], sy[row + 1]}};
      m.DrawImageQuad(*sprite.image, corners, uv, tint);
    }
  }
}

// Linear fills crop the destination and the source together and draw one quad; the radial fill
// builds a triangle fan whose outline follows the rectangle's edge.
void ScreenDrawer::DrawSpriteFilled(const Sprite& sprite, RectF dst, Color tint, FillMethod method, int origin,
                                    float amount, bool clockwise) {
  if (!sprite.image) return;
  amount = Clamp01(amount);
  // Comparisons with NaN are false, so `amount <= 0` alone would let it through to the geometry.
  if (std::isnan(amount) || amount <= 0) return;
  auto& m = renderer_.impl();
  m.stats.screenDraws++;
  const RectI& r = sprite.rect;
  if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
    RectF d = dst;
    float sx = float(r.x), sy = float(r.y), sw = float(r.w), sh = float(r.h);
    if (method == FillMethod::Horizontal) {
      // Destination and source shrink by the same fraction, so the picture is uncovered rather
      // than squashed. For x = 10, w = 200, amount 0.25 and origin 1, d.w is 50 and d.x is 160; a
      // 64-pixel frame starting at 0 then shows pixels 48 to 64.
      d.w = dst.w * amount;
      sw = float(r.w) * amount;
      if (origin == 1) {
        d.x = dst.right() - d.w;
        sx = float(r.x + r.w) - sw;
      }
    } else {
      d.h = dst.h * amount;
      sh = float(r.h) * amount;
      if (origin != 1) {  // from the bottom
        d.y = dst.bottom() - d.h;
        sy = float(r.y + r.h) - sh;
      }
    }
    Vec2 corners[4];
    RectCorners(d, corners);
    Vec2 uv[4] = {{sx, sy}, {sx + sw, sy}, {sx + sw, sy + sh}, {sx, sy + sh}};
    m.DrawImageQuad(*sprite.image, corners, uv, tint);
    return;
  }

  // Radial: a fan from the centre, from the origin's direction through amount × 360°.
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left (y up)
  float start = kStart[std::clamp(origin, 0, 3)] * kDegToRad;
  // Angles grow counter-clockwise, so a clockwise sweep is negative: a quarter from the bottom
  // runs from -90° to -180°, ending at the left.
  float sweep = amount * 2 * 3.14159265358979f * (clockwise ? -1.0f : 1.0f);
  std::vector<float> angles = {start};
  // The square's corners inside the sweep keep the fan's outline on the rectangle's edge.
  for (int k = -8; k <= 8; ++k) {
    // These angles run from -675° to 765°, enough for a full turn either way from each start.
    // Dividing by the signed sweep gives the fraction travelled in both directions: for a
    // clockwise half from the bottom, -135° and -225° give 0.25 and 0.75. Fractions 0 and 1 are
    // left out because the sweep's ends are added separately.
    float corner = (45.0f + 90.0f * float(k)) * kDegToRad;
    float rel = (corner - start) / sweep;
    if (rel > 0 && rel < 1) angles.push_back(corner);
  }
  // Corners were found in rising angle, which is backwards for a clockwise sweep. Sorting by
  // fraction restores the travel order; the start angle stays first.
  std::sort(angles.begin() + 1, angles.end(),
            [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
  angles.push_back(start + sweep);

  SDL_Color col = ToSDLColor(tint);
  // SDL vertices take texture coordinates as fractions of the texture, so pixel positions are
  // divided by the size of the whole image, not of the frame.
  float iw = float(sprite.image->width()), ih = float(sprite.image->height());
  auto vertexAt = [&](Vec2 sq) {                           // sq in [-1, 1]², y up
    float fx = (sq.x + 1) * 0.5f, fy = (1 - sq.y) * 0.5f;  // fraction from the top-left
    SDL_Vertex v;
    v.position = {dst.x + fx * dst.w, dst.y + fy * dst.h};
    v.color = col;
    v.tex_coord = {(float(r.x) + fx * float(r.w)) / iw, (float(r.y) + fy * float(r.h)) / ih};
    return v;
  };
  std::vector<SDL_Vertex> vertices = {vertexAt({0, 0})};
  for (float a : angles) vertices.push_back(vertexAt(SquareEdgePoint(a)));
  std::vector<int> indices;
  // Vertex 0 is the centre, and each triangle joins it to two neighbouring outline points. A full
  // turn has six outline points (start, four corners, end) and so five triangles; the end repeats
  // the start's position, which closes the fan.
  for (size_t i = 1; i + 1 < vertices.size(); ++i) {
    indices.push_back(0);
    indices.push_back(int(i));
    indices.push_back(int(i + 1));
  }
  m.DrawImageTriangles(sprite.image.get(), vertices, indices);
}

void ScreenDrawer::DrawImage(const Image& image, RectF dst, Color tint, std::optional<RectI> source) {
  auto& m = renderer_.impl();
  m.stats.screenDraws++;
  RectI src = source.value_or(RectI{0, 0, image.width(), image.height()});
  Vec2 corners[4];
  RectCorners(dst, corners);
  Vec2 uv[4];
  FrameUV(src, false, false, uv);
  m.DrawImageQuad(image, corners, uv, tint);
}

void ScreenDrawer::DrawRect(RectF dst, Color color, bool filled) {
  auto& m = renderer_.impl();
  m.stats.screenDraws++;
  if (filled) {
    m.FillRect(dst, color);
    return;
  }
  // The outline goes straight to SDL, so an empty clip or a colour without alpha has to stop it
  // here. The call has been counted by then.
  if (m.clipIsEmpty || color.a <= 0) return;
  SDL_Color c = ToSDLColor(color);
  SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m.sdl, c.r, c.g, c.b, c.a);
  SDL_FRect rect{dst.x, dst.y, dst.w, dst.h};
  SDL_RenderDrawRectF(m.sdl, &rect);
}

void ScreenDrawer::DrawLine(Vec2 from, Vec2 to, Color color) {
  auto& m = renderer_.impl();
  m.stats.screenDraws++;
  if (m.clipIsEmpty || color.a <= 0) return;
  SDL_Color c = ToSDLColor(color);
  // Blend mode and colour are lasting state of the SDL renderer, so both are set again before the
  // line instead of relying on the previous draw.
  SDL_SetRenderDrawBlendMode(m.sdl, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(m.sdl, c.r, c.g, c.b, c.a);
  SDL_RenderDrawLineF(m.sdl, from.x, from.y, to.x, to.y);
}

void ScreenDrawer::PushClip(RectF rect) {
  auto& m = renderer_.impl();
  // The stack stores clips already intersected, so a nested clip can only narrow the outer one and
  // PopClip needs no recalculation. Pushing (50, 50, 100, 100) inside (0, 0, 100, 100) stores (50,
  // 50, 50, 50).
  RectF c = RectF::Intersect(rect, m.CurrentClip());
  m.clipStack.push_back(c);
  m.ApplyClip(c);
}

void ScreenDrawer::PopClip() {
  auto& m = renderer_.impl();
  // A pop on an empty stack removes nothing; the current clip is simply applied again.
  if (!m.clipStack.empty()) m.clipStack.pop_back();
  m.ApplyClip(m.CurrentClip());
}

RectF ScreenDrawer::CurrentClip() const { return renderer_.impl().CurrentClip(); }

Vec2 ScreenDrawer::WorldToScreen(Vec3 world) const { return renderer_.impl().view.ToScreen(world.xy()); }
Vec3 ScreenDrawer::ScreenToWorld(Vec2 screen) const { return Vec3(renderer_.impl().view.ToWorld(screen)); }

}  // namespace eng

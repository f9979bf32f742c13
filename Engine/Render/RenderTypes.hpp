#pragma once
// Plain value types shared by the renderer's public headers.
#include <algorithm>
#include <cstdint>

#include "Engine/Math/Bounds.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

// 8-bit colour as stored in images and read back from frames.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

// Integer rectangle in pixels: x, y from the top-left, y grows downwards.
struct RectI {
  int x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectI&) const = default;
};

// Rectangle in screen pixels: x, y from the top-left, y grows downwards.
struct RectF {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool operator==(const RectF&) const = default;
  constexpr float right() const { return x + w; }
  constexpr float bottom() const { return y + h; }
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr bool Empty() const { return w <= 0 || h <= 0; }
  static constexpr RectF Intersect(const RectF& a, const RectF& b) {
    float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    float r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
    return r > l && btm > t ? RectF{l, t, r - l, btm - t} : RectF{l, t, 0, 0};
  }
};

}  // namespace eng

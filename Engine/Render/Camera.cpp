/*
 * Finds the main camera and converts between world units, output pixels and 0..1 viewport
 * coordinates. The conversions share the scale from screenPixelsPerUnit() and the object's current
 * position; its rotation plays no part. They match the real screen only once SetOutput has passed
 * in its size.
 */
#include "Engine/Render/Camera.hpp"

#include <cmath>

#include "Engine/Core/World.hpp"

namespace eng {

Camera* Camera::Main(const World& world) {
  // Inactive objects and disabled cameras are passed over, so the first usable one in the search
  // order wins.
  for (Object* o : world.FindAllWithTag("MainCamera"))
    if (o->activeInHierarchy())
      if (auto* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
  return nullptr;
}

Camera* Camera::Main() { return HasCurrentWorld() ? Main(CurrentWorld()) : nullptr; }

void Camera::SetOutput(SizeI pixels, float screenPixelsPerUnit) {
  // An empty size keeps the previous one, since the viewport conversions divide by both sides.
  if (pixels.w > 0 && pixels.h > 0) output_ = pixels;
  fixedPixelsPerUnit_ = screenPixelsPerUnit > 0 ? screenPixelsPerUnit : 0;
}

float Camera::screenPixelsPerUnit() const {
  if (fixedPixelsPerUnit_ > 0) return fixedPixelsPerUnit_;
  // The floor avoids dividing by zero. With the defaults, 720 / (2 * 5) gives 72 pixels per unit.
  float size = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  return float(output_.h) / (2 * size);
}

Vec2 Camera::ViewSize() const {
  float k = screenPixelsPerUnit();
  return {float(output_.w) / k, float(output_.h) / k};
}

Bounds2D Camera::ViewBounds() const {
  Vec2 c = transform().position().xy();
  Vec2 half = ViewSize() * 0.5f;
  return {c - half, c + half};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 c = transform().position().xy();
  float k = screenPixelsPerUnit();
  // World y points up and screen y down, hence the swapped subtraction: at 72 pixels per unit on
  // 1280×720, a camera at the origin puts (1, 1) at (712, 288).
  return {(world.x - c.x) * k + output_.w * 0.5f, output_.h * 0.5f - (world.y - c.y) * k};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec2 c = transform().position().xy();
  float k = screenPixelsPerUnit();
  return {c.x + (screen.x - output_.w * 0.5f) / k, c.y + (output_.h * 0.5f - screen.y) / k, 0};
}

Vec2 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec2 s = WorldToScreenPoint(world);
  return {s.x / float(output_.w), 1 - s.y / float(output_.h)};
}

Vec3 Camera::ViewportToWorldPoint(Vec2 viewport) const {
  return ScreenToWorldPoint({viewport.x * float(output_.w), (1 - viewport.y) * float(output_.h)});
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Property<bool>(
          "enabled", [](const Camera& c) { return c.enabled(); }, [](Camera& c, const bool& v) { c.SetEnabled(v); });
}

}  // namespace eng

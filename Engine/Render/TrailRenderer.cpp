/*
 * Records where an object has been as timed points, oldest first, and lists the trail's content
 * fields. Record drops expired points and adds new ones; enabling and disabling both empty the
 * list, so a trail switched on again does not join up with its old position.
 */
#include "Engine/Render/TrailRenderer.hpp"

#include "Engine/Core/Object.hpp"
#include "Engine/Render/Detail/AnimatedRenderers.hpp"

namespace eng {

void TrailRenderer::Record(double now) {
  while (!points_.empty() && now - points_.front().time > double(time)) points_.pop_front();
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting) return;
  Vec2 here = transform().position().xy();
  // Distance is measured from the last recorded point, so slow movement adds up: with a minimum of
  // 0.1, straight steps of 0.04 add a point on the third.
  if (points_.empty() || Vec2::Distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::OnEnable() {
  render_detail::ListAnimatedRenderer(world(), *this);
  points_.clear();
}
void TrailRenderer::OnDisable() { points_.clear(); }

void TrailRenderer::Reflect(TypeBuilder<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("sortingLayer", &TrailRenderer::sortingLayer)
      .Field("sortingOrder", &TrailRenderer::sortingOrder)
      .Property<bool>(
          "enabled", [](const TrailRenderer& c) { return c.enabled(); },
          [](TrailRenderer& c, const bool& v) { c.SetEnabled(v); })
      .Op("Clear", &TrailRenderer::Clear);
}

}  // namespace eng

/*
 * Computes the world box a mask covers and lists its content fields. The box surrounds the
 * sprite's transformed, unflipped quad, or shrinks to the object's position when there is no
 * sprite.
 */
#include "Engine/Render/SpriteMask.hpp"

#include "Engine/Render/Detail/SpriteGeometry.hpp"

namespace eng {

Bounds2D SpriteMask::bounds() const {
  if (!sprite) {
    Vec2 p = transform().position().xy();
    return {p, p};
  }
  return render_detail::QuadBounds(
      render_detail::SpriteQuad(render_detail::WorldAffine2D(transform()), *sprite, false, false));
}

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
  t.Field("sprite", &SpriteMask::sprite)
      .Property<bool>(
          "enabled", [](const SpriteMask& c) { return c.enabled(); },
          [](SpriteMask& c, const bool& v) { c.SetEnabled(v); });
}

}  // namespace eng

/*
 * Reads the mask interaction from content, computes the world box around the drawn sprite and
 * lists the renderer's content fields. The box comes from the sprite's quad under the object's
 * world transform and both flips.
 */
#include "Engine/Render/SpriteRenderer.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Render/Detail/SpriteGeometry.hpp"

namespace eng {

// Accepts the integers 0 to 2 or an exact, case-sensitive name. On failure `out` keeps its earlier
// value and the context gets one message.
void FieldCodec<SpriteMaskInteraction>::Read(const Json& j, SpriteMaskInteraction& out, ReadContext& ctx) {
  if (j.is_number_integer()) {
    int v = j.get<int>();
    if (v >= 0 && v <= 2) {
      out = static_cast<SpriteMaskInteraction>(v);
      return;
    }
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "None")
      out = SpriteMaskInteraction::None;
    else if (s == "VisibleInsideMask")
      out = SpriteMaskInteraction::VisibleInsideMask;
    else if (s == "VisibleOutsideMask")
      out = SpriteMaskInteraction::VisibleOutsideMask;
    else
      ctx.Fail("unknown mask interaction '" + s + "'");
    // Strings are finished here, so an unknown name is not reported a second time below.
    return;
  }
  // Reached by integers outside 0 to 2 and by values that are neither integer nor string.
  ctx.Fail("expected None, VisibleInsideMask or VisibleOutsideMask");
}

Bounds2D SpriteRenderer::bounds() const {
  if (!sprite) {
    Vec2 p = transform().position().xy();
    return {p, p};
  }
  return render_detail::QuadBounds(
      render_detail::SpriteQuad(render_detail::WorldAffine2D(transform()), *sprite, flipX, flipY));
}

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
  // "enabled" is a property rather than a field, so content changes it through SetEnabled.
  t.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("sortingLayer", &SpriteRenderer::sortingLayer)
      .Field("sortingOrder", &SpriteRenderer::sortingOrder)
      .Field("maskInteraction", &SpriteRenderer::maskInteraction)
      .Property<bool>(
          "enabled", [](const SpriteRenderer& c) { return c.enabled(); },
          [](SpriteRenderer& c, const bool& v) { c.SetEnabled(v); });
}

}  // namespace eng

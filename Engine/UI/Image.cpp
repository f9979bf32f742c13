/*
 * Draws an image into its placed screen rect by picking one drawer call from the sprite, the type
 * and the fill settings. An empty rect or a colour with no alpha draws nothing.
 */
#include "Engine/UI/Image.hpp"

#include <algorithm>
#include <cmath>

namespace eng::ui {

// NaN has to be caught first, because std::clamp would let it through.
void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

namespace {

// A 200x100 sprite in a 100x100 rect gives w 100 and h 50, centred 25 down; in a 100x20 rect the
// height limits it to 40x20.
RectF FitAspect(RectF rect, const Sprite& sprite) {
  if (sprite.rect.w <= 0 || sprite.rect.h <= 0 || rect.Empty()) return rect;
  float aspect = float(sprite.rect.w) / float(sprite.rect.h);
  float w = rect.w, h = rect.w / aspect;
  if (h > rect.h) {
    h = rect.h;
    w = rect.h * aspect;
  }
  return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

// A filled rectangle without a sprite: the revealed part of the rect.
RectF FilledPart(RectF r, FillMethod method, int origin, float amount) {
  switch (method) {
    case FillMethod::Horizontal: {
      float w = r.w * amount;
      return {origin == 1 ? r.right() - w : r.x, r.y, w, r.h};
    }
    case FillMethod::Vertical: {
      float h = r.h * amount;
      return {r.x, origin == 1 ? r.y : r.bottom() - h, r.w, h};
    }
    // Plain rectangles have no partial wheel: below a full amount nothing shows.
    case FillMethod::Radial360:
      return amount >= 1 ? r : RectF{r.x, r.y, 0, 0};
  }
  return r;
}

}  // namespace

void Image::Draw(ScreenDrawer& drawer, const GraphicPlacement& placement) {
  const RectF& rect = placement.rect;
  if (rect.Empty() || color.a <= 0) return;
  if (!sprite) {
    RectF part = type == ImageType::Filled ? FilledPart(rect, fillMethod, fillOrigin, fillAmount_) : rect;
    if (!part.Empty()) drawer.DrawRect(part, color);
    return;
  }
  switch (type) {
    case ImageType::Simple:
      drawer.DrawSprite(*sprite, preserveAspect ? FitAspect(rect, *sprite) : rect, color);
      break;
    case ImageType::Sliced:
      // The last argument turns sprite pixels into screen pixels: scale 1 at 2 pixels per unit
      // makes a border of 10 cover 20.
      drawer.DrawSpriteSliced(*sprite, rect, SliceBorders{border[0], border[1], border[2], border[3]}, color,
                              borderScale * placement.pixelsPerUnit.y);
      break;
    case ImageType::Filled:
      drawer.DrawSpriteFilled(*sprite, preserveAspect ? FitAspect(rect, *sprite) : rect, color, fillMethod, fillOrigin,
                              fillAmount_, fillClockwise);
      break;
  }
}

}  // namespace eng::ui

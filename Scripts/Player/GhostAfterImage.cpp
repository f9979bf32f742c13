/*
 * Fades a sprite with age. Start keeps the sprite's colour and runs Update at once, and each
 * Update computes from that kept colour, so the fade never compounds on its own output.
 */
#include "Scripts/Player/GhostAfterImage.hpp"

#include <algorithm>

#include "Engine/Core/Time.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

namespace game {

void GhostAfterImage::Start() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  if (const eng::SpriteRenderer* image = spriteRenderer.Get()) madeColor = image->color;
  Update();
}

void GhostAfterImage::Update() {
  eng::SpriteRenderer* image = spriteRenderer.Get();
  if (!image) return;
  // At a fade of 0.5 s, age 0.25 leaves 0.5; a duration of zero or less is clear at once, without
  // dividing.
  const float left = fadeSeconds > 0 ? std::clamp(1 - age / fadeSeconds, 0.f, 1.f) : 0.f;
  image->color = madeColor;
  image->color.a = madeColor.a * startAlpha * left;
  age += eng::Time().deltaTime;
}

void GhostAfterImage::Reflect(eng::TypeBuilder<GhostAfterImage>& t) {
  t.Field("startAlpha", &GhostAfterImage::startAlpha)
      .Field("fadeSeconds", &GhostAfterImage::fadeSeconds)
      .State("age", &GhostAfterImage::age)
      .State("madeColor", &GhostAfterImage::madeColor)
      .State("spriteRenderer", &GhostAfterImage::spriteRenderer);
}

}  // namespace game

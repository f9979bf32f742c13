/*
 * Drives one wave from creation to removal: the creator sets the facing, Update moves, turns and
 * fades it, and each enemy contact uses up one of its cuts. It ends either by the timed removal
 * booked in Awake or earlier through DestroyWave, whichever comes first.
 */
#include "Scripts/Items/BladeWaveEffect.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void BladeWaveEffect::Awake() {
  if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
  world().Destroy(&object(), kLifetime);
}

void BladeWaveEffect::SetupTargetBladeWave(eng::Vec2 m_startPos, eng::Vec2 m_target, bool m_facingRight) {
  startPos = m_startPos;
  target = m_target;
  facingRight = m_facingRight;
}

void BladeWaveEffect::Update() {
  if (destroyed_) return;
  const float dt = eng::Time().deltaTime;
  eng::Vec3 at = transform().position();
  // Over its full 0.6 s the wave covers 2 x 0.6 = 1.2 units.
  at.x += (facingRight ? kSpeed : -kSpeed) * dt;
  transform().SetPosition(at);
  Face(transform(), facingRight);
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get()) {
    eng::Color tint = sprite->color;
    // Held at 0, since the wave outlives its fade: from alpha 1 it is invisible after 0.5 s.
    tint.a = std::max(0.0f, tint.a - kFadeRate * dt);
    sprite->color = tint;
  }
}

void BladeWaveEffect::OnTriggerEnter2D(eng::Collider2D& other) {
  // The flag comes first, so contacts reported after the wave has ended are not counted.
  if (destroyed_ || !other.object().CompareTag(tags::kEnemies)) return;
  healthProj -= 1;
  if (healthProj <= 0) DestroyWave();
}

// Also callable by name through Reflect; the flag makes a second call do nothing.
void BladeWaveEffect::DestroyWave() {
  if (destroyed_) return;
  destroyed_ = true;
  world().Destroy(&object());
}

void BladeWaveEffect::Reflect(eng::TypeBuilder<BladeWaveEffect>& t) {
  t.Field("spriteRenderer", &BladeWaveEffect::spriteRenderer)
      .Field("target", &BladeWaveEffect::target)
      .Field("startPos", &BladeWaveEffect::startPos)
      .Field("facingRight", &BladeWaveEffect::facingRight)
      .Field("damage", &BladeWaveEffect::damage)
      .State("healthProj", &BladeWaveEffect::healthProj)
      .Op("DestroyWave", &BladeWaveEffect::DestroyWave);
}

}  // namespace game

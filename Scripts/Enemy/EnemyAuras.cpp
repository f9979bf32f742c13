/*
 * Fades an aura away once its enemy is dead. Start looks up the health and collider if they were
 * not set and takes the sprite's alpha as the starting value; Update does nothing until isDead,
 * then switches the aura off and lowers the alpha to 0.
 */
#include "Scripts/Enemy/EnemyAuras.hpp"

#include <algorithm>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"

namespace game {

void EnemyAuras::Start() {
  if (!enemyHealth) enemyHealth = GetComponentInParent<EnemyHealth>();
  if (!aurasCol) aurasCol = GetComponent<eng::Collider2D>();
  if (const eng::SpriteRenderer* sprite = aurasSpritesRenderer.Get()) alphaColor = sprite->color.a;
}

void EnemyAuras::Update() {
  const EnemyHealth* health = enemyHealth.Get();
  if (!health || !health->isDead) return;
  if (eng::Collider2D* col = aurasCol.Get(); col && col->enabled()) col->SetEnabled(false);
  if (eng::Object* sparkles = sparklingParticles.Get(); sparkles && sparkles->activeSelf()) sparkles->SetActive(false);
  // From alpha 1, a 0.02 s frame takes off 0.004; a sprite that starts at 0.5 is gone in 2.5 s.
  alphaColor = std::max(0.0f, alphaColor - world().time().deltaTime / kFadeSeconds);
  if (eng::SpriteRenderer* sprite = aurasSpritesRenderer.Get()) sprite->color.a = alphaColor;
}

void EnemyAuras::Reflect(eng::TypeBuilder<EnemyAuras>& t) {
  t.Field("aurasSpritesRenderer", &EnemyAuras::aurasSpritesRenderer)
      .Field("aurasCol", &EnemyAuras::aurasCol)
      .Field("sparklingParticles", &EnemyAuras::sparklingParticles)
      .State("alphaColor", &EnemyAuras::alphaColor)
      .State("enemyHealth", &EnemyAuras::enemyHealth);
}

}  // namespace game

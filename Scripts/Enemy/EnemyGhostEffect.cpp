/*
 * Spawns short-lived copies of a template at the enemy's place. Update() asks for one each frame
 * while its flag is set, other code can call MakeGhost() directly, and both share the single
 * countdown `ghostDelay`. That countdown moves only when MakeGhost() is called.
 */
#include "Scripts/Enemy/EnemyGhostEffect.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Render/SpriteRenderer.hpp"

namespace game {

void EnemyGhostEffect::Update() {
  if (calledItSelf) MakeGhost();
}

void EnemyGhostEffect::MakeGhost() {
  // A call during the wait only counts down. With a delay of 0.05 and 0.02 s frames, one call
  // spawns, three count down and the fifth spawns.
  if (ghostDelay > 0) {
    ghostDelay -= world().time().deltaTime;
    return;
  }
  ghostDelay = initGhostDelay;
  if (!ghost) return;
  if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
  eng::Object* copy = world().Instantiate(*ghost, transform().position(), transform().rotation());
  if (!copy) return;
  if (auto* shown = copy->GetComponentInChildren<eng::SpriteRenderer>(true)) {
    if (const eng::SpriteRenderer* own = spriteRenderer.Get()) {
      shown->sprite = own->sprite;
      shown->flipX = own->flipX;
    }
    // Fire wins when both flags are set.
    shown->color = fireHitbox ? fireColor : iceHitbox ? iceColor : eng::Color::White();
  }
  world().Destroy(copy, kGhostLife);
}

void EnemyGhostEffect::Reflect(eng::TypeBuilder<EnemyGhostEffect>& t) {
  t.Field("ghost", &EnemyGhostEffect::ghost)
      .Field("initGhostDelay", &EnemyGhostEffect::initGhostDelay)
      .Field("calledItSelf", &EnemyGhostEffect::calledItSelf)
      .Field("fireHitbox", &EnemyGhostEffect::fireHitbox)
      .Field("iceHitbox", &EnemyGhostEffect::iceHitbox)
      .Field("fireColor", &EnemyGhostEffect::fireColor)
      .Field("iceColor", &EnemyGhostEffect::iceColor)
      .Field("spriteRenderer", &EnemyGhostEffect::spriteRenderer)
      .State("ghostDelay", &EnemyGhostEffect::ghostDelay)
      .Op("MakeGhost", &EnemyGhostEffect::MakeGhost);
}

}  // namespace game

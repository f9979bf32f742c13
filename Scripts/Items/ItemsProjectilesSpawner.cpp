/*
 * Creates one projectile at the launcher's position when the animation asks for it, and for a
 * crossbow also pushes it sideways and times its removal. The facing starts as left and
 * ChangingDirection can only turn it to the right, so that call has to come before
 * SpawningProjectiles to affect the shot.
 */
#include "Scripts/Items/ItemsProjectilesSpawner.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"

namespace game {

void ItemsProjectilesSpawner::Awake() {
  facingRight = false;
  world().Destroy(&object(), kLifetime);
}

void ItemsProjectilesSpawner::ChangingDirection() { facingRight = true; }

void ItemsProjectilesSpawner::SpawningProjectiles() {
  if (!projectilesPrefabs) return;
  eng::Object* proj = world().Instantiate(*projectilesPrefabs, transform().position());
  // Other kinds leave here with their projectile made, but neither pushed nor given a lifetime by
  // this launcher.
  if (!proj || !crossbow) return;
  // Facing left gives a force of (-100, 0), facing right (100, 0). An arrow without a body is not
  // pushed but is still timed for removal.
  if (eng::Rigidbody2D* body = proj->GetComponent<eng::Rigidbody2D>())
    body->AddForce({facingRight ? kCrossbowForce : -kCrossbowForce, 0});
  DestroyingObjects(*proj, kCrossbowArrowTime);
}

void ItemsProjectilesSpawner::DestroyingObjects(eng::Object& proj, float delay) {
  // Timed by the world, not by the launcher, which is gone before the arrow.
  world().Destroy(&proj, delay);
}

void ItemsProjectilesSpawner::Reflect(eng::TypeBuilder<ItemsProjectilesSpawner>& t) {
  t.Field("projectilesPrefabs", &ItemsProjectilesSpawner::projectilesPrefabs)
      .Field("crossbow", &ItemsProjectilesSpawner::crossbow)
      .Field("stoneCannon", &ItemsProjectilesSpawner::stoneCannon)
      .Field("shuriken", &ItemsProjectilesSpawner::shuriken)
      .Field("boomerang", &ItemsProjectilesSpawner::boomerang)
      .Field("demonicBook", &ItemsProjectilesSpawner::demonicBook)
      .State("facingRight", &ItemsProjectilesSpawner::facingRight)
      .Op("SpawningProjectiles", &ItemsProjectilesSpawner::SpawningProjectiles)
      .Op("ChangingDirection", &ItemsProjectilesSpawner::ChangingDirection);
}

}  // namespace game

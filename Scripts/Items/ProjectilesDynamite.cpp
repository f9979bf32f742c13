/*
 * Runs the whole life of a charge as one routine started at creation: wait out the fuse, place the
 * blast, pass the weapon damage on, linger, then destroy the charge's object.
 */
#include "Scripts/Items/ProjectilesDynamite.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {

void ProjectilesDynamite::Awake() { StartRoutine(SpawningExplosions()); }

eng::Routine ProjectilesDynamite::SpawningExplosions() {
  co_await eng::WaitSeconds{durToExplodes};
  if (explosions) {
    eng::Object* blast = world().Instantiate(*explosions, transform().position());
    const EnemyWeaponCollider* charge = GetComponent<EnemyWeaponCollider>();
    EnemyWeaponCollider* blastWeapon = blast ? blast->GetComponent<EnemyWeaponCollider>() : nullptr;
    // Both objects must carry the weapon part; otherwise the blast keeps the damage its template
    // gave it and `damage` stays as it was.
    if (charge && blastWeapon) {
      damage = charge->damageAmount;
      blastWeapon->damageAmount = damage;
    }
  }
  co_await eng::WaitSeconds{kLingerAfterBlast};
  world().Destroy(&object());
}

void ProjectilesDynamite::Reflect(eng::TypeBuilder<ProjectilesDynamite>& t) {
  t.Field("durToExplodes", &ProjectilesDynamite::durToExplodes)
      .Field("explosions", &ProjectilesDynamite::explosions)
      .State("damage", &ProjectilesDynamite::damage);
}

}  // namespace game

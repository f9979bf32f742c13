/*
 * Drops a copy of a template at its own position each time initDelay runs out, and hands the
 * owning enemy's damage to the EnemyObstacleSpawner in that copy.
 */
#include "Scripts/Enemy/EnemySpawningTrap.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyObstacleSpawner.hpp"

namespace game {

void EnemySpawningTrap::Update() {
  initDelay -= world().time().deltaTime;
  if (initDelay > 0) return;
  // The content value of initDelay sets only the first wait; later ones last kDropPeriodSeconds.
  initDelay = kDropPeriodSeconds;
  // Read again at every drop; without an owner the last value stays.
  if (const EnemyBehaviour* owner = object().GetComponentInParent<EnemyBehaviour>()) damage = owner->maxEnemyDamage;
  if (!trapToSpawned) return;
  eng::Object* drop = world().Instantiate(*trapToSpawned, transform().position());
  if (!drop) return;
  if (auto* thrown = drop->GetComponentInChildren<EnemyObstacleSpawner>(true)) thrown->damage = damage;
}

void EnemySpawningTrap::Reflect(eng::TypeBuilder<EnemySpawningTrap>& t) {
  t.Field("trapToSpawned", &EnemySpawningTrap::trapToSpawned)
      .Field("initDelay", &EnemySpawningTrap::initDelay)
      .State("damage", &EnemySpawningTrap::damage);
}

}  // namespace game

/*
 * Tracks who is in the zone as a flag and a target for each side. The player's side comes in by
 * contact, allies by contact or through SenseAllies, and both ally routes end in EnemyEntered.
 * Leaving clears the flag but not the target, so a set target alone doesn't mean that anyone is in
 * range.
 */
#include "Scripts/Enemy/EnemyFrontCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace game {

void EnemyFrontCollider::Update() {
  // Lowers the flag when the ally's handle no longer resolves, without waiting for an exit
  // contact.
  if (!targetEnemies) enemiesInRange = false;
}

void EnemyFrontCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) {
    playerInRange = true;
    target = &o;
  }
  if (enemy_sensing::IsEnemySide(o)) EnemyEntered(o);
}

void EnemyFrontCollider::EnemyEntered(eng::Object& o) {
  enemiesInRange = true;
  targetEnemies = &o;
}

void EnemyFrontCollider::SenseAllies() {
  const eng::Collider2D* zone = GetComponent<eng::Collider2D>();
  if (!zone) return;
  const enemy_sensing::AllyQuery::Change& change = allies_.Sense(*zone);
  // Departures come before arrivals, so when one ally leaves and another enters between two calls
  // the flag ends up true.
  if (!change.left.empty()) enemiesInRange = false;
  for (eng::Object* o : change.arrived) EnemyEntered(*o);
}

void EnemyFrontCollider::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) playerInRange = false;
  if (enemy_sensing::IsEnemySide(o)) enemiesInRange = false;
}

void EnemyFrontCollider::Reflect(eng::TypeBuilder<EnemyFrontCollider>& t) {
  t.State("playerInRange", &EnemyFrontCollider::playerInRange)
      .State("enemiesInRange", &EnemyFrontCollider::enemiesInRange)
      .State("target", &EnemyFrontCollider::target)
      .State("targetEnemies", &EnemyFrontCollider::targetEnemies);
}

}  // namespace game

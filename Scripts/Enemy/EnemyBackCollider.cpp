/*
 * Keeps flags telling whether the player's side or the enemies' side stands in the zone. Contacts
 * and the SenseAllies query both write enemiesInRange, and arrivals from either go through
 * EnemyEntered, which also records the position.
 */
#include "Scripts/Enemy/EnemyBackCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace game {

void EnemyBackCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) playerInRange = true;
  if (enemy_sensing::IsEnemySide(o)) EnemyEntered(o);
}

void EnemyBackCollider::EnemyEntered(const eng::Object& o) {
  enemiesInRange = true;
  const eng::Vec3 p = o.transform().position();
  targetPos = {p.x, p.y};
}

void EnemyBackCollider::SenseAllies() {
  const eng::Collider2D* zone = GetComponent<eng::Collider2D>();
  // Without a zone collider the flags keep their last values.
  if (!zone) return;
  const enemy_sensing::AllyQuery::Change& change = allies_.Sense(*zone);
  // Departures come first: when one ally leaves and another arrives in the same call, the flag
  // ends true with the newcomer's position.
  if (!change.left.empty()) enemiesInRange = false;
  for (eng::Object* o : change.arrived) EnemyEntered(*o);
}

void EnemyBackCollider::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) playerInRange = false;
  if (enemy_sensing::IsEnemySide(o)) enemiesInRange = false;
}

void EnemyBackCollider::Reflect(eng::TypeBuilder<EnemyBackCollider>& t) {
  t.State("playerInRange", &EnemyBackCollider::playerInRange)
      .State("enemiesInRange", &EnemyBackCollider::enemiesInRange)
      .State("targetPos", &EnemyBackCollider::targetPos)
      .State("index", &EnemyBackCollider::index);
}

}  // namespace game

#include "Scripts/Enemy/EnemyBackCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace game {

void EnemyBackCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) playerInRange = true;
  if (enemy_sensing::IsEnemySide(o)) {
    enemiesInRange = true;
    const eng::Vec3 p = o.transform().position();
    targetPos = {p.x, p.y};
  }
}

void EnemyBackCollider::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) playerInRange = false;
  if (enemy_sensing::IsEnemySide(o)) enemiesInRange = false;
}

void EnemyBackCollider::Reflect(eng::TypeBuilder<EnemyBackCollider>& t) {
  t.Field("playerInRange", &EnemyBackCollider::playerInRange)
      .Field("enemiesInRange", &EnemyBackCollider::enemiesInRange)
      .Field("targetPos", &EnemyBackCollider::targetPos)
      .Field("index", &EnemyBackCollider::index);
}

}  // namespace game

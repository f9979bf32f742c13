#include "Scripts/Enemy/EnemyFrontCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Enemy/EnemySensing.hpp"

namespace game {

void EnemyFrontCollider::Update() {
  if (!targetEnemies) enemiesInRange = false;
}

void EnemyFrontCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) {
    playerInRange = true;
    target = &o;
  }
  if (enemy_sensing::IsEnemySide(o)) {
    enemiesInRange = true;
    targetEnemies = &o;
  }
}

void EnemyFrontCollider::OnTriggerExit2D(eng::Collider2D& other) {
  const eng::Object& o = other.object();
  if (enemy_sensing::IsOwnEnemy(object(), o)) return;
  if (enemy_sensing::IsPlayerSide(o)) playerInRange = false;
  if (enemy_sensing::IsEnemySide(o)) enemiesInRange = false;
}

void EnemyFrontCollider::Reflect(eng::TypeBuilder<EnemyFrontCollider>& t) {
  t.Field("playerInRange", &EnemyFrontCollider::playerInRange)
      .Field("enemiesInRange", &EnemyFrontCollider::enemiesInRange)
      .Field("target", &EnemyFrontCollider::target)
      .Field("targetEnemies", &EnemyFrontCollider::targetEnemies);
}

}  // namespace game

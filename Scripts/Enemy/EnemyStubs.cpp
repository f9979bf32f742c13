// Interfaces shared by the enemy parts while they are being filled in; each
// definition moves to its own .cpp as its part lands.
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {

// EnemyBehaviour
void EnemyBehaviour::Cooldown() {}
void EnemyBehaviour::Flip() {}
void EnemyBehaviour::Reflect(eng::TypeBuilder<EnemyBehaviour>& t) {
  t.Field("isFacingRight", &EnemyBehaviour::isFacingRight);
}

// EnemyBodyCollider
void EnemyBodyCollider::Reflect(eng::TypeBuilder<EnemyBodyCollider>& t) {
  t.Field("enemiesStatic", &EnemyBodyCollider::enemiesStatic);
}

// EnemyWeaponCollider
void EnemyWeaponCollider::Reflect(eng::TypeBuilder<EnemyWeaponCollider>& t) {
  t.Field("damageAmount", &EnemyWeaponCollider::damageAmount);
}

}  // namespace game

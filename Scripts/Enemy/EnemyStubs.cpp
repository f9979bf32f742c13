// Interfaces shared by the enemy parts while they are being filled in; each
// definition moves to its own .cpp as its part lands.
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {

// EnemyHealth
void EnemyHealth::TakeDamage(std::int32_t, bool, bool, bool, bool, bool, bool, float, bool, bool) {}
void EnemyHealth::IncrementingEnemyHealth(std::int32_t) {}
void EnemyHealth::Reflect(eng::TypeBuilder<EnemyHealth>& t) {
  t.Field("maxHealth", &EnemyHealth::maxHealth).Field("currentHealth", &EnemyHealth::currentHealth);
}

// EnemyStatus
void EnemyStatus::Poisoning() {}
void EnemyStatus::Bleeding() {}
void EnemyStatus::Slowing() {}
void EnemyStatus::Freezing() {}
void EnemyStatus::SpawnedFrozenEffects() {}
void EnemyStatus::CursingOfThorns() {}
void EnemyStatus::Reflect(eng::TypeBuilder<EnemyStatus>& t) { t.Field("enemiesBoss", &EnemyStatus::enemiesBoss); }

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

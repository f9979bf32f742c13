#pragma once
// The harmful part of an enemy: its melee hit box, its projectiles and
// explosions, and obstacles left behind. It hurts the player and soldiers.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace game {

class EnemyWeaponCollider : public eng::Component {
  ENG_COMPONENT(EnemyWeaponCollider)
 public:
  std::int32_t damageAmount = 0;
  std::int32_t direction = 0;  // 1 right, anything else left; 0 until set
  float forceAmount = 0;
  float forceAmountInit = 0;

  void SetupDamageProjectiles(std::int32_t damage) { damageAmount = damage; }
  void SetupDirection(std::int32_t m_direction) { direction = m_direction; }

  static void Reflect(eng::TypeBuilder<EnemyWeaponCollider>& t);
};

}  // namespace game

#pragma once
// An enemy's body trigger, on a child of its root: it turns the player's
// item projectiles and troop blows into EnemyHealth::TakeDamage, notes the
// ability colliders and auras touching the enemy, slings it from
// trampolines and hides it when it is far from the player.
#include "Engine/Core/Component.hpp"

namespace game {

class EnemyBodyCollider : public eng::Component {
  ENG_COMPONENT(EnemyBodyCollider)
 public:
  bool enemiesStatic = false;  // an immobile target without a behaviour
  bool enemiesBoss = false;
  bool collideWithM1 = false;
  bool collideWithM2 = false;
  bool collideWithHealer = false;
  bool collideWithCart = false;
  bool collideWithInvisibleAura = false;
  bool collideWithMerchantShield = false;
  bool collideWithCamera = false;  // within 6.5 units of the player
  float distanceToPlayer = 0;

  static void Reflect(eng::TypeBuilder<EnemyBodyCollider>& t);
};

}  // namespace game

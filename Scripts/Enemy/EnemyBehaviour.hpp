#pragma once
// The brain of every moving enemy: it senses the player with a zone ahead
// and a zone behind, patrols when nobody is near, chases along the ground,
// attacks when close enough and then cools down. Editor flags choose the
// kind (melee, ranged, mage, healer, charger, boss, ...).
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
class Rigidbody2D;
}  // namespace eng

namespace game {

class EnemyBehaviour : public eng::Component {
  ENG_COMPONENT(EnemyBehaviour)
 public:
  eng::Handle<eng::Animator> anim;
  eng::Handle<eng::Rigidbody2D> rigidbody;
  bool isFacingRight = true;
  bool enemiesBoss = false;
  bool enemiesMage = false;
  bool isCharging = false;
  std::int32_t minEnemyDamage = 0;
  std::int32_t maxEnemyDamage = 0;
  float initDelayAttack = 1;
  float moveSpeed = 1;
  float initMoveSpeed = 1;

  // Interrupts the current attack and runs the cool-down.
  void Cooldown();
  void Flip();

  static void Reflect(eng::TypeBuilder<EnemyBehaviour>& t);
};

}  // namespace game

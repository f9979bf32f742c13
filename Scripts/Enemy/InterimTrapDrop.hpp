#pragma once
// Named stand-in for the thrown obstacle of the special enemies, until they
// are built: what an enemy's trap drops. It takes the damage the trap hands
// it and gives it to the obstacle's weapon part when it starts, so the
// obstacle (an EnemyWeaponCollider marked `playerObstacle`) hurts the player
// who walks into it and breaks after a few seconds.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace game {

class EnemyWeaponCollider;

class InterimTrapDrop : public eng::Component {
  ENG_COMPONENT(InterimTrapDrop)
 public:
  eng::Handle<EnemyWeaponCollider> weapon;  // the obstacle's harmful part
  std::int32_t damage = 0;                  // set by the trap that drops it

  void Start() override;

  static void Reflect(eng::TypeBuilder<InterimTrapDrop>& t);
};

}  // namespace game

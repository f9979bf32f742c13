#pragma once
// The character's two special abilities. So far this piece holds what the
// gameplay controller and the other player parts reach through it: the two
// ability controls, the character's health and whether an ability is
// running. Each character's branches, cooldowns and effects join it with the
// abilities themselves.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace game {

class PlayerHealth;

class PlayerAbilities : public eng::Component {
  ENG_COMPONENT(PlayerAbilities)
 public:
  eng::Handle<PlayerHealth> playerHealth;
  bool activeM1 = false;  // the ability is running
  bool activeM2 = false;
  std::int32_t damage = 0;  // the damage of the running ability's blows

  // The ability controls; nothing starts yet.
  void M1Abilities();
  void M2Abilities();

  static void Reflect(eng::TypeBuilder<PlayerAbilities>& t);
};

}  // namespace game

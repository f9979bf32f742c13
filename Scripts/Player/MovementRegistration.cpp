/*
 * Enters seven component types in the engine's global registry through a single call; it keeps no
 * state of its own and does not check whether it has already run, so calling it once is left to
 * the caller.
 */
#include "Scripts/Player/MovementRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/HealsTextPopup.hpp"
#include "Scripts/Player/CharacterAttackStance.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerLedgeCollider.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerProjectilesRangeAttack.hpp"
#include "Scripts/Player/PlayerStatus.hpp"

namespace game {

void RegisterMovementComponents() {
  auto& registry = eng::Registry::Global();
  registry.Register<PlayerMovement>();
  registry.Register<CharacterController2D>();
  registry.Register<PlayerLedgeCollider>();
  registry.Register<PlayerStatus>();
  registry.Register<HealsTextPopup>();
  registry.Register<CharacterAttackStance>();
  registry.Register<PlayerProjectilesRangeAttack>();
}

}  // namespace game

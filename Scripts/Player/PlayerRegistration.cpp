/*
 * Makes the player's component types and their one data asset type known to the engine's global
 * registry, grouped under the "Player" area. Each type describes its own fields and operations, as
 * PlayerMovement does in its Reflect, so only the types are named here. A new player component
 * needs both its header above and a line in this list.
 */
#include "Scripts/Player/PlayerRegistration.hpp"

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Player/BaseStatContainer.hpp"
#include "Scripts/Player/CharacterAttackStance.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/GhostAfterImage.hpp"
#include "Scripts/Player/ObjectStompingGround.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerAbilitiesMovingEffects.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerBodyCollider.hpp"
#include "Scripts/Player/PlayerEffectsColorChanger.hpp"
#include "Scripts/Player/PlayerGhostEffect.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerHurtTextPopup.hpp"
#include "Scripts/Player/PlayerInteract.hpp"
#include "Scripts/Player/PlayerInteractCollider.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerLedgeCollider.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Player/PlayerProjectilesRangeAttack.hpp"
#include "Scripts/Player/PlayerShairM2Devil.hpp"
#include "Scripts/Player/PlayerSkinsManager.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/Player/TroopsSoldierBehaviour.hpp"

namespace game {

void RegisterPlayerComponents() {
  // The callback captures nothing and works on the registry it is handed, so it does not depend on
  // when it is run.
  eng::Registry::Global().RegisterArea("Player", [](eng::Registry& registry) {
    registry.Register<PlayerMovement>();
    registry.Register<CharacterController2D>();
    registry.Register<PlayerLedgeCollider>();
    registry.Register<PlayerBodyCollider>();
    registry.Register<PlayerAttack>();
    registry.Register<CharacterAttackStance>();
    // The shot is a component of its own object, not of the character, but belongs to the same
    // area because it works through PlayerAttack.
    registry.Register<PlayerProjectilesRangeAttack>();
    registry.Register<PlayerAbilities>();
    registry.Register<PlayerAbilitiesMovingEffects>();
    registry.Register<PlayerShairM2Devil>();
    registry.Register<ObjectStompingGround>();
    registry.Register<PlayerHealth>();
    registry.Register<PlayerStatus>();
    registry.Register<PlayerStatusGUI>();
    registry.Register<PlayerLevel>();
    registry.Register<PlayerInteract>();
    registry.Register<PlayerInteractCollider>();
    registry.Register<PlayerItemsParticlesEffects>();
    // The skins in play and the character's cosmetic effects.
    registry.Register<PlayerSkinsManager>();
    registry.Register<PlayerGhostEffect>();
    registry.Register<GhostAfterImage>();
    registry.Register<PlayerEffectsColorChanger>();
    registry.Register<PlayerHurtTextPopup>();
    // This is a data asset and not a component, so it goes through its own function instead of the
    // registry's Register.
    eng::RegisterDataAssetType<BaseStatContainer>();
    // The village troops.
    registry.Register<TroopsSoldierBehaviour>();
  });
}

}  // namespace game

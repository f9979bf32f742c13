/*
 * Puts the item components, the item container asset, the item pool data asset and the item
 * content check into the engine's global registry under the area "Items". All of it sits in one
 * callback handed to RegisterArea, so RegisterItemComponents is the single entry point for the
 * whole group.
 */
#include "Scripts/Items/ItemsRegistration.hpp"

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Items/AuraCollideEnemies.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"
#include "Scripts/Items/BladeWaveEffect.hpp"
#include "Scripts/Items/HealingOrbs.hpp"
#include "Scripts/Items/HealingOrbsDrop.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsAltar.hpp"
#include "Scripts/Items/ItemsBall.hpp"
#include "Scripts/Items/ItemsChest.hpp"
#include "Scripts/Items/ItemsContentCheck.hpp"
#include "Scripts/Items/ItemsDescPopup.hpp"
#include "Scripts/Items/ItemsDisplayCounter.hpp"
#include "Scripts/Items/ItemsDisplayManagerUI.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/Items/ItemsPool.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Items/ItemsPositionPoolManager.hpp"
#include "Scripts/Items/ItemsProjectilesSpawner.hpp"
#include "Scripts/Items/ItemsSpawnPoint.hpp"
#include "Scripts/Items/ItemsSpawnedActivateOnGrounded.hpp"
#include "Scripts/Items/ItemsSpawnedAuras.hpp"
#include "Scripts/Items/OrbsParticles.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Items/ProjectilesDynamite.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"

namespace game {

void RegisterItemComponents() {
  // The callback captures nothing and works on the registry it is given, so it does not depend on
  // any local of this function, whenever it is run.
  eng::Registry::Global().RegisterArea("Items", [](eng::Registry& registry) {
    // Types are listed by hand: a new item component is not picked up by this function until it
    // has its include above and a line of its own here.
    registry.Register<PlayerStatsCalculator>();
    registry.Register<Items>();
    registry.Register<ItemsAltar>();
    registry.Register<ItemsBall>();
    registry.Register<ItemsChest>();
    registry.Register<ItemsDescPopup>();
    registry.Register<ItemsDisplayManagerUI>();
    registry.Register<ItemsDisplayCounter>();
    registry.Register<ItemsMerchant>();
    registry.Register<ItemsPoolManager>();
    registry.Register<ItemsPositionPoolManager>();
    registry.Register<ItemsSpawnPoint>();
    registry.Register<ProjectilesHoming>();
    registry.Register<HealingOrbs>();
    registry.Register<HealingOrbsDrop>();
    registry.Register<OrbsParticles>();
    registry.Register<ItemsProjectilesSpawner>();
    registry.Register<ProjectilesDynamite>();
    registry.Register<BladeWaveEffect>();
    registry.Register<ItemsSpawnedActivateOnGrounded>();
    registry.Register<ItemsSpawnedAuras>();
    registry.Register<AuraCollideEnemies>();
    // From here on the calls are free functions that are not handed `registry`, unlike the
    // component lines above.
    RegisterBaseItemsContainerAsset();
    eng::RegisterDataAssetType<ItemsPool>();
    // The check is passed as a function and not called here, so this line validates nothing by
    // itself.
    eng::RegisterContentValidator(CheckItemsContent);
  });
}

}  // namespace game

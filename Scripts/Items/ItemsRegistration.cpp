#include "Scripts/Items/ItemsRegistration.hpp"

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/MainMenu/ItemsLogsData.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/BaseStatContainer.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {

void RegisterItemComponents() {
  eng::RegisterDataAssetType<BaseStatContainer>();
  eng::RegisterDataAssetType<ItemsLogsData>();
  RegisterBaseItemsContainerAsset();

  auto& registry = eng::Registry::Global();
  registry.Register<PlayerStatsCalculator>();
  registry.Register<PlayerAttack>();
  registry.Register<PlayerHealth>();
  registry.Register<PlayerMovement>();
  registry.Register<PlayerItemsParticlesEffects>();
  registry.Register<Items>();
  registry.Register<ItemsMerchant>();
  registry.Register<GameManager>();
  registry.Register<MoneyManager>();
}

}  // namespace game

#include "Scripts/Items/ItemsRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"

namespace game {

void RegisterItemComponents() {
  eng::Registry::Global().RegisterArea("Items", [](eng::Registry& registry) {
    registry.Register<PlayerStatsCalculator>();
    registry.Register<Items>();
    registry.Register<ItemsMerchant>();
    RegisterBaseItemsContainerAsset();
  });
}

}  // namespace game

#include "Scripts/Enemy/EnemyRegistration.hpp"

#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Enemy/EnemyAllyAura.hpp"
#include "Scripts/Enemy/EnemyBackCollider.hpp"
#include "Scripts/Enemy/EnemyBaseData.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyFrontCollider.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatsMultiplier.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/EnemyWallCheck.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {

void RegisterEnemyComponents() {
  eng::Registry::Global().RegisterArea("Enemy", [](eng::Registry& registry) {
    // Health and status effects.
    registry.Register<EnemyHealth>();
    registry.Register<EnemyStatus>();
    registry.Register<EnemyStatsMultiplier>();
    eng::RegisterDataAssetType<EnemyBaseData>();
    // Behaviour, sensors and hit colliders.
    registry.Register<EnemyBehaviour>();
    registry.Register<EnemyBodyCollider>();
    registry.Register<EnemyWeaponCollider>();
    registry.Register<EnemyFrontCollider>();
    registry.Register<EnemyBackCollider>();
    registry.Register<EnemyWallCheck>();
    registry.Register<EnemyAllyAura>();
  });
}

}  // namespace game

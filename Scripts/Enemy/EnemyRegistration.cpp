/*
 * Enters the enemy component kinds, a data asset type and a content check into the engine's
 * registry as one area named "Enemy". The check goes through the objects of a content unit and
 * adds a report line for an object whose stats multiplier is listed after its health or behaviour.
 * It judges by position in the object's component list, as that order decides which creation step
 * comes first.
 */
#include "Scripts/Enemy/EnemyRegistration.hpp"

#include <string>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Content/DataAsset.hpp"
#include "Engine/Core/Object.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Scripts/Enemy/DummyTarget.hpp"
#include "Scripts/Enemy/EnemyAllyAura.hpp"
#include "Scripts/Enemy/EnemyAuras.hpp"
#include "Scripts/Enemy/EnemyBackCollider.hpp"
#include "Scripts/Enemy/EnemyBaseData.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyBodyCollider.hpp"
#include "Scripts/Enemy/EnemyBossHealthHUD.hpp"
#include "Scripts/Enemy/EnemyCrystalPeopleBehaviour.hpp"
#include "Scripts/Enemy/EnemyCrystalSpawner.hpp"
#include "Scripts/Enemy/EnemyFrontCollider.hpp"
#include "Scripts/Enemy/EnemyGhostEffect.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyObstacleSpawner.hpp"
#include "Scripts/Enemy/EnemyPools.hpp"
#include "Scripts/Enemy/EnemyShadowSpawner.hpp"
#include "Scripts/Enemy/EnemySpawner.hpp"
#include "Scripts/Enemy/EnemySpawnerInsideArea.hpp"
#include "Scripts/Enemy/EnemySpawnerLandingMarker.hpp"
#include "Scripts/Enemy/EnemySpawningTrap.hpp"
#include "Scripts/Enemy/EnemyStatsMultiplier.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Enemy/EnemyWallCheck.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

namespace game {
namespace {

// An enemy's health fills up to its maximum when it starts, and its behaviour
// reads its damage: both must find the stats already grown, so the growth's
// creation step must come first on the object.
void CheckStatsComeFirst(const eng::ContentUnit& unit, eng::ContentReport& report) {
  // Each object is judged by its own components alone; the order between a parent and its children
  // is not compared.
  for (const eng::Object* object : unit.objects) {
    // -1 means not found, since 0 is a valid position in the list.
    int multiplier = -1, firstReader = -1;
    std::string reader;
    const auto& components = object->components();
    for (int i = 0; i < static_cast<int>(components.size()); ++i) {
      // The casts below also match derived classes, so a special kind of EnemyBehaviour counts as
      // a reader too. An empty pointer would match none of them.
      const eng::Component* c = components[static_cast<std::size_t>(i)].get();
      if (dynamic_cast<const EnemyStatsMultiplier*>(c)) {
        if (multiplier < 0) multiplier = i;
      } else if (firstReader < 0 && (dynamic_cast<const EnemyHealth*>(c) || dynamic_cast<const EnemyBehaviour*>(c))) {
        // Just the first reader is kept, as a multiplier that comes before it comes before the
        // later ones as well.
        firstReader = i;
        // The name for the report is a fixed base name, so a class derived from EnemyBehaviour is
        // reported as "EnemyBehaviour".
        reader = dynamic_cast<const EnemyHealth*>(c) ? "EnemyHealth" : "EnemyBehaviour";
      }
    }
    // An object that lacks either side passes. With health at 0, the multiplier at 1 and behaviour
    // at 2, the report names EnemyHealth; with the multiplier at 0 nothing is reported.
    if (multiplier >= 0 && firstReader >= 0 && multiplier > firstReader)
      report.Add(unit.file, eng::DescribeObject(*object) + ": EnemyStatsMultiplier must come before " + reader +
                                " (the stats must have grown before the enemy's health and behaviour start)");
  }
}

}  // namespace

void RegisterEnemyComponents() {
  eng::Registry::Global().RegisterArea("Enemy", [](eng::Registry& registry) {
    // Health and status effects.
    registry.Register<EnemyHealth>();
    registry.Register<EnemyStatus>();
    registry.Register<EnemyStatsMultiplier>();
    // A data asset is not a component, so it goes through its own function and not through the
    // registry argument.
    eng::RegisterDataAssetType<EnemyBaseData>();
    // Behaviour, sensors and hit colliders.
    registry.Register<EnemyBehaviour>();
    registry.Register<EnemyBodyCollider>();
    registry.Register<EnemyWeaponCollider>();
    registry.Register<EnemyFrontCollider>();
    registry.Register<EnemyBackCollider>();
    registry.Register<EnemyWallCheck>();
    registry.Register<EnemyAllyAura>();
    // Spawners and the growth with the run.
    registry.Register<EnemyPools>();
    registry.Register<EnemyCrystalSpawner>();
    registry.Register<EnemySpawner>();
    registry.Register<EnemySpawnerLandingMarker>();
    registry.Register<EnemySpawnerInsideArea>();
    registry.Register<EnemySpawningTrap>();
    registry.Register<EnemyShadowSpawner>();
    registry.Register<EnemyObstacleSpawner>();
    registry.Register<EnemyCrystalPeopleBehaviour>();
    registry.Register<EnemyAuras>();
    registry.Register<EnemyGhostEffect>();
    registry.Register<EnemyBossHealthHUD>();
    registry.Register<DummyTarget>();
    // The check is local to this source file, so handing its pointer over here is what lets the
    // engine run it.
    eng::RegisterContentValidator(CheckStatsComeFirst);
  });
}

}  // namespace game

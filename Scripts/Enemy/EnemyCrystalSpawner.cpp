/*
 * Runs a countdown and drops one copy of `crystalSpawner` near the player each time it runs out.
 * Start looks up the player and the boss portal and draws the first delay; Update checks the
 * portal first, then counts down, draws the next delay and drops.
 */
#include "Scripts/Enemy/EnemyCrystalSpawner.hpp"

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemySceneLookups.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The portal's flag is read by component and field name, so this code needs no include for its
// class.
const eng::FieldName kFightingBossDone{"CrystalPortalBosses", "fightingBossDone"};
}  // namespace

void EnemyCrystalSpawner::Start() {
  if (world().activeSceneName() == scenes::kVillage) {
    SetEnabled(false);
    return;
  }
  playerPos = world().FindWithTag(tags::kPlayer);
  crystalPortalBosses = EnemySceneLookups::Of(world()).CrystalPortalBosses();
  DrawDelay();
}

void EnemyCrystalSpawner::DrawDelay() { delaySpawn = eng::Rng().Range(minInitDelaySpawn, maxInitDelaySpawn); }

void EnemyCrystalSpawner::Update() {
  if (late_bound::BoolField(crystalPortalBosses.Get(), kFightingBossDone)) {
    SetEnabled(false);
    return;
  }
  delaySpawn -= world().time().deltaTime;
  if (delaySpawn > 0) return;
  // Drawn before the player and the template are checked, so a drop that can't happen waits a
  // whole new delay instead of trying again every frame.
  DrawDelay();
  // The player may have come since the spawner started (it is placed 0.1 s into the scene).
  if (!playerPos) playerPos = world().FindWithTag(tags::kPlayer);
  const eng::Object* player = playerPos.Get();
  if (!player || !crystalSpawner) return;
  const float x = player->transform().position().x + eng::Rng().Range(-kDropSpread, kDropSpread);
  world().Instantiate(*crystalSpawner, {x, transform().position().y + kDropHeight, 0});
}

void EnemyCrystalSpawner::Reflect(eng::TypeBuilder<EnemyCrystalSpawner>& t) {
  t.Field("crystalSpawner", &EnemyCrystalSpawner::crystalSpawner)
      .Field("minInitDelaySpawn", &EnemyCrystalSpawner::minInitDelaySpawn)
      .Field("maxInitDelaySpawn", &EnemyCrystalSpawner::maxInitDelaySpawn)
      .State("delaySpawn", &EnemyCrystalSpawner::delaySpawn)
      .State("playerPos", &EnemyCrystalSpawner::playerPos)
      .State("crystalPortalBosses", &EnemyCrystalSpawner::crystalPortalBosses);
}

}  // namespace game

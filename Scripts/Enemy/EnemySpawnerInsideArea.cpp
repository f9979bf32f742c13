/*
 * Creates copies of a template at random points of a box while the player is inside the trigger.
 * The trigger callbacks keep a count of the player's colliders, and Update lets currentSpawnDelay
 * run down only while that count says the player is there. When it drops below 0, SpawnOne places
 * a copy and DrawDelay picks the next wait from the current run minute. Start has to find the
 * timer and the village manager before the first draw.
 */
#include "Scripts/Enemy/EnemySpawnerInsideArea.hpp"

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemySceneLookups.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

namespace {
const eng::FieldName kFightingBossDone{"CrystalPortalBosses", "fightingBossDone"};
const eng::FieldName kVillageGameMode{"VillageModeManager", "villageGameMode"};
const eng::KindName kVillageModeManagerKind{"VillageModeManager"};
}  // namespace

// With the defaults of 10 and 20, the upper limit is 20 up to minute 4, 18 at minute 5, 17 at
// minute 7 and 16 at minute 9, because minutes / 2 is a whole-number division. From minute 10 it
// equals the minimum, which leaves nothing to chance.
float EnemySpawnerInsideArea::SpawnDelayUpper(float minSpawnDelay, float maxSpawnDelay, std::int32_t minutes) {
  if (minutes < kShorteningFromMinute) return maxSpawnDelay;
  if (minutes < kFixedFromMinute) return maxSpawnDelay - static_cast<float>(minutes / 2);
  return minSpawnDelay;
}

void EnemySpawnerInsideArea::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) {
    timer = controller->GetComponent<Timer>();
    villageModeManager = late_bound::FindKind(controller, kVillageModeManagerKind);
  }
  // VillageMode reads the manager found just above, so this test must come after that lookup.
  if (!VillageMode()) crystalPortalBosses = EnemySceneLookups::Of(world()).CrystalPortalBosses();
  DrawDelay();
}

bool EnemySpawnerInsideArea::VillageMode() const {
  return late_bound::BoolField(villageModeManager.Get(), kVillageGameMode);
}

void EnemySpawnerInsideArea::DrawDelay() {
  const Timer* runTimer = timer.Get();
  // Without a timer the run counts as being at minute 0, which gives the longest waits.
  const std::int32_t minutes = runTimer ? runTimer->timerMinutesCounter : 0;
  currentSpawnDelay = eng::Rng().Range(minSpawnDelay, SpawnDelayUpper(minSpawnDelay, maxSpawnDelay, minutes));
}

void EnemySpawnerInsideArea::Update() {
  // Comes before the player test, so the area is removed even when nobody stands in it.
  if (!VillageMode() && late_bound::BoolField(crystalPortalBosses.Get(), kFightingBossDone)) {
    world().Destroy(&object());
    return;
  }
  // Leaving pauses the wait and does not reset it: with 12 s drawn and 5 s spent inside, 7 s
  // remain on return.
  if (!collideWithPlayer) return;
  currentSpawnDelay -= world().time().deltaTime;
  if (currentSpawnDelay >= 0) return;
  SpawnOne();
  DrawDelay();
}

void EnemySpawnerInsideArea::SpawnOne() {
  if (!objectsToSpawn) return;
  const eng::Object* box = spawnArea.Get();
  const eng::Vec3 centre = box ? box->transform().position() : transform().position();
  // Without a box the size is 0 and the copy appears at the area's own position. A box at x = 100
  // with scale 8 gives points from 96 to 104.
  const eng::Vec3 size = box ? box->transform().localScale() : eng::Vec3{0, 0, 0};
  const float x = centre.x + eng::Rng().Range(-size.x / 2, size.x / 2);
  const float y = centre.y + eng::Rng().Range(-size.y / 2, size.y / 2);
  // Passing the area as parent ties the copies to it, so destroying the area takes them along.
  world().Instantiate(*objectsToSpawn, {x, y, centre.z}, eng::Quat::Identity(), &object());
}

// Enter and exit rather than stays: the player's colliders are counted, so
// the area hears nothing per step while someone stands in it.
void EnemySpawnerInsideArea::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kPlayer)) return;
  playerCollidersInside += 1;
  collideWithPlayer = true;
}

void EnemySpawnerInsideArea::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kPlayer)) return;
  // With two player colliders inside, one leaving gives 1 and the player still counts as inside.
  // The floor of 0 keeps an exit without a counted entry from upsetting later counts.
  playerCollidersInside = std::max(0, playerCollidersInside - 1);
  collideWithPlayer = playerCollidersInside > 0;
}

void EnemySpawnerInsideArea::Reflect(eng::TypeBuilder<EnemySpawnerInsideArea>& t) {
  t.Field("objectsToSpawn", &EnemySpawnerInsideArea::objectsToSpawn)
      .Field("spawnArea", &EnemySpawnerInsideArea::spawnArea)
      .Field("minSpawnDelay", &EnemySpawnerInsideArea::minSpawnDelay)
      .Field("maxSpawnDelay", &EnemySpawnerInsideArea::maxSpawnDelay)
      .Field("spawnObjectsAmount", &EnemySpawnerInsideArea::spawnObjectsAmount)
      .Field("sceneIndex", &EnemySpawnerInsideArea::sceneIndex)
      .State("currentSpawnDelay", &EnemySpawnerInsideArea::currentSpawnDelay)
      .State("collideWithPlayer", &EnemySpawnerInsideArea::collideWithPlayer)
      .State("playerCollidersInside", &EnemySpawnerInsideArea::playerCollidersInside)
      .State("timer", &EnemySpawnerInsideArea::timer)
      .State("crystalPortalBosses", &EnemySpawnerInsideArea::crystalPortalBosses)
      .State("villageModeManager", &EnemySpawnerInsideArea::villageModeManager);
}

}  // namespace game

#pragma once
// A spawn area: while the player stands in its trigger it creates an
// `objectsToSpawn` copy (usually an enemy) at a random point of the box
// `spawnArea` (its position is the box's centre, its local scale the box's
// size), as a child of the area, every few seconds. The wait is drawn in
// [minSpawnDelay, upper], where upper shortens as the run goes on (SpawnDelayUpper):
// from minute 10 the area spawns every `minSpawnDelay` seconds exactly. The
// countdown only runs while the player is inside.
//
// Outside the village it removes itself, with what it spawned, once the
// stage's boss fight has been won.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class Timer;

class EnemySpawnerInsideArea : public eng::Component {
  ENG_COMPONENT(EnemySpawnerInsideArea)
 public:
  eng::AssetRef<eng::Template> objectsToSpawn;
  eng::Handle<eng::Object> spawnArea;
  float minSpawnDelay = 10;
  float maxSpawnDelay = 20;
  std::int32_t spawnObjectsAmount = 0;  // not read
  std::int32_t sceneIndex = 0;          // not read

  float currentSpawnDelay = 0;
  bool collideWithPlayer = false;
  std::int32_t playerCollidersInside = 0;
  eng::Handle<Timer> timer;
  eng::Handle<eng::Component> crystalPortalBosses;
  eng::Handle<eng::Component> villageModeManager;

  // The longest wait an area draws at `minutes` into the run.
  static float SpawnDelayUpper(float minSpawnDelay, float maxSpawnDelay, std::int32_t minutes);
  static constexpr std::int32_t kShorteningFromMinute = 5;
  static constexpr std::int32_t kFixedFromMinute = 10;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemySpawnerInsideArea>& t);

 private:
  bool VillageMode() const;
  void DrawDelay();
  void SpawnOne();
};

}  // namespace game

#pragma once
// Creates a batch of copies of a template after a delay: once at start, on
// request, or again and again. Copies that carry a homing projectile can be
// given a target to steer to.
//
// A repeating spawner counts its delay down on every frame from the same
// value as its start batch, so when it also spawns at start its first two
// batches arrive about one frame apart.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"

namespace game {

class SpawnObjectsAfterSeconds : public eng::Component {
  ENG_COMPONENT(SpawnObjectsAfterSeconds)
 public:
  float durToSpawn = 0;         // delay before a batch; the running countdown when repeating
  float durToSpawnInitial = 0;  // the delay as it was at start
  eng::AssetRef<eng::Template> objectToSpawn;
  std::int32_t spawnAmount = 0;  // copies per batch
  bool projectilesHomingTargeting = false;
  eng::Handle<eng::Object> targetObjects;  // what the copies' homing projectiles steer to
  bool spawningOvertime = false;           // repeat batches
  bool spawnManually = false;              // no batch at start

  void Start() override;
  void Update() override;

  // One batch after the current delay (bound to buttons and triggers in content).
  void SpawnObjectInstantly();

  static void Reflect(eng::TypeBuilder<SpawnObjectsAfterSeconds>& t);

 private:
  // Waits `delay` seconds (one frame when it is 0 or less), then creates the batch.
  eng::Routine SpawningObjects(float delay);
  void AimHomingProjectile(eng::Object& copy) const;
};

}  // namespace game

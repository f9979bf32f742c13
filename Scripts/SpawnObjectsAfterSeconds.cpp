/*
 * Spawns batches of a template through a delayed coroutine, which Start, Update and
 * SpawnObjectInstantly all launch. In a repeating spawner durToSpawn doubles as the countdown, and
 * durToSpawnInitial keeps the value to restart from. After a copy is made, its homing component
 * can be aimed by feeding it a small piece of JSON, as if the target came from content.
 */
#include "Scripts/SpawnObjectsAfterSeconds.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"

namespace game {

namespace {

const eng::KindName kHomingKind{"ProjectilesHoming"};

// Depth-first, the object itself before its children, and it stops at the first match. A null
// result means that nothing in the whole subtree has the kind.
eng::Component* FindComponentOfKind(const eng::Object& object, const eng::KindName& kind) {
  if (eng::Component* c = object.GetComponent(kind)) return c;
  for (const eng::Object* child : object.children())
    if (eng::Component* c = FindComponentOfKind(*child, kind)) return c;
  return nullptr;
}

// Resolves the one reference the spawner hands over: its target.
class TargetReference : public eng::ReadContext {
 public:
  explicit TargetReference(eng::Object* target) : target_(target) {}
  // Ignores the id and answers with the target, so the "target" text in the JSON reference below
  // is only a placeholder.
  eng::Object* FindLocalObject(const std::string&) override { return target_; }
  eng::Component* FindLocalComponent(const std::string&) override { return nullptr; }

 private:
  eng::Object* target_;
};

}  // namespace

void SpawnObjectsAfterSeconds::Start() {
  if (spawnManually) return;
  // Saved before Update begins to count durToSpawn down.
  durToSpawnInitial = durToSpawn;
  StartRoutine(SpawningObjects(durToSpawn));
}

void SpawnObjectsAfterSeconds::Update() {
  if (!spawningOvertime) return;
  // Zero still counts as running. From 1 s with 0.25 s frames, five updates bring it to -0.25 and
  // the sixth starts a batch. The overshoot is then dropped, because the countdown is set back and
  // not added to.
  if (durToSpawn >= 0) {
    durToSpawn -= world().time().deltaTime;
  } else {
    StartRoutine(SpawningObjects(durToSpawn));
    durToSpawn = durToSpawnInitial;
  }
}

void SpawnObjectsAfterSeconds::SpawnObjectInstantly() { StartRoutine(SpawningObjects(durToSpawn)); }

eng::Routine SpawnObjectsAfterSeconds::SpawningObjects(float delay) {
  co_await eng::WaitSeconds{delay};
  // Checked after the wait, so the template that counts is the one set when the delay ends. The
  // position is also read then, and a spawnAmount of 0 or less creates nothing.
  if (!objectToSpawn) co_return;
  for (std::int32_t i = 0; i < spawnAmount; ++i) {
    eng::Object* copy = world().Instantiate(*objectToSpawn, transform().position(), eng::Quat::Identity());
    if (copy && projectilesHomingTargeting) AimHomingProjectile(*copy);
  }
}

// The homing projectile is the item attacks' piece; the spawner sets its
// target the way content does, by the kind's name and the field's name, so
// any template carrying one can be spawned here.
void SpawnObjectsAfterSeconds::AimHomingProjectile(eng::Object& copy) const {
  eng::Component* homing = FindComponentOfKind(copy, kHomingKind);
  if (!homing) return;
  TargetReference reference(targetObjects.Get());
  // Without a target the field is written as null, not left out, so the projectile does not keep a
  // target from its template.
  eng::Json fields = {{"target", targetObjects ? eng::Json{{"ref", "target"}} : eng::Json(nullptr)}};
  eng::ReadComponentFields(*homing, fields, reference);
}

void SpawnObjectsAfterSeconds::Reflect(eng::TypeBuilder<SpawnObjectsAfterSeconds>& t) {
  t.Field("durToSpawn", &SpawnObjectsAfterSeconds::durToSpawn)
      .State("durToSpawnInitial", &SpawnObjectsAfterSeconds::durToSpawnInitial)
      .Field("objectToSpawn", &SpawnObjectsAfterSeconds::objectToSpawn)
      .Field("spawnAmount", &SpawnObjectsAfterSeconds::spawnAmount)
      .Field("projectilesHomingTargeting", &SpawnObjectsAfterSeconds::projectilesHomingTargeting)
      .Field("targetObjects", &SpawnObjectsAfterSeconds::targetObjects)
      .Field("spawningOvertime", &SpawnObjectsAfterSeconds::spawningOvertime)
      .Field("spawnManually", &SpawnObjectsAfterSeconds::spawnManually)
      .Op("SpawnObjectInstantly", &SpawnObjectsAfterSeconds::SpawnObjectInstantly);
}

}  // namespace game

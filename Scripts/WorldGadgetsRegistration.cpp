/*
 * Registers the camera, timer, trigger and catapult component types straight on the global
 * registry, with no named area around them.
 */
#include "Scripts/WorldGadgetsRegistration.hpp"

#include "Engine/Core/Reflection.hpp"
#include "Scripts/CameraFollows.hpp"
#include "Scripts/CameraShake.hpp"
#include "Scripts/CatapultTrampoline.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Scripts/MainCameraTargeting.hpp"
#include "Scripts/Player/PlayerBodyCollider.hpp"
#include "Scripts/SpawnObjectsAfterSeconds.hpp"
#include "Scripts/Timer.hpp"

namespace game {

void RegisterWorldGadgetComponents() {
  // Bound by reference, so the registrations land in the shared registry. A new gadget needs its
  // include above and a line here.
  auto& registry = eng::Registry::Global();
  registry.Register<Timer>();
  registry.Register<CameraFollows>();
  registry.Register<CameraShake>();
  registry.Register<MainCameraTargeting>();
  registry.Register<CatapultTrampoline>();
  registry.Register<PlayerBodyCollider>();
  registry.Register<CollidePlayerChecker>();
  registry.Register<SpawnObjectsAfterSeconds>();
}

}  // namespace game

/*
 * Keeps the result of a scene search in a world system, so that callers in the same world share
 * it. Of fetches the system or adds it, and CrystalPortalBosses calls Refresh first, which drops
 * an answer found before the latest scene load.
 */
#include "Scripts/Enemy/EnemySceneLookups.hpp"

#include "Engine/Core/MemberNames.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/ObjectNames.hpp"

namespace game {

namespace {
const eng::KindName kBossPortal{"CrystalPortalBosses"};
}  // namespace

EnemySceneLookups& EnemySceneLookups::Of(eng::World& world) {
  if (EnemySceneLookups* lookups = world.GetSystem<EnemySceneLookups>()) return *lookups;
  return world.AddSystem<EnemySceneLookups>(world);
}

void EnemySceneLookups::Refresh() {
  // The length of the list of loaded scenes serves as the mark of a change. scene_ starts at the
  // largest size_t, so the first call resets too.
  const std::size_t scene = world_.scenesLoaded().size();
  if (scene == scene_) return;
  scene_ = scene;
  portalSearched_ = false;
  portalFound_ = false;
  portal_.Reset();
}

eng::Component* EnemySceneLookups::CrystalPortalBosses() {
  Refresh();
  if (!portalSearched_ || (portalFound_ && !portal_)) {
    portalSearched_ = true;
    portal_ = late_bound::FindKind(world_.Find(names::kCrystalPortal), kBossPortal);
    portalFound_ = portal_.IsValid();
  }
  return portal_.Get();
}

}  // namespace game

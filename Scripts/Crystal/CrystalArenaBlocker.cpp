/*
 * Slides a barrier between an open and a closed spot, one step per frame. Start settles both spots
 * and looks up the portal's fight. Each Update first lets FollowPortalFight turn the fight's flags
 * into SetActivated or Deactivating, then moves towards the spot that isActivated and deactivated
 * select. Nothing here lowers either flag again, so following a fight gives one closing and one
 * opening.
 */
#include "Scripts/Crystal/CrystalArenaBlocker.hpp"

#include <cmath>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"

namespace game {
namespace {
constexpr const char* kActivatedBool = "Activated";
}

void CrystalArenaBlocker::Start() {
  if (eng::Object* aura = auraBlocker.Get()) aura->SetActive(false);
  if (eng::Object* portal = crystalPortal.Get()) portalFight = portal->GetComponent<CrystalPortalBosses>();
  // With a marker, the place where the barrier stands now becomes the open spot and replaces the
  // content's values; without one, those values stand.
  if (const eng::Object* marker = closedAt.Get()) {
    const eng::Vec3 open = transform().position();
    const eng::Vec3 closed = marker->transform().position();
    firstPosition = {open.x, open.y};
    targetPosition = {closed.x, closed.y};
  }
}

void CrystalArenaBlocker::SetActivated() {
  isActivated = true;
  if (eng::Animator* animator = anim.Get()) animator->SetBool(kActivatedBool, true);
  if (eng::Object* aura = auraBlocker.Get()) aura->SetActive(true);
}

void CrystalArenaBlocker::Deactivating() {
  deactivated = true;
  if (eng::Animator* animator = anim.Get()) animator->SetBool(kActivatedBool, false);
  if (eng::Object* aura = auraBlocker.Get()) aura->SetActive(false);
}

void CrystalArenaBlocker::Update() {
  FollowPortalFight();
  const float step = moveSpeed * world().time().deltaTime;
  if (isActivated && !deactivated && !At(targetPosition))
    MoveTowards(targetPosition, step);
  else if (deactivated && !At(firstPosition))
    MoveTowards(firstPosition, step);
}

void CrystalArenaBlocker::FollowPortalFight() {
  const CrystalPortalBosses* fight = portalFight.Get();
  if (!fight) return;
  if (!isActivated && fight->fightingBoss) SetActivated();
  // Needs isActivated, so a barrier that never closed does not react to a won fight.
  if (isActivated && !deactivated && fight->fightingBossDone) Deactivating();
}

bool CrystalArenaBlocker::At(eng::Vec2 goal) const {
  const eng::Vec3 p = transform().position();
  const float dx = p.x - goal.x;
  const float dy = p.y - goal.y;
  // Compares squares, which spares the root; 1e-10 squared units is a distance of 0.00001.
  return dx * dx + dy * dy < kReachedSquared;
}

void CrystalArenaBlocker::MoveTowards(eng::Vec2 goal, float step) {
  const eng::Vec3 p = transform().position();
  const float dx = goal.x - p.x;
  const float dy = goal.y - p.y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  // Snapping once the rest fits in a step prevents overshooting, and a zero distance never reaches
  // the division. From (0, 0) to (3, 4) with step 0.5, the distance is 5 and the move is (0.3,
  // 0.4).
  if (distance <= step || distance == 0) {
    transform().SetPosition({goal.x, goal.y, 0});
    return;
  }
  transform().SetPosition({p.x + dx / distance * step, p.y + dy / distance * step, 0});
}

void CrystalArenaBlocker::Reflect(eng::TypeBuilder<CrystalArenaBlocker>& t) {
  t.Field("firstPosition", &CrystalArenaBlocker::firstPosition)
      .Field("targetPosition", &CrystalArenaBlocker::targetPosition)
      .Field("anim", &CrystalArenaBlocker::anim)
      .Field("moveSpeed", &CrystalArenaBlocker::moveSpeed)
      .Field("auraBlocker", &CrystalArenaBlocker::auraBlocker)
      .Field("crystalPortal", &CrystalArenaBlocker::crystalPortal)
      .Field("closedAt", &CrystalArenaBlocker::closedAt)
      .State("isActivated", &CrystalArenaBlocker::isActivated)
      .State("deactivated", &CrystalArenaBlocker::deactivated)
      .State("portalFight", &CrystalArenaBlocker::portalFight)
      .Op("SetActivated", &CrystalArenaBlocker::SetActivated)
      .Op("Deactivating", &CrystalArenaBlocker::Deactivating);
}

}  // namespace game

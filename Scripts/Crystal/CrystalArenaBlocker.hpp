#pragma once
// A barrier that closes an arena: SetActivated slides it from `firstPosition`
// to `targetPosition` at `moveSpeed` units a second and shows its blocking
// aura; Deactivating slides it back and hides the aura, and it never closes
// again after that. The animator's bool "Activated" follows it.
//
// A stage's boss arena: blockers placed beside the "Crystal-Portal" with
// `crystalPortal` naming it close when that portal's fight starts and open
// when it is won, so the fight is held where the aura is. Placed from a map,
// a blocker rests open where it stands and closes onto the marker object
// `closedAt` names (a map cannot write a position field).
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Animator;
}

namespace game {

class CrystalPortalBosses;

class CrystalArenaBlocker : public eng::Component {
  ENG_COMPONENT(CrystalArenaBlocker)
 public:
  // Positions count as reached within this squared distance.
  static constexpr float kReachedSquared = 1e-10f;

  // ---- Content ----
  eng::Vec2 firstPosition;   // open
  eng::Vec2 targetPosition;  // closed
  eng::Handle<eng::Animator> anim;
  float moveSpeed = 5;
  eng::Handle<eng::Object> auraBlocker;    // the blocking aura, shown while closed
  eng::Handle<eng::Object> crystalPortal;  // a stage's portal whose fight closes this arena; empty for others
  eng::Handle<eng::Object> closedAt;       // when set: open here, closed at that object

  // ---- Run-time state ----
  bool isActivated = false;
  bool deactivated = false;
  eng::Handle<CrystalPortalBosses> portalFight;

  void Start() override;
  void Update() override;

  void SetActivated();
  void Deactivating();

  static void Reflect(eng::TypeBuilder<CrystalArenaBlocker>& t);

 private:
  void FollowPortalFight();
  void MoveTowards(eng::Vec2 goal, float step);
  bool At(eng::Vec2 goal) const;
};

}  // namespace game

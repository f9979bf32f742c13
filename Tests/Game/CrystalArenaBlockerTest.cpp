// The arena blocker slides shut and open at its speed, never past its
// places, and follows its portal's fight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Crystal/CrystalArenaBlocker.hpp"
#include "Tests/Game/CrystalPortalTestFixture.hpp"

namespace {

using game::CrystalArenaBlocker;

// Places shipped arena blockers in a test stage and follows their height, aura and animator flag.
// The first test moves one blocker by direct calls, without a portal; the second lets the portal's
// boss fight from the shared fixture drive a pair. A blocker travels the 3 units between its
// resting place and the closedAt marker that AddBlocker creates for it.
class CrystalArenaBlockerTest : public gametest::CrystalPortalFixture {
 protected:
  // The shipped blocker resting open at (x, -3), closing onto (x, 0).
  CrystalArenaBlocker* AddBlocker(float x, eng::Object* portalObject) {
    eng::Object* blocker = Copy("Templates/World/CrystalArenaBlocker.template.json", {x, kFloorY - 3, 0});
    eng::Object* closed = world.CreateObject("ArenaClosed");
    closed->transform().SetPosition({x, kFloorY, 0});
    auto* component = blocker->GetComponent<CrystalArenaBlocker>();
    component->closedAt = closed;
    component->crystalPortal = portalObject;
    return component;
  }
  static float Y(const CrystalArenaBlocker* b) { return b->transform().position().y; }
  static bool Aura(const CrystalArenaBlocker* b) { return b->auraBlocker->activeSelf(); }
  static bool Closed(const CrystalArenaBlocker* b) { return b->anim->GetBool("Activated"); }
};

TEST_F(CrystalArenaBlockerTest, ItSlidesShutAtItsSpeedStopsThereAndSlidesBackForGood) {
  BuildStage();
  CrystalArenaBlocker* blocker = AddBlocker(0, nullptr);
  RunFrames(2);
  EXPECT_FALSE(Aura(blocker));
  EXPECT_NEAR(Y(blocker), kFloorY - 3, 1e-4f) << "waiting, open";

  blocker->SetActivated();
  EXPECT_TRUE(Aura(blocker));
  RunFor(0.25f);
  // Read in mid-travel, where whole frames make the distance slightly uneven, hence the wide
  // tolerance. At either end the height must match to 1e-4.
  EXPECT_NEAR(Y(blocker), kFloorY - 3 + blocker->moveSpeed * 0.25f, 0.05f) << "moveSpeed a second";
  RunFor(1);
  EXPECT_NEAR(Y(blocker), kFloorY, 1e-4f) << "at its closed place, not past it";
  RunFrames(5);
  EXPECT_TRUE(Closed(blocker));

  blocker->Deactivating();
  EXPECT_FALSE(Aura(blocker));
  RunFor(1);
  EXPECT_NEAR(Y(blocker), kFloorY - 3, 1e-4f);
  EXPECT_FALSE(Closed(blocker));
  blocker->SetActivated();  // after Deactivating it never closes again
  RunFor(1);
  EXPECT_NEAR(Y(blocker), kFloorY - 3, 1e-4f);
}

TEST_F(CrystalArenaBlockerTest, APortalsBlockersCloseWhenItsFightStartsAndOpenWhenItIsWon) {
  Build();
  // The two stand 8 units to either side of the portal and share it, so one fight has to move
  // both.
  CrystalArenaBlocker* left = AddBlocker(kPortalX - 8, portalObject);
  CrystalArenaBlocker* right = AddBlocker(kPortalX + 8, portalObject);
  RunFor(0.5f);
  EXPECT_NEAR(Y(left), kFloorY - 3, 1e-4f) << "open until the fight";
  StartFightAndAwaitBosses();
  RunFor(1);
  EXPECT_NEAR(Y(left), kFloorY, 1e-4f);
  EXPECT_NEAR(Y(right), kFloorY, 1e-4f);
  KillBoss(0);
  KillBoss(1);
  // Filled by hand once both bosses are dead, so the win need not be played out.
  bosses->percentageCounter = 100;
  RunFor(1.5f);
  // Asserted first, so the opening checked below is known to come with a finished fight.
  ASSERT_TRUE(bosses->fightingBossDone);
  EXPECT_NEAR(Y(left), kFloorY - 3, 1e-4f) << "open again once won";
  EXPECT_NEAR(Y(right), kFloorY - 3, 1e-4f);
}

}  // namespace

// The ledge trigger at the top front of the character: reaching the top of a
// wall while climbing lifts the character a little and lets a jump press hop
// it up; ledges met away from a wall, and triggers that are not ledges, move
// nothing.
#include <gtest/gtest.h>

#include <vector>

#include "Tests/Game/PlayerMovementTestFixture.hpp"

namespace movementtest {
namespace {

class LedgeTest : public MovementFixture {};

TEST_F(LedgeTest, ClimbingToTheTopOfAWallLiftsTheCharacterAndAJumpPressHopsIt) {
  Build({}, {kWallFace - 0.35f, 5, 0});
  Frames(6);
  ASSERT_TRUE(controller->isTouchingWall);
  movement->JumpButton();  // held: the climb goes on

  float before = Position().y;
  for (int i = 0; i < 200 && !ledgeCollider->collideWithLedge; ++i) {
    before = Position().y;
    Frames(1);
  }
  ASSERT_TRUE(ledgeCollider->collideWithLedge);
  const float climbPerFrame = (kMoveSpeed / 10 + kFrame) * 0.02f;
  EXPECT_GE(Position().y - before, 0.2f - 1e-3f) << "lifted on reaching the ledge";
  EXPECT_LE(Position().y - before, 0.2f + climbPerFrame + 1e-3f);

  const float y = Position().y;
  movement->JumpButton();
  EXPECT_NEAR(Position().y, y + 0.15f, 1e-4f) << "the hop first steps up";
  EXPECT_EQ(Velocity().x, 0);
  EXPECT_EQ(Velocity().y, 0) << "then starts from still";
  world.Frame(0.02f);
  EXPECT_NEAR(Velocity().y, 100 * 0.02f, 0.01f) << "with a push of 100 for one step, gravity off while climbing";
  EXPECT_EQ(State(), "DoubleJump");

  movement->JumpReset();
  for (int i = 0; i < 300 && ledgeCollider->collideWithLedge; ++i) Frames(1);
  EXPECT_FALSE(ledgeCollider->collideWithLedge) << "leaving the ledge clears it";
}

TEST_F(LedgeTest, OnlyLedgesCountAndOnlyAgainstAWallDoTheyLift) {
  struct Case {
    const char* what;
    const char* tag;
    bool expectLedge;
  };
  const std::vector<Case> cases = {
      {"a ledge in the open", "Ledge", true},
      {"a trigger that is no ledge", "Untagged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildStage();
    // In the path of the ledge check as the character falls past it.
    MakeBlock("Marker", c.tag, kLedgeLayer, {-9.65f, 4}, {0.5f, 0.5f}, 0, /*trigger=*/true);
    BuildCharacter({-10, 6, 0});
    bool sawLedge = false;
    bool rose = false;
    float last = Position().y;
    for (int i = 0; i < 120 && !controller->m_Grounded; ++i) {
      Frames(1);
      sawLedge = sawLedge || ledgeCollider->collideWithLedge;
      if (Position().y > 1) rose = rose || Position().y > last + 1e-4f;  // the floor's contact aside
      last = Position().y;
    }
    EXPECT_EQ(sawLedge, c.expectLedge);
    EXPECT_FALSE(rose) << "no lift away from a wall";
    EXPECT_FALSE(ledgeCollider->collideWithLedge) << "passed by";
    world.Clear();
  }
}

TEST_F(LedgeTest, HangingStatesStayDormantButTheirControlsAreSafe) {
  // Nothing in play sets the hanging flags; the ledge climb control and the
  // animation's end do nothing harmful without them.
  Build({}, {-10, 0, 0});
  Settle();
  const eng::Vec3 at = Position();
  movement->LedgeClimbing();
  EXPECT_FALSE(animator->GetBool("isLedgeClimbing"));
  movement->ClimbingLedge();
  EXPECT_EQ(Position().x, at.x);
  EXPECT_EQ(Position().y, at.y);

  movement->ledgeHanging = true;  // as if a hang had begun
  movement->LedgeClimbing();
  EXPECT_TRUE(animator->GetBool("isLedgeClimbing"));
  movement->ClimbingLedge();
  EXPECT_NEAR(Position().x, at.x + 0.16f, 1e-4f);
  EXPECT_NEAR(Position().y, at.y + 0.6f, 1e-4f);
  EXPECT_FALSE(movement->ledgeHanging);
  EXPECT_TRUE(body->isDynamic());
}

}  // namespace
}  // namespace movementtest

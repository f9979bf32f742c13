// The physics side of the motor: the velocity smoothing, the walking speed
// it leads to, facing and walls, block faces met in the air, the wall
// slide's cap and its end, the air drag, and landings (once per ground
// collider).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tests/Game/PlayerMovementTestFixture.hpp"

namespace movementtest {
namespace {

using game::CharacterController2D;

TEST(CharacterControllerSmoothing, OneStepOfTheCriticallyDampedSpring) {
  struct Case {
    const char* what;
    float current, target, rate, smoothTime, dt;
    float expected, expectedRate;
  };
  // omega = 2 / T, x = omega dt, k = 1 / (1 + x + 0.48 x^2 + 0.235 x^3).
  const float k = 1.0f / (1 + 2.0f / 3 + 0.48f * 4 / 9 + 0.235f * 8 / 27);  // T 0.05, dt 1/60
  const std::vector<Case> cases = {
      {"from rest towards 8", 0, 8, 0, 0.05f, 1.0f / 60, 8 - (8 + 320.0f / 60) * k, (320.0f / 60 * 40) * k},
      {"from 8 down to rest", 8, 0, 0, 0.05f, 1.0f / 60, (8 + 320.0f / 60) * k, -(320.0f / 60 * 40) * k},
      {"already there", 5, 5, 0, 0.05f, 1.0f / 60, 5, 0},
      {"a rate that would carry it past stops at the target", 7.9f, 8, 100, 0.05f, 1.0f / 60, 8, 0},
      {"no time passes: nothing moves", 3, 8, 0, 0.05f, 0, 3, 0},
  };
  for (const Case& c : cases) {
    eng::Vec3 rate{c.rate, 0, 0};
    const eng::Vec3 result =
        CharacterController2D::SmoothDamp({c.current, 0, 0}, {c.target, 0, 0}, rate, c.smoothTime, c.dt);
    EXPECT_NEAR(result.x, c.expected, 1e-4f) << c.what;
    EXPECT_NEAR(rate.x, c.expectedRate, 1e-3f) << c.what;
  }
}

class CharacterControllerTest : public MovementFixture {};

TEST_F(CharacterControllerTest, WalkingHeadsForTwoTenthsOfTheMoveSpeedOnAFrictionlessFloor) {
  // The move amount is one physics step's worth of moveSpeed, times 10 units
  // a second. On a floor with no friction of its own the feet find no grip.
  CharacterShape slippery;
  slippery.groundFriction = 0;
  Build(slippery, {-15, 0, 0});
  Settle();
  HoldRight(1);
  EXPECT_NEAR(Velocity().x, 0.2f * kMoveSpeed, 0.01f);
  EXPECT_NEAR(movement->horizontalMove, kMoveSpeed, 1e-6f);
  EXPECT_NEAR(Velocity().y, 0, 0.05f) << "the vertical velocity is left as it was";
}

TEST_F(CharacterControllerTest, TheFeetBrakeTheCharacterOnTheGround) {
  // The distances the shipped characters have always had, when their rough
  // body braked them: the feet's grip keeps them to the hundredth.
  struct Case {
    const char* what;
    bool walk;
    bool facingRight;
    float expectedRun;  // from the slide, or from letting go of the walk
  };
  const std::vector<Case> cases = {
      {"a slide to the right runs out", false, true, 4.2353f},
      {"a slide to the left runs out", false, false, -4.2353f},
      {"a walk stops soon after letting go", true, true, 0.3835f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({}, {c.facingRight ? -15.0f : 15.0f, 0, 0});
    if (!c.facingRight) controller->Flip();
    Seconds(0.6f);  // settled, and past the slide cooldown every character starts with
    if (c.walk) {
      const float from = Position().x;
      HoldRight(1);
      EXPECT_NEAR(Position().x - from, 5.4603f, 0.005f) << "the grip costs some walking speed, not most of it";
      EXPECT_GT(Velocity().x, 0.7f * 0.2f * kMoveSpeed);
      movement->StopMovement();
    } else {
      movement->SlideButton();
    }
    const float x = Position().x;
    Seconds(2);
    EXPECT_NEAR(Position().x - x, c.expectedRun, 0.005f);
    EXPECT_NEAR(Velocity().x, 0, 1e-3f);
    world.Clear();
  }
}

TEST_F(CharacterControllerTest, StepFacesNeverHoldTheCharacter) {
  // Faces of ground blocks are no walls: the probe does not see them, so a
  // walk into one is not refused and the body presses against it. A jump
  // there must still rise: at a low step it takes the character onto it, and
  // beside a tall block, under a one-way platform, it rises through the
  // platform and lands on top, or, peaking inside a thick one, falls back
  // down, instead of wedging inside it or hanging from it by the head.
  struct Case {
    const char* what;
    float platformBottom, platformHeight;  // no platform: 0 high
    float startX;
    float walkFirst;      // seconds of walking into the face before the jump
    float expectedFloor;  // where the character stands in the end
  };
  const std::vector<Case> cases = {
      {"a jump at a low step's face", 0, 0, -1, 0.8f, 0.5f},
      {"a jump under a thin platform, beside a tall block", 2.25f, 0.5f, 1.5f, 0.8f, 2.75f},
      {"a jump that peaks inside a thick platform, beside a tall block", 3, 1, 0.6f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildStage();
    if (c.platformHeight > 0) {
      // The block stands over a doorway the height of the platform's underside.
      const float doorway = c.platformBottom - 1;
      MakeBlock("Block", "Ground", kGroundLayer, {3.5f, doorway + 5}, {1, 10});
      eng::Object* platform = MakeBlock("Platform", "Ground", kGroundLayer,
                                        {1.5f, c.platformBottom + c.platformHeight / 2}, {3, c.platformHeight});
      platform->GetComponent<eng::BoxCollider2D>()->SetOneWay(true);
    } else {
      MakeBlock("Step", "Ground", kGroundLayer, {3, 0.25f}, {4, 0.5f});
    }
    BuildCharacter({c.startX, 0, 0});
    Settle();
    HoldRight(c.walkFirst);
    ASSERT_TRUE(controller->m_Grounded);
    ASSERT_FALSE(controller->isTouchingWall);
    const std::int32_t jumps = movement->jumpQuota;
    movement->JumpButton();
    highest = Position().y;
    HoldRight(0.3f);
    EXPECT_GT(highest, 1.2f) << "the jump rose";
    EXPECT_EQ(movement->jumpQuota, jumps - 1);
    HoldRight(2);
    EXPECT_TRUE(controller->m_Grounded) << "held at y " << Position().y;
    EXPECT_NEAR(Position().y, c.expectedFloor, 0.05f);
    EXPECT_EQ(movement->jumpQuota, 2) << "landed, with the jumps back";
    world.Clear();
  }
}

TEST_F(CharacterControllerTest, FacingAndWallsWhileWalking) {
  struct Case {
    const char* what;
    float startX;
    bool walkRight;
    bool expectMoved;
    bool expectFacingRight;
  };
  const std::vector<Case> cases = {
      {"right, into the wall it faces: refused", kWallFace - 0.35f, true, false, true},
      {"left, away from the wall: allowed, and it turns", kWallFace - 0.35f, false, true, false},
      {"right in the open", 0, true, true, true},
      {"left in the open turns it", 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build({}, {c.startX, 0, 0});
    Settle();
    const float x = Position().x;
    if (c.walkRight)
      HoldRight(0.3f);
    else
      HoldLeft(0.3f);
    EXPECT_EQ(std::abs(Position().x - x) > 0.5f, c.expectMoved) << "moved " << Position().x - x;
    EXPECT_EQ(controller->m_FacingRight, c.expectFacingRight);
    EXPECT_EQ(player->transform().IsMirrored(), !c.expectFacingRight) << "the turn is a half turn about y";
    EXPECT_EQ(movement->horizontalMove != 0, c.expectMoved);
    world.Clear();
  }
}

TEST_F(CharacterControllerTest, TheWallProbeLooksWhereTheCharacterFaces) {
  Build({}, {kWallFace - 0.35f, 0, 0});
  Settle();
  EXPECT_TRUE(controller->isTouchingWall);
  controller->Flip();
  Frames(3);
  EXPECT_FALSE(controller->isTouchingWall) << "its back is to the wall";
  controller->Flip();
  Frames(3);
  EXPECT_TRUE(controller->isTouchingWall);
}

TEST_F(CharacterControllerTest, WalkingUpToAWallStopsThereAndStaysOut) {
  Build({}, {0, 0, 0});
  Settle();
  HoldRight(1.5f);
  EXPECT_TRUE(controller->isTouchingWall);
  EXPECT_LT(Position().x + 0.3f, kWallFace + 0.01f) << "the body never enters the wall";
  EXPECT_GT(Position().x, kWallFace - 0.45f) << "it stops within the probe's reach";
}

TEST_F(CharacterControllerTest, WallSlideFallsNoFasterThanTheCapAndEndsOnTheGround) {
  // Against the wall high up, facing it, falling: the slide holds the fall to
  // wallSlideSpeed. The probes keep running while it slides, so it ends by
  // itself: on the floor the character is grounded, no longer wall sliding,
  // and its jumps are back.
  Build({}, {kWallFace - 0.35f, 6, 0});
  movement->jumpQuota = 0;
  Frames(6);
  ASSERT_TRUE(controller->isTouchingWall);
  float fastestFall = 0;
  bool slid = false;
  for (int i = 0; i < 600 && !controller->m_Grounded; ++i) {
    Frames(1);
    slid = slid || controller->isWallSliding;
    if (controller->isWallSliding) fastestFall = std::max(fastestFall, -Velocity().y);
  }
  EXPECT_TRUE(slid);
  EXPECT_LE(fastestFall, controller->wallSlideSpeed + 9.81f * 0.02f + 1e-3f)
      << "capped before each step; one step of gravity comes after";
  ASSERT_TRUE(controller->m_Grounded);
  Frames(3);
  EXPECT_FALSE(controller->isWallSliding);
  EXPECT_EQ(movement->jumpQuota, 2);
  EXPECT_NEAR(Position().y, 0, 0.05f);
}

TEST_F(CharacterControllerTest, TurningAwayFromTheWallEndsTheSlide) {
  Build({}, {kWallFace - 0.35f, 6, 0});
  controller->m_AirControl = false;  // a wall slide lets the character steer all the same
  Frames(12);
  ASSERT_TRUE(controller->isWallSliding);
  movement->MovementButtonLeft();
  EXPECT_FALSE(controller->m_FacingRight);
  Frames(3, [this] { movement->MovementButtonLeft(); });
  EXPECT_FALSE(controller->isTouchingWall);
  EXPECT_FALSE(controller->isWallSliding);
  EXPECT_LT(Velocity().y, -controller->wallSlideSpeed - 0.1f) << "free fall again";
}

TEST_F(CharacterControllerTest, InTheAirTheBodyHoldsOnToNoBlock) {
  // A block of ground is no wall: the probe does not see its face, so walking
  // into it mid-air is not refused. Neither that nor coming down on its
  // corner, just off the ground probe, may hold the character up: it ends on
  // the floor.
  struct Case {
    const char* what;
    float startX;
    bool holdRight;
  };
  const std::vector<Case> cases = {
      {"pressed against the block's face", -5.35f, true},
      {"come down on the block's top corner", -3.8f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BuildStage();
    MakeBlock("Block", "Ground", kGroundLayer, {-4.5f, 5}, {1, 10});
    BuildCharacter({c.startX, c.holdRight ? 6.0f : 11.0f, 0});
    Seconds(2, [&] {
      if (c.holdRight) movement->MovementButtonRight();
    });
    EXPECT_TRUE(controller->m_Grounded) << "held at y " << Position().y;
    EXPECT_NEAR(Position().y, 0, 0.05f);
    world.Clear();
  }
}

TEST_F(CharacterControllerTest, AirControlDecidesWhetherTheAirborneCharacterSteers) {
  for (bool airControl : {true, false}) {
    SCOPED_TRACE(airControl ? "with air control" : "without air control");
    Build({}, {-10, 4, 0});
    controller->m_AirControl = airControl;
    Frames(2);
    ASSERT_FALSE(controller->m_Grounded);
    Frames(10, [this] { movement->MovementButtonRight(); });
    if (airControl)
      EXPECT_GT(Velocity().x, 1);
    else
      EXPECT_NEAR(Velocity().x, 0, 1e-4f);
    world.Clear();
  }
}

TEST_F(CharacterControllerTest, AirDragSlowsAnIdleAirborneCharacterEachStep) {
  Build({}, {-10, 6, 0});
  body->SetVelocity({10, 0});
  movement->horizontalMove = 0;
  world.Frame(0.02f);
  world.Frame(0.02f);
  // Two steps, each with the drag of the step before it.
  EXPECT_NEAR(Velocity().x, 10 * 0.95f * 0.95f, 0.02f);
}

TEST_F(CharacterControllerTest, LandingAcrossTwoGroundCollidersLandsTwice) {
  BuildStage();
  // A second floor piece overlapping the first under the landing spot.
  MakeBlock("Floor Patch", "Ground", kGroundLayer, {-10, -0.25f}, {2, 0.5f});
  BuildCharacter({-10, 2, 0});
  UntilLanded();
  EXPECT_EQ(landings, 2);
  EXPECT_EQ(CuesPlayed("SFX-Landing"), 2);
  EXPECT_EQ(movement->jumpQuota, 2);
}

TEST_F(CharacterControllerTest, StandingStillRaisesNoFurtherLandings) {
  Build({}, {-10, 1, 0});
  UntilLanded();
  const int landed = landings;
  Seconds(2);
  EXPECT_EQ(landings, landed);
  EXPECT_TRUE(controller->m_Grounded);
}

TEST_F(CharacterControllerTest, TheCharactersOwnCollidersAreNeverGround) {
  // A probe reaching into the character's own body finds nothing of it.
  BuildStage();
  BuildCharacter({-10, 5, 0});
  player->SetLayer(kGroundLayer);
  groundCheck->transform().SetLocalPosition({0, 0.8f, 0});
  Frames(6);
  EXPECT_FALSE(controller->m_Grounded);
}

}  // namespace
}  // namespace movementtest

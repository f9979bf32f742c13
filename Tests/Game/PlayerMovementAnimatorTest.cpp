// The six characters' animation state machines: each declares what the motor
// writes, its movement clips call the motor's operations, and driven by the
// motor it runs, slides and plays footsteps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Tests/Game/PlayerMovementTestFixture.hpp"

namespace movementtest {
namespace {

// Checks the shipped animator controllers against the motor that drives them, first as data and
// then in motion. The data test loads each character's controller and compares its parameters,
// states and clip events with what the motor writes and offers as operations. The other two tests
// build the default character on the small stage, drive it through the motor's button methods, and
// read the animator's state after whole frames, because the motor's flags reach the animator
// through the frame update.
const std::vector<std::string> kCharacters = {"Dual", "Falchion", "Kyudo", "Rashidun", "Shair", "Sojutsu"};

class PlayerMovementAnimatorTest : public MovementFixture {};

TEST_F(PlayerMovementAnimatorTest, EveryCharacterDeclaresTheMotorsParametersAndCallsItsOperations) {
  using Type = eng::AnimatorParameterType;
  struct Parameter {
    const char* name;
    bool boolean;  // bool or trigger; otherwise a float
  };
  const std::vector<Parameter> written = {
      {"isGrounded", true},     {"isTouchingWall", true},  {"isWallSliding", true}, {"isWallClimbing", true},
      {"isLedgeHanging", true}, {"isLedgeClimbing", true}, {"isSliding", true},     {"isJumping", true},
      {"Jump", true},           {"DoubleJump", true},      {"isDead", true},        {"Speed", false},
  };
  const eng::ComponentType& motor = eng::TypeOf<game::PlayerMovement>();
  for (const std::string& name : kCharacters) {
    SCOPED_TRACE(name);
    std::string error;
    auto controllerAsset =
        eng::Assets().Load<eng::AnimatorController>("Animations/Characters/" + name + ".controller.json", error);
    ASSERT_TRUE(controllerAsset) << error;
    for (const Parameter& p : written) {
      const int index = controllerAsset->FindParameter(p.name);
      // A missing parameter gives a negative index, which must not reach the cast and lookup
      // below, so the test stops here.
      ASSERT_GE(index, 0) << p.name;
      const Type type = controllerAsset->parameters[static_cast<size_t>(index)].type;
      EXPECT_EQ(type == Type::Bool || type == Type::Trigger, p.boolean) << p.name;
    }
    for (const char* state : {"Idle", "Run", "Jump", "DoubleJump", "Fall", "WallSlide", "WallClimb", "Slide",
                              "LedgeHang", "LedgeClimb", "Attack1", "Attack6", "M1", "M2", "Death"})
      EXPECT_GE(controllerAsset->FindState(state), 0) << state;
    for (const char* state : {"Run", "LedgeHang", "LedgeClimb"}) {
      const auto& events = controllerAsset->states[static_cast<size_t>(controllerAsset->FindState(state))].events;
      // Without this check a clip that had lost its events would pass, since the loop below would
      // have nothing to look at.
      ASSERT_FALSE(events.empty()) << state;
      for (const auto& event : events) EXPECT_TRUE(motor.FindOperation(event.operation)) << event.operation;
    }
  }
}

TEST_F(PlayerMovementAnimatorTest, RunningPlaysFootstepsAndASlideShowsUntilItEnds) {
  Build({}, {-15, 0, 0});
  Settle();
  EXPECT_EQ(State(), "Idle");
  HoldRight(0.5f);
  EXPECT_EQ(State(), "Run");
  EXPECT_GE(CuesPlayed("SFX-Walk"), 2) << "two footsteps a pass through the run";
  movement->StopMovement();
  Frames(2);
  EXPECT_EQ(State(), "Idle");

  movement->SlideButton();
  Frames(2);
  EXPECT_EQ(State(), "Slide");
  // The sliding state lasts about a second, so 1.2 s is enough to see it end.
  Seconds(1.2f);
  EXPECT_FALSE(movement->isSliding);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(PlayerMovementAnimatorTest, LandingEndsTheJumpAndTheWallSlide) {
  // A jump held down stays a jump until the landing ends it.
  Build({}, {-10, 0, 0});
  Settle();
  movement->JumpButton();
  Seconds(0.3f);
  EXPECT_TRUE(animator->GetBool("isJumping"));
  UntilLanded();
  EXPECT_FALSE(movement->jump);
  // Landing clears the motor's own flag at once; the animator's copy follows in the next frame
  // update.
  Frames(1);
  EXPECT_FALSE(animator->GetBool("isJumping"));
  EXPECT_TRUE(animator->GetBool("isGrounded"));
  // The second half builds a new stage and character, so the first pair has to go.
  world.Clear();

  // Down a wall to the floor: standing against it is no wall slide.
  Build({}, {kWallFace - 0.35f, 4, 0});
  Seconds(0.3f);
  EXPECT_EQ(State(), "WallSlide");
  // The character is already in the air, so this only waits for the floor.
  UntilLanded();
  Frames(2);
  // The wall is still touched here, which shows that being grounded is what ends the wall slide.
  EXPECT_TRUE(animator->GetBool("isTouchingWall"));
  EXPECT_EQ(State(), "Idle");
}

}  // namespace
}  // namespace movementtest

// The control side of the motor on the small stage: jumps (quota, delay,
// refusals, the air jump), wall climbs and wall jumps, slides and their 8 s
// refill, frozen and dead characters, landings with their cues and dust, and
// how the shipped tuning feels.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/UI/Image.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/PlayerMovementTestFixture.hpp"

namespace movementtest {
namespace {

using game::PlayerMovement;

// Drives the motor through its button methods and checks what comes out: body velocity and
// position, quotas, flags, animation states, sound cues and dust. Most tests build the stage and
// character, let the character land, press a button and run frames, because landing refills the
// jumps and the update carries out requests such as a slide. Ordinary frames last 1/60 s, while
// OneStep runs a frame as long as one physics step, so that the effect of a single push can be
// read from the velocity. Table tests clear the world after each case and build it again.
constexpr float kStep = 0.02f;
// The speed gravity takes off in one step, 9.81 * 0.02 = 0.1962. Tests add it back to a velocity
// read after OneStep to get the push alone.
constexpr float kGravityStep = 9.81f * kStep;

class PlayerMovementTest : public MovementFixture {
 protected:
  // One physics step, then the frame's updates.
  void OneStep() { world.Frame(kStep); }
  // A press may only leave a request behind, so one frame follows to let the update act on it.
  void Tap(const std::function<void()>& press) {
    press();
    Frames(1);
  }
  eng::Object* MakeTracker() {
    eng::Object* tracker = world.CreateObject("AchievementsManager");
    tracker->SetTag("AchievementsManager");
    tracker->AddComponent<game::AchievementsManager>();
    return tracker;
  }
  // An empty scene of this name, so the run timer and the active scene name it.
  void EnterScene(const std::string& name) {
    UseNamedScenes();
    ASSERT_TRUE(world.LoadSceneNow(name));
  }
  // A template with nothing but a name is enough here, because the copies are recognised by their
  // names.
  static eng::AssetRef<eng::Template> Dust(const std::string& name) {
    return std::make_shared<eng::Template>(eng::Json{{"name", name}}, "test");
  }
  int Count(const std::string& objectName) const {
    int n = 0;
    for (const auto& o : world.objects())
      if (o->name() == objectName && !o->IsDestroyPending()) ++n;
    return n;
  }
};

// ---- Jumps ----

TEST_F(PlayerMovementTest, AJumpPressFromTheGround) {
  // One press on the ground under a given condition. The quota, the rise and the cue are expected
  // separately because they do not go together: a frozen character spends a jump without rising,
  // and a dead one rises without a cue.
  struct Case {
    const char* what;
    std::string character;
    int statsJumpQuota;
    std::function<void(PlayerMovementTest&)> before;
    int expectedQuota;
    bool expectRise;
    bool expectCue;
  };
  const std::vector<Case> cases = {
      {"spends one jump", "Character-Kyudo", 2, {}, 1, true, true},
      {"with none left, still jumps and spends nothing", "Character-Kyudo", 0, {}, 0, true, true},
      {"while the jump delay runs: nothing happens, nothing is spent", "Character-Kyudo", 2,
       [](PlayerMovementTest& f) { f.movement->delayJump = 0.1f; }, 2, false, false},
      {"frozen: refused, and the jump is spent all the same", "Character-Kyudo", 2,
       [](PlayerMovementTest& f) { f.status->freezing = true; }, 1, false, false},
      {"Rashidun in both abilities: refused, spent", "Character-Rashidun", 2,
       [](PlayerMovementTest& f) { f.abilities->activeM1 = f.abilities->activeM2 = true; }, 1, false, false},
      {"Shair in both abilities: refused, spent", "Character-Shair", 2,
       [](PlayerMovementTest& f) { f.abilities->activeM1 = f.abilities->activeM2 = true; }, 1, false, false},
      {"Rashidun in one ability jumps", "Character-Rashidun", 2,
       [](PlayerMovementTest& f) { f.abilities->activeM2 = true; }, 1, true, true},
      {"Kyudo in both abilities jumps", "Character-Kyudo", 2,
       [](PlayerMovementTest& f) { f.abilities->activeM1 = f.abilities->activeM2 = true; }, 1, true, true},
      {"dead: the body still takes the force, silently", "Character-Kyudo", 2,
       [](PlayerMovementTest& f) { f.health->isDead = true; }, 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterShape shape;
    shape.name = c.character;
    BuildStage(shape);
    BuildCharacter({-10, 0, 0}, shape);
    // Set before the character settles, because landing copies the stats' quota into the motor.
    stats->jumpQuota = c.statsJumpQuota;
    Settle();
    ASSERT_EQ(movement->jumpQuota, c.statsJumpQuota) << "landing took the stats' quota";
    // Applied after landing, so the condition affects the press and not the fall or the refill
    // before it.
    if (c.before) c.before(*this);
    // Drops the cues of the landing and of earlier cases, so the count below belongs to this
    // press.
    eng::ClearAudioEvents();
    movement->JumpButton();
    OneStep();
    EXPECT_EQ(movement->jumpQuota, c.expectedQuota);
    EXPECT_EQ(Velocity().y > 5, c.expectRise) << "vy " << Velocity().y;
    EXPECT_EQ(CuesPlayed("SFX-Jump"), c.expectCue ? 1 : 0);
    world.Clear();
  }
}

TEST_F(PlayerMovementTest, TheAirJumpStartsFromStillAndPushesHarder) {
  Build({}, {-10, 0, 0});
  MakeTracker();
  Settle();
  movement->JumpButton();
  ASSERT_EQ(movement->jumpQuota, 1);
  OneStep();
  // The step has already taken its share of gravity off the velocity; adding it back gives the
  // push itself, which is the multiplier times 0.02 s.
  const float groundJump = Velocity().y + kGravityStep;
  EXPECT_NEAR(groundJump, controller->variableJumpHeightMultiplier * kStep, 0.05f);
  Seconds(0.3f);
  ASSERT_FALSE(controller->m_Grounded);
  // Gives the body sideways speed, so the reset to zero checked below is visible on both axes.
  body->SetVelocity({3, Velocity().y});

  movement->JumpButton();
  EXPECT_EQ(movement->jumpQuota, 0);
  EXPECT_EQ(Velocity().x, 0) << "the velocity goes to zero first";
  EXPECT_EQ(Velocity().y, 0);
  OneStep();
  // The air jump pushes 1.15 times as hard as the ground jump, and because it starts from zero the
  // fall before it takes nothing away.
  EXPECT_NEAR(Velocity().y + kGravityStep, 1.15f * groundJump, 0.05f);
  EXPECT_EQ(State(), "DoubleJump");

  Seconds(0.3f);
  const float before = Velocity().y;
  movement->JumpButton();
  OneStep();
  EXPECT_EQ(movement->jumpQuota, 0) << "a third press has nothing to spend";
  EXPECT_NEAR(Velocity().y, before - kGravityStep, 0.01f) << "and no push";

  UntilLanded();
  EXPECT_EQ(movement->jumpQuota, 2);
  // Three presses were made, but the one with no jump left does not count.
  EXPECT_EQ(game::AchievementsManager::Find()->achievementsJumpsCounter, 2);
}

TEST_F(PlayerMovementTest, ATapOfJumpRaisesThePlayerAndLandsItBackWithItsJumpsRefilled) {
  Build({}, {-10, 0, 0});
  Settle();
  const float ground = Position().y;
  const int landed = landings;
  std::vector<std::string> states;
  // The highest point is kept over every frame since the fixture was made, so it is set back to
  // the ground before the jump is measured.
  highest = ground;
  movement->JumpButton();
  Frames(1);
  // Letting go after one frame makes this a tap rather than a held jump.
  movement->JumpReset();
  // Notes the state after each frame but only when it differs from the last one noted, which
  // leaves the order of states without repeats.
  Seconds(2.5f, [&] {
    if (states.empty() || states.back() != State()) states.push_back(State());
  });
  EXPECT_GT(highest - ground, 2.5f);
  EXPECT_NEAR(Position().y, ground, 0.02f);
  EXPECT_TRUE(controller->m_Grounded);
  EXPECT_EQ(landings, landed + 1);
  EXPECT_EQ(movement->jumpQuota, 2);
  EXPECT_FALSE(movement->jump);
  EXPECT_EQ(CuesPlayed("SFX-Jump"), 1);
  EXPECT_GE(CuesPlayed("SFX-Landing"), 2) << "the first landing at the start and this one";
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), "Jump");
  EXPECT_NE(std::find(states.begin(), states.end(), "Fall"), states.end());
  EXPECT_EQ(State(), "Idle");
}

TEST_F(PlayerMovementTest, HowTheShippedTuningFeels) {
  // A jump rises about three units; a second press as soon as the jump delay
  // allows takes the character about five up; a slide on the ground runs out
  // after about four.
  Build({}, {-15, 0, 0});
  Settle();
  const float ground = Position().y;
  highest = ground;
  Tap([this] { movement->JumpButton(); });
  movement->JumpReset();
  UntilLanded();
  EXPECT_NEAR(highest - ground, 3, 0.3f);

  Seconds(0.3f);
  // Starts a fresh measurement, so the height belongs to the double jump and not to the single one
  // before it.
  highest = ground;
  Tap([this] { movement->JumpButton(); });
  while (movement->delayJump > 0) Frames(1);
  // The delay has just run out and the character is still in the air, so this press is the air
  // jump, at the earliest moment it is allowed.
  Tap([this] { movement->JumpButton(); });
  UntilLanded();
  EXPECT_NEAR(highest - ground, 5, 0.4f);

  Seconds(0.5f);
  const float x = Position().x;
  Tap([this] { movement->SlideButton(); });
  // Two seconds outlast the slide, so the distance is read after the character has stopped.
  Seconds(2);
  EXPECT_NEAR(Position().x - x, 4, 0.6f);
}

// ---- Wall climbs and wall jumps ----

TEST_F(PlayerMovementTest, HoldingJumpAgainstAWallClimbsThenReleasingSlidesDown) {
  // The capsule is 0.6 wide, so at 0.35 from the wall's face its side is 0.05 away: near enough
  // for the wall check without overlapping the wall.
  Build({}, {kWallFace - 0.35f, 3, 0});
  Frames(6);
  ASSERT_TRUE(controller->isTouchingWall);
  const int quota = movement->jumpQuota;
  movement->JumpButton();
  // With a move speed of 40 this is 4 + 1/60, about 4.017 units a second, set by the press itself
  // before any frame runs.
  EXPECT_NEAR(Velocity().y, kMoveSpeed / 10 + kFrame, 1e-4f) << "moveSpeed / 10 plus the frame time";
  const float startY = Position().y;
  Seconds(0.5f);
  EXPECT_TRUE(controller->isWallClimbing);
  EXPECT_EQ(body->gravityScale(), 0);
  EXPECT_NEAR(Velocity().y, kMoveSpeed / 10 + kFrame, 1e-3f) << "no gravity while climbing";
  // Half a second at that speed is about 2 units, from y 3 to y 5, which stays well below the
  // ledge at the top of the wall.
  EXPECT_NEAR(Position().y - startY, 0.5f * (kMoveSpeed / 10 + kFrame), 0.1f);
  EXPECT_EQ(movement->jumpQuota, quota) << "a climb spends no jump";
  EXPECT_EQ(State(), "WallClimb");

  movement->JumpReset();
  EXPECT_FALSE(controller->isWallClimbing);
  Seconds(1);
  EXPECT_EQ(body->gravityScale(), 1);
  EXPECT_TRUE(controller->isWallSliding);
  // The fall is held to the wall slide speed, but the body may be read just after a step has added
  // gravity, so one step's worth is allowed on top.
  EXPECT_GE(Velocity().y, -(controller->wallSlideSpeed + kGravityStep + 1e-3f));
  EXPECT_EQ(State(), "WallSlide");
}

TEST_F(PlayerMovementTest, ASlideWhileWallSlidingIsAWallJump) {
  Build({}, {kWallFace - 0.35f, 6, 0});
  Seconds(0.6f);  // slides are held back for the first half second
  ASSERT_TRUE(controller->isWallSliding);
  const float x = Position().x;
  movement->SlideButton();
  Frames(1);
  EXPECT_EQ(movement->slideCounter, 1) << "it still uses a slide";
  EXPECT_FALSE(controller->m_FacingRight) << "it turns away from the wall";
  // The character is moved 0.15 units off the wall, so that it comes free of the wall check
  // instead of catching the same wall again.
  EXPECT_NEAR(Position().x, x - 0.15f, 0.02f);
  EXPECT_EQ(Velocity().x, 0);
  EXPECT_EQ(Velocity().y, 0);
  EXPECT_EQ(State(), "DoubleJump");
  // The velocity was zero above because the push acts only in a physics step. This step shows it,
  // with the same 1.15 factor as the air jump.
  OneStep();
  EXPECT_NEAR(Velocity().y + kGravityStep, 1.15f * controller->variableJumpHeightMultiplier * kStep, 0.05f);
  Frames(3);
  EXPECT_FALSE(controller->isTouchingWall);
}

TEST_F(PlayerMovementTest, AWallJumpLeavesTheWallEvenWhenTheWalkTurnedAwayInTheSameFrame) {
  Build({}, {kWallFace - 0.35f, 6, 0});
  Seconds(0.6f);
  ASSERT_TRUE(controller->isWallSliding);
  const float x = Position().x;
  controller->Flip();  // the away direction pressed with Slide turns the character first
  movement->SlideButton();
  Frames(1);
  // A wall jump that simply turned the character round would face it back to the wall after the
  // Flip above; it has to end up facing away in either case.
  EXPECT_FALSE(controller->m_FacingRight);
  EXPECT_NEAR(Position().x, x - 0.15f, 0.02f);
  EXPECT_EQ(State(), "DoubleJump");
}

TEST_F(PlayerMovementTest, AJumpPressAgainstAWallOnTheGroundHopsInsteadOfJumping) {
  Build({}, {kWallFace - 0.35f, 0, 0});
  Settle();
  ASSERT_TRUE(controller->isTouchingWall);
  movement->JumpButton();
  // Touching the wall takes precedence over standing on the ground: the press starts a climb, so
  // both jumps remain.
  EXPECT_EQ(movement->jumpQuota, 2);
  EXPECT_FALSE(movement->jump) << "no jump: a climb";
  Seconds(0.1f);
  EXPECT_FALSE(controller->isWallClimbing) << "standing on the ground ends the climb at once";
}

// ---- Slides ----

TEST_F(PlayerMovementTest, SlidesComeFromAQuotaThatRefillsAtTheEndOfTheRunningCycle) {
  // The motor is given no pointer to the bar, so the bar has to carry the name the game uses for
  // it.
  eng::Object* barObject = world.CreateObject(std::string(game::names::kSlideLoadbar));
  auto* bar = barObject->AddComponent<eng::ui::Image>();
  Build({}, {-18, 0, 0});
  Settle();
  // The refill is counted from here and not from the first slide, so a slide used late in the
  // cycle comes back sooner.
  const double cycleStart = movement->lastSlideCheckTime;
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1) << "full while no slide is used";

  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(movement->slideCounter, 1);
  EXPECT_TRUE(movement->isSliding);
  // On the ground a slide runs at 0.45 of the move speed, 18 units a second for 40.
  EXPECT_NEAR(Velocity().x, 0.45f * kMoveSpeed, 1e-3f);
  EXPECT_EQ(CuesPlayed("SFX-Dash"), 1);
  Seconds(0.5f);
  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(movement->slideCounter, 1) << "a second slide inside the cooldown is dropped";
  // The dropped request is also cleared; if it stayed pending, it would start a slide by itself
  // once the cooldown ended.
  EXPECT_FALSE(movement->slideButton);

  Seconds(0.7f);
  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(movement->slideCounter, 2) << "1.2 s after the first";
  Seconds(1.5f);
  EXPECT_FALSE(movement->isSliding) << "the sliding state lasts about a second";
  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(movement->slideCounter, 2) << "the quota is used up";
  EXPECT_FALSE(movement->slideButton);
  const double now = world.time().time;
  // With both slides used the bar shows time and not slides left: 4 s into the cycle it would read
  // 0.5.
  EXPECT_NEAR(bar->fillAmount(), (now - cycleStart) / 8, 0.01f) << "the bar shows the cycle's progress";

  while (world.time().time < cycleStart + 7.9) Frames(1);
  // Looking 0.1 s before and after the 8 s mark pins the moment of the refill, with room for the
  // length of a frame.
  EXPECT_EQ(movement->slideCounter, 2);
  while (world.time().time < cycleStart + 8.1) Frames(1);
  EXPECT_EQ(movement->slideCounter, 0) << "both come back together when the cycle ends";
  EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(movement->slideCounter, 1);
}

TEST_F(PlayerMovementTest, ASlideInTheAirRunsTwiceAsFast) {
  struct Case {
    const char* what;
    bool airborne;
    bool facingRight;
    float expectedVx;
  };
  const std::vector<Case> cases = {
      {"on the ground, facing right", false, true, 0.45f * kMoveSpeed},
      {"on the ground, facing left", false, false, -0.45f * kMoveSpeed},
      {"in the air, facing right", true, true, 0.9f * kMoveSpeed},
      {"in the air, facing left", true, false, -0.9f * kMoveSpeed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each character starts near the end of the floor it faces away from, so the slide has room
    // before the wall. A start at y 8 falls less than 2 units in the 0.6 s wait and is still in
    // the air.
    Build({}, {c.facingRight ? -18.0f : 18.0f, c.airborne ? 8.0f : 0.0f, 0});
    if (!c.facingRight) controller->Flip();
    Seconds(0.6f);  // past the slide cooldown every character starts with
    ASSERT_EQ(controller->m_Grounded, !c.airborne);
    Tap([this] { movement->SlideButton(); });
    EXPECT_NEAR(Velocity().x, c.expectedVx, 1e-3f);
    EXPECT_EQ(Velocity().y, 0) << "the slide flattens the path";
    world.Clear();
  }
}

TEST_F(PlayerMovementTest, RashidunAndShairHoldASlideBackUntilTheirAbilityEnds) {
  struct Case {
    std::string character;
    bool waits;
  };
  for (const Case& c :
       std::vector<Case>{{"Character-Shair", true}, {"Character-Rashidun", true}, {"Character-Kyudo", false}}) {
    SCOPED_TRACE(c.character);
    CharacterShape shape;
    shape.name = c.character;
    BuildStage(shape);
    BuildCharacter({-10, 0, 0}, shape);
    Settle();
    abilities->activeM1 = true;
    Tap([this] { movement->SlideButton(); });
    Frames(5);
    // For the two that wait, the counter stays at 0 and the request stays set; Kyudo has spent its
    // slide by now.
    EXPECT_EQ(movement->slideCounter, c.waits ? 0 : 1);
    EXPECT_EQ(movement->slideButton, c.waits) << "the request stays pending";
    abilities->activeM1 = false;
    Frames(1);
    // The held slide goes on the first frame after the ability ends. Kyudo's count staying at 1
    // shows that no second slide was started.
    EXPECT_EQ(movement->slideCounter, 1);
    EXPECT_FALSE(movement->slideButton);
    world.Clear();
  }
}

TEST_F(PlayerMovementTest, WithTheAnkleWeightASlideBoostsTheAttackForItsDuration) {
  Build({}, {-10, 0, 0});
  // The fixture builds no attack, so it is added here and handed to the stats, with the same 10 to
  // 15 range on both sides for the boost to start from.
  auto* attack = player->AddComponent<game::PlayerAttack>();
  stats->playerAttack = attack;
  stats->minDamage = 10;
  stats->maxDamage = 15;
  attack->SetupDamage(10, 15);
  stats->ankleWeight = true;
  Settle();
  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(attack->minRangeDamage, 10 + stats->damageBoostAW);
  EXPECT_EQ(attack->maxRangeDamage, 15 + stats->damageBoostAW);
  EXPECT_TRUE(status->damageBoosted);
  // Waits 0.2 s past the boost's duration, after which the original range has to be back exactly.
  Seconds(static_cast<float>(stats->damageBoostDurAW) + 0.2f);
  EXPECT_FALSE(status->damageBoosted);
  EXPECT_EQ(attack->minRangeDamage, 10);
  EXPECT_EQ(attack->maxRangeDamage, 15);
}

// ---- Blocking states ----

TEST_F(PlayerMovementTest, WhileFrozenTheControlsDoNothingAndTheAnimationStandsStill) {
  Build({}, {-10, 0, 0});
  Settle();
  // The duration is far longer than the checks take, so the thaw comes only when the test sets it
  // to zero.
  status->SetupFreezingEffect(60);
  Frames(1);
  EXPECT_EQ(animator->speed, 0);
  HoldRight(0.3f);
  EXPECT_NEAR(Velocity().x, 0, 1e-3f);
  EXPECT_EQ(movement->horizontalMove, 0);
  Tap([this] { movement->JumpButton(); });
  EXPECT_FALSE(movement->jump);
  EXPECT_NEAR(Velocity().y, 0, 0.05f);
  Tap([this] { movement->SlideButton(); });
  EXPECT_EQ(movement->slideCounter, 0) << "the frame update stops before the slide";

  status->freezeDuration = 0;  // thaws on the next frame
  Frames(1);
  EXPECT_EQ(animator->speed, 1);
  EXPECT_EQ(movement->slideCounter, 1) << "the pending slide goes once the thaw lets the update run";
  // Lets the slide that was pending finish first, so the speed measured next comes from walking.
  Seconds(1.5f);
  HoldRight(0.3f);
  EXPECT_GT(Velocity().x, 3);
}

TEST_F(PlayerMovementTest, DeathStopsMovementAndPlaysTheDeathAnimationOnceGrounded) {
  Build({}, {-10, 3, 0});
  Frames(2);
  health->isDead = true;
  Frames(5);
  // Seven frames after starting at y 3 the character is still falling, which separates being dead
  // from having played the death.
  EXPECT_FALSE(controller->m_Grounded);
  EXPECT_FALSE(health->wasDead) << "not before the body is down";
  // The wall check and the ledge trigger go off as soon as the character is dead, while it is
  // still in the air.
  EXPECT_FALSE(wallCheck->activeSelf());
  EXPECT_FALSE(ledgeCollider->object().activeSelf());
  UntilLanded();
  Frames(2);
  EXPECT_TRUE(health->wasDead);
  EXPECT_EQ(State(), "Death");
  EXPECT_TRUE(animator->GetBool("isGrounded"));

  // Both flags have to be cleared: one says the character is dead, the other that its death on the
  // ground has been dealt with.
  health->isDead = false;
  health->wasDead = false;
  Frames(1);
  EXPECT_TRUE(wallCheck->activeSelf()) << "revived: the checks come back";
  EXPECT_TRUE(ledgeCollider->object().activeSelf());
}

// ---- Landing ----

TEST(PlayerMovementGroundDust, ChosenByScene) {
  using Dust = PlayerMovement::GroundDust;
  struct Case {
    const char* active;
    const char* timer;
    Dust expected;
  };
  // The choice goes by scene name, and a scene that fits none of the groups gets no dust. The last
  // case also covers an empty timer name.
  const std::vector<Case> cases = {
      {"PreparationScene", "PreparationScene", Dust::Sand},
      {"Stage2-1", "Stage2-1", Dust::Sand},
      {"Stage2-3", "Stage2-3", Dust::Sand},
      {"Stage1-1", "Stage1-1", Dust::Ground},
      {"Stage1-3", "Stage1-3", Dust::Ground},
      {"Stage-Blue Portal First", "Stage-Blue Portal First", Dust::Ground},
      {"Stage-Blue Portal", "Stage-Blue Portal", Dust::Ground},
      {"Stage3-2", "Stage3-2", Dust::Snow},
      {"Stage-Village-Jungle", "Stage-Village-Jungle", Dust::None},
      {"Stage-Desert-1", "Stage-Desert-1", Dust::None},
      {"MainMenu", "", Dust::None},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayerMovement::GroundDustFor(c.active, c.timer), c.expected) << c.active;
}

TEST_F(PlayerMovementTest, LandingLeavesFourCopiesOfTheScenesDust) {
  for (auto [scene, dust] : std::vector<std::pair<std::string, std::string>>{
           {"Stage1-2", "Dust-Ground"}, {"Stage2-2", "Dust-Sand"}, {"Stage3-1", "Dust-Snow"}, {"Stage-Snow-1", ""}}) {
    SCOPED_TRACE(scene);
    // The scene is entered before the timer and the character are made, because the dust is chosen
    // by scene name when the character lands.
    EnterScene(scene);
    eng::Object* gameController = world.CreateObject("GameManager");
    gameController->SetTag("GameController");
    gameController->AddComponent<game::Timer>();
    Build({}, {-10, 2, 0});
    // All three kinds are set in every scene, so a wrong choice shows up as a wrong name below and
    // not as missing dust.
    movement->groundParticles = Dust("Dust-Ground");
    movement->sandParticles = Dust("Dust-Sand");
    movement->snowParticles = Dust("Dust-Snow");
    UntilLanded();
    int copies = 0;
    for (const auto& o : world.objects()) {
      if (o->name().find("Dust-") != 0) continue;
      ++copies;
      EXPECT_EQ(o->name(), dust + "(Clone)");
      // The copies appear about 0.3 units below the character's position, with some tolerance for
      // where the body comes to rest.
      EXPECT_NEAR(o->transform().position().y, Position().y - 0.3f, 0.15f);
    }
    EXPECT_EQ(copies, dust.empty() ? 0 : 4);
    world.Clear();
  }
}

// ---- Stats ----

TEST_F(PlayerMovementTest, BoostsNeverStackAndUnboostRestores) {
  Build({}, {-10, 0, 0});
  Settle();
  ASSERT_EQ(movement->moveSpeed, kMoveSpeed);
  movement->BoostMovement(5);
  // The second boost must change nothing: 40 + 5 gives 45, not 50, and a single unboost brings
  // back 40.
  movement->BoostMovement(5);
  EXPECT_EQ(movement->moveSpeed, kMoveSpeed + 5);
  movement->UnboostMovement();
  EXPECT_EQ(movement->moveSpeed, kMoveSpeed);
  movement->moveSpeed = 0;
  Frames(1);
  EXPECT_EQ(movement->moveSpeed, kMoveSpeed) << "a move speed at zero comes back from the stats";
  stats->jumpQuota = 4;
  // Takes the new quota from the stats at once, without waiting for the next landing.
  movement->GettingNewJumpValue();
  EXPECT_EQ(movement->jumpQuota, 4);
}

}  // namespace
}  // namespace movementtest

// The catapult: what sets it off, its reload (also one that lands exactly on
// 0), the player's launch (a jump spent, the velocity replaced by the sling),
// Rashidun riding an ability over it, and the catapult template with its
// launch animation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/CatapultTrampoline.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerBodyCollider.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::CatapultTrampoline;

// Far outside the trigger, so that a later move onto the catapult is a fresh contact.
constexpr eng::Vec3 kAway{-20, 0, 0};
// The trigger is 0.6 high and reaches 0.3 above its centre, so a body centred at 0.2 overlaps it.
constexpr eng::Vec3 kOnTheCatapult{0, 0.2f, 0};

// One physics step per frame.
class CatapultTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = 0.02f;
    UsePhysics();

    eng::Object* catapultObject = world.CreateObject("Catapult");
    // Inactive until the trigger and the reload values are in place, so the catapult starts with
    // its full setup.
    catapultObject->SetActive(false);
    catapultObject->SetTag("Trampoline");
    auto* trigger = catapultObject->AddComponent<eng::BoxCollider2D>();
    trigger->SetSize({1.2f, 0.6f});
    trigger->SetIsTrigger(true);
    catapult = catapultObject->AddComponent<CatapultTrampoline>();
    catapult->initDelaySling = 1;
    // Over one 0.02 s step on a body of mass 1 this force gives a speed of 10, the number the
    // launch tests look for.
    catapult->slingPower = 500;
    catapultObject->SetActive(true);
  }

  // A character standing still in the air away from the catapult: its body
  // child carries the player's side of the launch.
  void MakePlayer(const std::string& name, int jumps = 2) {
    // Each call builds a new character and points the fixture's members at it, so a test may
    // destroy one player and make another.
    player = world.CreateObject(name);
    player->SetActive(false);
    player->SetTag("Player");
    player->transform().SetPosition(kAway);
    body = player->AddComponent<eng::Rigidbody2D>();
    // Without gravity a velocity changes only through the sling, so the tests can compare it with
    // exact numbers.
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    movement = player->AddComponent<game::PlayerMovement>();
    movement->jumpQuota = jumps;
    auto* controller = player->AddComponent<game::CharacterController2D>();
    controller->rigidbody = body;
    // The launch is measured alone: the motor's own gravity and air drag stay out of it.
    controller->SetEnabled(false);
    abilities = player->AddComponent<game::PlayerAbilities>();
    eng::Object* bodyPart = world.CreateObject("Body", player);
    // The collider sits on this child while the rigidbody is on the parent, so the catapult meets
    // the tag PlayerBody and not Player.
    bodyPart->SetTag("PlayerBody");
    bodyPart->AddComponent<eng::CapsuleCollider2D>()->SetSize({0.5f, 1});
    bodyCollider = bodyPart->AddComponent<game::PlayerBodyCollider>();
    // The launch reaches the jump count through this link.
    bodyCollider->playerMovement = movement;
    player->SetActive(true);
  }
  // Something else the catapult may or may not sling: a small kinematic box.
  eng::Object* MakeVisitor(const std::string& tag) {
    eng::Object* visitor = world.CreateObject("Visitor");
    visitor->SetTag(tag);
    visitor->transform().SetPosition(kAway);
    visitor->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    visitor->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    return visitor;
  }
  // Places the player on the catapult with a velocity of its own and runs the frame it lands in.
  void PlayerOntoCatapult() {
    // Moved and given its velocity between frames, the player is met by the physics step of the
    // next frame. The velocity (3, -4) is unlike anything the sling produces, so a reading tells
    // whether it was replaced or left alone.
    player->transform().SetPosition(kOnTheCatapult);
    body->SetVelocity({3, -4});
    world.Frame(0.02f);
  }
  void PlayerAway() {
    player->transform().SetPosition(kAway);
    body->SetVelocity({0, 0});
    // This frame lets the physics see the player gone; without it, putting the player back would
    // be no new contact.
    world.Frame(0.02f);
  }

  CatapultTrampoline* catapult = nullptr;
  eng::Object* player = nullptr;
  eng::Rigidbody2D* body = nullptr;
  game::PlayerMovement* movement = nullptr;
  game::PlayerAbilities* abilities = nullptr;
  game::PlayerBodyCollider* bodyCollider = nullptr;
};

TEST_F(CatapultTest, ThePlayersBodyAndEnemiesSetItOffAndNothingElseDoes) {
  struct Case {
    std::string tag;
    bool fires;
  };
  const std::vector<Case> cases = {
      {"PlayerBody", true}, {"Enemies", true}, {"Player", false}, {"EnemiesBody", false}, {"Untagged", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    // A countdown at 0 re-arms in the next frame update, so each row begins with a ready catapult
    // whatever the row before it did.
    catapult->delaySling = 0;
    world.Frame(0.02f);
    ASSERT_TRUE(catapult->readyToSling);
    eng::Object* visitor = MakeVisitor(c.tag);
    // The visitor spends one frame away from the catapult, so the move that follows is an entry
    // into the trigger.
    world.Frame(0.02f);
    visitor->transform().SetPosition(kOnTheCatapult);
    world.Frame(0.02f);
    EXPECT_EQ(!catapult->readyToSling, c.fires);
    // The contact sets the countdown to 1 and the update of the same frame already takes off 0.02,
    // leaving 0.98. A visitor that does not fire it leaves the countdown at 0.
    EXPECT_FLOAT_EQ(catapult->delaySling, c.fires ? 1 - 0.02f : 0);
    world.Destroy(visitor);
    world.Frame(0.02f);
  }
}

TEST_F(CatapultTest, ItReArmsOnceTheReloadIsDoneAlsoWhenTheCountdownLandsExactlyOnZero) {
  struct Case {
    float reload;
    float frame;
    int framesUnarmed;  // frame updates after the contact's own that still find it unarmed
  };
  // Re-arming takes one update more than reaching zero. With a reload of 0.5 and frames of 0.25,
  // the contact's own update leaves 0.25, the next leaves 0 and still finds it unarmed, and the
  // one after re-arms it. Quarters are exact in binary, so the countdown really lands on 0.
  const std::vector<Case> cases = {
      {0.5f, 0.25f, 1},   // 0.5 -> 0.25 -> 0: exactly 0 re-arms
      {1.0f, 0.25f, 3},   // 1 -> 0.75 -> 0.5 -> 0.25 -> 0
      {1.0f, 0.3f, 3},    // 1 -> 0.7 -> 0.4 -> 0.1 -> below 0
      {0.0f, 0.25f, -1},  // no reload: armed again in the contact's own frame
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "reload " << c.reload << " frames of " << c.frame);
    // The new reload time is read when the catapult next fires; the countdown is cleared apart
    // from it so that the catapult is armed first.
    catapult->initDelaySling = c.reload;
    catapult->delaySling = 0;
    world.Frame(c.frame);
    eng::Object* visitor = MakeVisitor("Enemies");
    world.Frame(c.frame);
    visitor->transform().SetPosition(kOnTheCatapult);
    world.Frame(c.frame);  // the contact, then its frame update
    // A reload of 0 is already used up when the contact's own update looks at it, so the unarmed
    // state is never visible between frames.
    if (c.framesUnarmed < 0) {
      EXPECT_TRUE(catapult->readyToSling);
    } else {
      EXPECT_FALSE(catapult->readyToSling);
      for (int i = 0; i < c.framesUnarmed; ++i) {
        world.Frame(c.frame);
        EXPECT_FALSE(catapult->readyToSling) << "frame " << i + 1 << " of the reload";
      }
      world.Frame(c.frame);
      EXPECT_TRUE(catapult->readyToSling) << "re-armed";
      // Frames of 0.3 carry the countdown from 0.1 to -0.2; re-arming puts it back to 0, so no
      // remainder is left over.
      EXPECT_FLOAT_EQ(catapult->delaySling, 0);
    }
    world.Destroy(visitor);
    world.Frame(c.frame);
  }
}

TEST_F(CatapultTest, ALaunchSpendsAJumpAndReplacesTheVelocityWithTheSlingAndAReloadingCatapultDoesNothing) {
  MakePlayer("Character-Kyudo");
  world.Frame(0.02f);
  PlayerOntoCatapult();
  EXPECT_EQ(movement->jumpQuota, 1);
  EXPECT_FALSE(catapult->readyToSling);
  world.Frame(0.02f);  // the sling pushes through the next physics step
  EXPECT_NEAR(body->velocity().x, 0, 1e-4) << "the velocity was zeroed first";
  // 500 * 0.02 / 1 = 10. Had the fall of -4 been kept, y would read 6.
  EXPECT_NEAR(body->velocity().y, 500 * 0.02f, 1e-3) << "force x step / mass";

  // Off and back on while it reloads: nothing.
  PlayerAway();
  // Only about 0.08 s of the 1 s reload has passed, so the player keeps its jump and the velocity
  // it came with.
  PlayerOntoCatapult();
  EXPECT_EQ(movement->jumpQuota, 1);
  EXPECT_NEAR(body->velocity().x, 3, 1e-3);
  EXPECT_NEAR(body->velocity().y, -4, 1e-3);

  // Reloaded, it slings again.
  PlayerAway();
  // 55 frames are 1.1 s, enough for the 1 s reload and the extra update that re-arms.
  RunFrames(55);
  ASSERT_TRUE(catapult->readyToSling);
  PlayerOntoCatapult();
  EXPECT_EQ(movement->jumpQuota, 0);
  world.Frame(0.02f);
  EXPECT_NEAR(body->velocity().y, 10, 1e-3);
}

// The object's name picks out the character, and either ability flag alone is enough to pass over.
// Shair with both flags set is still launched, which shows that the flags do nothing without the
// name.
TEST_F(CatapultTest, RashidunMidAbilityPassesOverAReadyCatapultWhichStillFiresAndReloads) {
  struct Case {
    std::string character;
    bool activeM1, activeM2;
    bool launched;
  };
  const std::vector<Case> cases = {
      {"Character-Rashidun", false, false, true}, {"Character-Rashidun", true, false, false},
      {"Character-Rashidun", false, true, false}, {"Character-Rashidun", true, true, false},
      {"Character-Shair", true, true, true},  // the exception is Rashidun's alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.character << " M1 " << c.activeM1 << " M2 " << c.activeM2);
    catapult->delaySling = 0;
    // A new player for each row brings back the jump count of 2 and drops the velocity left by the
    // last launch.
    MakePlayer(c.character);
    abilities->activeM1 = c.activeM1;
    abilities->activeM2 = c.activeM2;
    world.Frame(0.02f);
    ASSERT_TRUE(catapult->readyToSling);
    PlayerOntoCatapult();
    EXPECT_FALSE(catapult->readyToSling) << "the catapult fires either way";
    EXPECT_EQ(movement->jumpQuota, c.launched ? 1 : 2);
    world.Frame(0.02f);
    // A launched player has the sling's 10. One that passes over keeps its own -4, since neither
    // gravity nor the sling acts on it.
    EXPECT_NEAR(body->velocity().y, c.launched ? 10.0f : -4.0f, 1e-3);
    world.Destroy(player);
    world.Frame(0.02f);
  }
}

using CatapultContent = gametest::GameWorldFixture;

TEST_F(CatapultContent, TheTemplateSlingsFromItsTriggerAndPlaysItsLaunchWithTheCatapultSound) {
  UseShippedScenes();
  UsePhysics();
  UseAnimation();
  frameSeconds = 0.02f;

  std::string error;
  auto tmpl = eng::Assets().Load<eng::Template>("Templates/Gadgets/Catapult.template.json", error);
  ASSERT_TRUE(tmpl) << error;
  eng::Object* catapultObject = world.Instantiate(*tmpl, {0, 0, 0});
  ASSERT_TRUE(catapultObject);
  EXPECT_EQ(catapultObject->tag(), "Trampoline");
  auto* catapult = catapultObject->GetComponent<CatapultTrampoline>();
  ASSERT_TRUE(catapult);
  // Ready before any frame has run, so the first contact can fire it without a wait.
  EXPECT_TRUE(catapult->readyToSling);
  EXPECT_GT(catapult->initDelaySling, 0);
  EXPECT_GT(catapult->slingPower, 0);
  ASSERT_TRUE(catapult->anim);
  auto* trigger = catapultObject->GetComponent<eng::BoxCollider2D>();
  ASSERT_TRUE(trigger);
  EXPECT_TRUE(trigger->isTrigger());

  eng::Object* enemy = world.CreateObject("Goblin");
  enemy->SetTag("Enemies");
  // The box is 0.5 high and its lower edge is at 0.65, so the shipped trigger has to reach at
  // least about that high for this contact to happen.
  enemy->transform().SetPosition({0, 0.9f, 0});
  enemy->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  enemy->AddComponent<eng::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  // One frame has to be enough for the contact, the firing and the change of the animator's state.
  world.Frame(0.02f);
  EXPECT_FALSE(catapult->readyToSling);
  EXPECT_EQ(catapult->anim->GetCurrentAnimatorStateInfo().name, "Launch");
  // The operation is called by name here, and the result tells whether something on the object
  // answers to it.
  EXPECT_TRUE(catapultObject->CallOperation("AudioCatapult")) << "the launch's event has its receiver";
  // 100 frames are 2 s, the time the launch has to play through and return to its waiting state.
  RunFrames(100);
  EXPECT_EQ(catapult->anim->GetCurrentAnimatorStateInfo().name, "Ready") << "the animation came back round";
  // The streamed message is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(eng::LoggedErrors().empty()) << eng::LoggedErrors().front();
}

}  // namespace

// The player presence trigger: a player of two parts (the character and its
// body), one part leaving while the other stays, the whole player leaving,
// other objects, and an owner that switches the trigger off.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::CollidePlayerChecker;

// One physics step per frame.
class CollidePlayerCheckerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = 0.02f;
    UsePhysics();

    eng::Object* zone = world.CreateObject("Altar Zone");
    trigger = zone->AddComponent<eng::BoxCollider2D>();
    // Centred on the origin, the zone reaches 2 units to each side, so x = 0.5 is inside and x =
    // 10 is well outside.
    trigger->SetSize({4, 4});
    trigger->SetIsTrigger(true);
    checker = zone->AddComponent<CollidePlayerChecker>();

    // The character (tagged "Player") with its own collider, and its body
    // child (tagged "PlayerBody"), both inside the zone.
    player = world.CreateObject("Character-Falchion");
    player->SetTag("Player");
    auto* body = player->AddComponent<eng::Rigidbody2D>();
    // Without this the player would fall during the frames the tests run and could leave the zone
    // by itself.
    body->SetGravityScale(0);
    characterCollider = player->AddComponent<eng::BoxCollider2D>();
    characterCollider->SetSize({0.6f, 1.2f});
    eng::Object* bodyPart = world.CreateObject("Body", player);
    bodyPart->SetTag("PlayerBody");
    // A second collider beside the character's own, so either part can be switched off while the
    // other stays in the zone.
    bodyCollider = bodyPart->AddComponent<eng::CapsuleCollider2D>();
    bodyCollider->SetSize({0.5f, 1});
    bodyCollider->SetIsTrigger(true);
  }
  eng::BoxCollider2D* trigger = nullptr;
  CollidePlayerChecker* checker = nullptr;
  eng::Object* player = nullptr;
  eng::BoxCollider2D* characterCollider = nullptr;
  eng::CapsuleCollider2D* bodyCollider = nullptr;
};

TEST_F(CollidePlayerCheckerTest, OnePartLeavingDropsTheFlagUntilThePartStillInsideEntersAgain) {
  struct Case {
    std::string what;
    std::function<eng::Collider2D*()> leaving;
  };
  const std::vector<Case> cases = {
      {"the body leaves", [&] { return static_cast<eng::Collider2D*>(bodyCollider); }},
      {"the character leaves", [&] { return static_cast<eng::Collider2D*>(characterCollider); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before left one part switched off. Both must be inside again, or the next exit
    // would be that of the whole player.
    characterCollider->SetEnabled(true);
    bodyCollider->SetEnabled(true);
    RunFrames(3);
    ASSERT_TRUE(checker->collidePlayer);

    // Switching a collider off reports its exit within this call, so the flag is checked before a
    // frame runs. The checker answers by turning its trigger off and on, which makes the remaining
    // part enter again in the next step.
    c.leaving()->SetEnabled(false);
    EXPECT_FALSE(checker->collidePlayer) << "the exit drops the flag at once";
    EXPECT_TRUE(trigger->enabled()) << "the trigger was switched off and on again";
    RunFrames(1);
    EXPECT_TRUE(checker->collidePlayer) << "the part still inside entered afresh";
    // Ten more frames show that the flag settles and that the restart of the trigger does not
    // repeat itself.
    RunFrames(10);
    EXPECT_TRUE(checker->collidePlayer);
  }
}

TEST_F(CollidePlayerCheckerTest, ThePlayerLeavingWhollyClearsTheFlagAndComingBackSetsIt) {
  RunFrames(2);
  ASSERT_TRUE(checker->collidePlayer);
  player->transform().SetPosition({10, 0, 0});
  // A move is noticed by the physics step, not by SetPosition, so a frame has to run before the
  // exit can be seen.
  RunFrames(1);
  EXPECT_FALSE(checker->collidePlayer);
  RunFrames(10);
  EXPECT_FALSE(checker->collidePlayer) << "no part is left inside to enter again";

  player->transform().SetPosition({0.5f, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(checker->collidePlayer);
}

TEST_F(CollidePlayerCheckerTest, OtherObjectsDoNotCountAndATriggerItsOwnerSwitchesOffStaysOff) {
  // Takes the player out first, since it starts inside the zone and would set the flag itself.
  player->transform().SetPosition({10, 0, 0});
  eng::Object* enemy = world.CreateObject("Goblin");
  enemy->SetTag("Enemies");
  enemy->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  enemy->AddComponent<eng::BoxCollider2D>();
  RunFrames(2);
  EXPECT_FALSE(checker->collidePlayer);
  enemy->transform().SetPosition({-10, 0, 0});
  RunFrames(2);
  EXPECT_FALSE(checker->collidePlayer);

  player->transform().SetPosition({0, 0, 0});
  RunFrames(2);
  ASSERT_TRUE(checker->collidePlayer);
  // This also makes the player's parts exit, as when one part leaves. The checker must tell the
  // two apart, or its off-and-on restart would undo the owner's choice.
  trigger->SetEnabled(false);
  EXPECT_FALSE(checker->collidePlayer);
  EXPECT_FALSE(trigger->enabled()) << "the exits of a switch-off do not switch it back on";
  RunFrames(3);
  EXPECT_FALSE(checker->collidePlayer);
}

}  // namespace

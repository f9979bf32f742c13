// Teleporters: a put-back one moves the player at once, at any speed and
// with no fade, and returns the pick-ups that fall into its pit; a leaving one
// starts the black-screen fade 0.1 s after the contact and has the crystal
// portal load the next stage 1 s after it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Crystal/CrystalPieces.hpp"
#include "Scripts/Teleporter.hpp"
#include "Tests/Game/GameWorldFixture.hpp"
#include "Tests/Game/SceneFlowTestSupport.hpp"

namespace {

using game::Teleporter;
using sceneflowtest::CrystalPortalProbe;
using sceneflowtest::PauseMenuProbe;
using sceneflowtest::RunUntil;

class TeleporterTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    sceneflowtest::RegisterProbes();
    UsePhysics();
    pauseMenu = world.CreateObject("CanvasManager")->AddComponent<PauseMenuProbe>();
    portal = world.CreateObject("Crystal-Portal")->AddComponent<CrystalPortalProbe>();
    returnPoint = world.CreateObject("ReturnPoint");
    returnPoint->transform().SetPosition({-3, 4, 0});
  }
  // A trigger strip whose top is y = -5.
  Teleporter* AddTeleporter(bool leaving) {
    eng::Object* zone = world.CreateObject("Teleporter");
    zone->transform().SetPosition({0, -5.5f, 0});
    auto* box = zone->AddComponent<eng::BoxCollider2D>();
    box->SetSize({20, 1});
    box->SetIsTrigger(true);
    auto* teleporter = zone->AddComponent<Teleporter>();
    teleporter->teleportingToNextScene = leaving;
    teleporter->spawnPoint = returnPoint;
    return teleporter;
  }

  eng::Object* AddFaller(const std::string& tag, float speed) {
    eng::Object* faller = world.CreateObject("Faller");
    faller->SetTag(tag);
    faller->transform().SetPosition({0, -3, 0});
    auto* body = faller->AddComponent<eng::Rigidbody2D>();
    body->SetFreezeRotation(true);
    auto* capsule = faller->AddComponent<eng::CapsuleCollider2D>();
    capsule->SetSize({0.6f, 1.6f});
    capsule->SetOffset({0, 0.8f});
    body->SetVelocity({0, -speed});
    return faller;
  }

  PauseMenuProbe* pauseMenu = nullptr;
  CrystalPortalProbe* portal = nullptr;
  eng::Object* returnPoint = nullptr;
};

TEST_F(TeleporterTest, PutBackMovesThePlayerAtOnceAtAnySpeedWithoutAFade) {
  AddTeleporter(/*leaving=*/false);
  eng::Object* slow = AddFaller("Player", 1);
  eng::Object* fast = AddFaller("Player", 25);
  slow->transform().SetPosition({-6, -3, 0});
  fast->transform().SetPosition({6, -3, 0});
  // Each is caught the first step it reaches the strip: note where it is on the frame it is put back.
  std::map<eng::Object*, eng::Vec3> caughtAt;
  for (int frame = 0; frame < 120 && caughtAt.size() < 2; ++frame) {
    world.Frame(1.0f / 60);
    for (eng::Object* player : {slow, fast}) {
      EXPECT_GT(player->transform().position().y, -6.5f) << "fell through the strip";
      if (player->transform().position().x == -3 && !caughtAt.count(player))
        caughtAt[player] = player->transform().position();
    }
  }
  ASSERT_EQ(caughtAt.size(), 2u);
  for (auto [player, at] : caughtAt) EXPECT_NEAR(at.y, 4, 0.5);  // at the point, less one step's fall
  EXPECT_TRUE(pauseMenu->calls.empty());
  EXPECT_TRUE(portal->loads.empty());
}

// A drop that rolls into a pit, or an enemy knocked in, comes back to the
// pit's edge, at rest, as the player does; anything else falls on, and so does
// anything that falls through a leaving teleporter (the stage is ending).
TEST_F(TeleporterTest, PutBackReturnsPickUpsAndEnemiesAndLetsEverythingElseFall) {
  UseShippedSettings();  // the real layer names
  enum class Kind { ItemsLayer, CrystalPiece, Enemy, Stone };
  struct Case {
    const char* what;
    Kind kind;
    bool leaving;
    bool putBack;
  };
  for (const Case c : {Case{"an item, capsule or orb", Kind::ItemsLayer, false, true},
                       Case{"a crystal piece", Kind::CrystalPiece, false, true},
                       Case{"an enemy", Kind::Enemy, false, true}, Case{"a stone", Kind::Stone, false, false},
                       Case{"an item through a leaving teleporter", Kind::ItemsLayer, true, false}}) {
    SCOPED_TRACE(c.what);
    Teleporter* teleporter = AddTeleporter(c.leaving);
    eng::Object* faller = AddFaller(c.kind == Kind::Enemy ? "Enemies" : "Untagged", 8);
    if (c.kind == Kind::ItemsLayer) {
      faller->SetLayer(eng::NameToLayer("Items"));
      // Items rest on the ground through a child collider, which reaches the strip first.
      eng::Object* feet = world.CreateObject("GroundCollider", faller);
      feet->transform().SetLocalPosition({0, -0.5f, 0});
      feet->AddComponent<eng::CircleCollider2D>()->SetRadius(0.2f);
    }
    if (c.kind == Kind::CrystalPiece) faller->AddComponent<game::CrystalPieces>();
    if (c.kind == Kind::Enemy) faller->SetLayer(eng::NameToLayer("Enemies"));

    // The frame it is put back, if it is: nothing stands under the return point here.
    bool caught = false;
    for (int frame = 0; frame < 60 && !caught; ++frame) {
      world.Frame(1.0f / 60);
      caught = faller->transform().position().x == -3;
    }
    EXPECT_EQ(caught, c.putBack);
    if (caught) {
      EXPECT_NEAR(faller->transform().position().y, 4, 0.5) << "back at the pit's edge";
      EXPECT_GT(faller->GetComponent<eng::Rigidbody2D>()->velocity().y, -1) << "at rest, not still falling fast";
    } else {
      EXPECT_LE(faller->transform().position().y, -6.5f) << "fell on through the strip";
    }
    world.Destroy(faller);
    world.Destroy(&teleporter->object());
    world.Frame(1.0f / 60);
  }
  EXPECT_TRUE(portal->loads.empty());
}

TEST_F(TeleporterTest, LeavingFadesAfterATenthAndLoadsTheNextStageASecondAfterTheContact) {
  AddTeleporter(/*leaving=*/true);
  eng::Object* player = AddFaller("Player", 5);
  while (pauseMenu->calls.empty() && world.time().time < 3) world.Frame(1.0f / 60);
  ASSERT_EQ(pauseMenu->calls.size(), 1u);
  EXPECT_EQ(pauseMenu->calls[0].operation, "FadeInFadeOut");
  EXPECT_FLOAT_EQ(pauseMenu->calls[0].argument, 0.1f);
  const double contact = pauseMenu->calls[0].at;
  EXPECT_LT(player->transform().position().y, -4);  // it stays where it fell in

  RunUntil(world, contact + 1 - 0.03);
  EXPECT_TRUE(portal->loads.empty());
  RunUntil(world, contact + 1 + 0.03);
  ASSERT_EQ(portal->loads.size(), 1u);
  EXPECT_NEAR(portal->loads[0], contact + 1, 0.02);
}

}  // namespace

// The character's interaction: its trigger meets what it is switched on
// inside of, a press while frozen is dropped for the rest of that hold, and
// the teleport-out at a rebuilt portal takes the character out of play.
#include <gtest/gtest.h>

#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Tests/Game/CrystalPortalTestFixture.hpp"

namespace {

// Notes what enters it, by tag.
class EnterCounter : public eng::Component {
  ENG_COMPONENT(EnterCounter)
 public:
  int interactEnters = 0;
  void OnTriggerEnter2D(eng::Collider2D& other) override {
    // The character's own body also overlaps the box, so only the object with the interaction tag
    // is counted.
    if (other.object().CompareTag("PlayerInterract")) ++interactEnters;
  }
  static void Reflect(eng::TypeBuilder<EnterCounter>&) {}
};

class PlayerInteractTest : public gametest::CrystalPortalFixture {
 protected:
  eng::Object* Trigger() const { return interact->interractTrigger.Get(); }
  // Sets the status flag directly, so a freeze lasts exactly as long as the test wants and no
  // timer ends it.
  void SetFrozen(bool frozen) { player->GetComponent<game::PlayerStatus>()->freezing = frozen; }
};

TEST_F(PlayerInteractTest, TheTriggerSwitchedOnInsideAnObjectEntersIt) {
  Build();
  eng::Object* altar = world.CreateObject("Altar");
  altar->transform().SetPosition({kPortalX - 20, 1, 0});
  auto* box = altar->AddComponent<eng::BoxCollider2D>();
  // The box reaches 1.5 to each side of its centre, enough to surround the trigger before it is
  // switched on.
  box->SetSize({3, 3});
  box->SetIsTrigger(true);
  auto* counter = altar->AddComponent<EnterCounter>();
  StandAway();  // inside the altar's box, the trigger still off
  RunFor(0.3f);
  // The body has been inside for 0.3 s, but a trigger that is off enters nothing.
  EXPECT_EQ(counter->interactEnters, 0);

  interact->InterractThings();
  RunFrames(2);
  EXPECT_EQ(counter->interactEnters, 1) << "switched on inside it";
  // Repeated calls during a hold leave the trigger on. Switching it off and on again each frame
  // would count a new enter every time.
  interact->InterractThings();  // held: called every frame
  RunFrames(2);
  EXPECT_EQ(counter->interactEnters, 1);
  // Letting go switches the trigger off, and the frame after it lets physics drop the old contact,
  // so the next press counts as a new enter.
  interact->NotInterractThings();
  RunFrames(1);
  interact->InterractThings();
  RunFrames(2);
  EXPECT_EQ(counter->interactEnters, 2) << "each press enters anew";
}

TEST_F(PlayerInteractTest, APressWhileFrozenIsDroppedUntilInteractIsPressedAgain) {
  Build();
  SetFrozen(true);
  // The frozen press is remembered as dropped, and that memory lasts until NotInterractThings
  // reports the release, not until the freeze ends.
  interact->InterractThings();
  RunFrames(1);
  EXPECT_FALSE(Trigger()->activeSelf());
  SetFrozen(false);
  for (int i = 0; i < 5; ++i) {
    interact->InterractThings();  // the same hold goes on after the freeze
    RunFrames(1);
  }
  EXPECT_FALSE(Trigger()->activeSelf()) << "not even once the freeze ends";
  // The release alone clears the dropped press. No frame is needed between it and the new press.
  interact->NotInterractThings();
  interact->InterractThings();
  RunFrames(1);
  EXPECT_TRUE(Trigger()->activeSelf()) << "a fresh press";
}

// The counterpart of the rebuilt portal below: the same press here leaves the sprite, the HUD and
// the body untouched.
TEST_F(PlayerInteractTest, ABrokenPortalDoesNotTeleportThePlayerOut) {
  Build();
  StandAtPortal();
  RunFrames(2);
  Interact();
  EXPECT_TRUE(player->GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_TRUE(hud->activeSelf());
  EXPECT_FALSE(interact->bodyHeld);
}

TEST_F(PlayerInteractTest, AtARebuiltPortalThePlayerVanishesCannotBeHitLosesTheHudAndTheScreenFades) {
  Build(/*rebuilt=*/true);
  StandAtPortal();
  RunFor(0.3f);
  // Kept to compare with later. With its collider off the character has no ground to stand on, so
  // only the hold on its body keeps it from falling.
  const eng::Vec3 stoodAt = player->transform().position();
  interact->InterractThings();
  RunFrames(2);
  EXPECT_FALSE(player->GetComponent<eng::SpriteRenderer>()->enabled());
  EXPECT_FALSE(player->GetComponent<game::PlayerHealth>()->playerCol->enabled()) << "nothing can hit it";
  EXPECT_FALSE(hud->activeSelf());
  EXPECT_NE(world.Find("PlayerTeleportEffects(Clone)"), nullptr);
  int shards = 0;
  // The shards share one name and a lookup by name gives a single object, so the whole world is
  // walked to count them.
  for (const auto& o : world.objects())
    if (o->name() == "CrystalSplatter(Clone)") ++shards;
  EXPECT_EQ(shards, 10) << "the character's animation sends ten crystal shards";
  EXPECT_EQ(FadeAlpha(), 0) << "the fade waits half a second";

  RunFor(1);
  // About a second after the press, half of it went on the wait, so the fade is some 0.5 s into
  // its 0.8 s and already past half black.
  EXPECT_GT(FadeAlpha(), 0.5f) << "darkening: black 0.8 s into the fade";
  EXPECT_NEAR(player->transform().position().y, stoodAt.y, 0.05f) << "held where it stood, not falling";
  RunFor(1.2f);
  EXPECT_EQ(world.scenesLoaded().size(), 2u) << "the portal led on";
  RunFrames(2);
  // The hold must not outlast the change of scene, or the character would stay pinned in the next
  // one.
  EXPECT_FALSE(interact->bodyHeld) << "the next scene has the body back";
}

}  // namespace

// The character's conditions: a burn's three ticks in ten seconds, the freeze
// and its tint, berserk's shorter attack delay and its floor, and the Dragon
// Tail's cure; the Ankle Weight's boost, extended by a second slide and
// ending on the range of its end, not of its start.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Used both for the hand-made world.Frame calls and for the fixture's frameSeconds, so 60 frames
// in a loop make 3 s of game time. The waits below stop at least one such step before or after the
// moment they test.
constexpr float kFrame = 0.05f;

// A player with a sprite, health and status, and the stats on an object of their own. SetUp gives
// known starting numbers (100 health, 0.5 s attack delay), and the expected values in the tests
// are worked out from these.
class PlayerStatusFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    sprite = player->AddComponent<eng::SpriteRenderer>();
    stats = world.CreateObject("Stats")->AddComponent<game::PlayerStatsCalculator>();
    status = player->AddComponent<game::PlayerStatus>();
    status->playerStatsCalculator = stats;
    health = player->AddComponent<game::PlayerHealth>();
    health->maxHealth = 100;
    // The references are filled in before this first frame, so that no component runs a frame
    // without them.
    world.Frame(kFrame);
    // Set after the first frame, so that nothing in that frame can overwrite them. 0.5 s is the
    // delay that berserk shortens and must return to.
    stats->delayAttack = stats->wasDelayAttack = 0.5f;
  }

  // The world makes these objects and components; the fixture only points at them and deletes none
  // of them.
  eng::Object* player = nullptr;
  eng::SpriteRenderer* sprite = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
  game::PlayerStatus* status = nullptr;
  game::PlayerHealth* health = nullptr;
};

TEST_F(PlayerStatusFixture, ABurningHitTicksThreeTimesInTenSecondsAsOrdinaryHits) {
  // The first true is what sets the character alight. The hit itself takes 100 to 80, and each
  // later tick takes 10, half of this hit.
  health->TakeDamage(20, true, false);
  EXPECT_EQ(health->currentHealth, 80);
  EXPECT_TRUE(status->burning);
  EXPECT_EQ(status->damageBurn, 10);
  RunFor(2.9f);
  EXPECT_EQ(health->currentHealth, 80);
  RunFor(0.3f);
  EXPECT_EQ(health->currentHealth, 70);  // about 3 s
  // This brings the total to about 10.7 s: the ticks at 6 s and 9 s take 70 to 50, and the burn is
  // over. The last wait passes 12 s to show that no fourth tick comes.
  RunFor(7.5f);
  EXPECT_EQ(health->currentHealth, 50);  // 6 s and 9 s
  EXPECT_FALSE(status->burning);
  RunFor(3);
  EXPECT_EQ(health->currentHealth, 50);
}

TEST_F(PlayerStatusFixture, AFreezeTintsAndBlocksForItsDurationThenLetsGo) {
  status->SetupFreezingEffect(1);
  world.Frame(kFrame);
  EXPECT_TRUE(status->freezing);
  EXPECT_EQ(sprite->color, status->freezingColor);
  // With the frame above this makes 1.1 s, just past the freeze of 1 s. The colour must go back to
  // white, not merely stop being set.
  RunFor(1.05f);
  EXPECT_FALSE(status->freezing);
  EXPECT_EQ(sprite->color, eng::Color::White());
}

TEST_F(PlayerStatusFixture, BerserkShortensTheAttackDelayForThreeSecondsFromTheLatestCritical) {
  // The delay expected is 0.5 less the amount, with a floor: 0.5 - 0.15 = 0.35, while 0.5 - 0.5 =
  // 0 is held at 0.1.
  struct Case {
    float amount, during;
  } cases[] = {{0.15f, 0.35f}, {0.5f, 0.1f}};  // never below 0.1 s
  for (const Case& c : cases) {
    stats->berserkAmount = c.amount;
    status->Berserk();
    world.Frame(kFrame);
    EXPECT_FLOAT_EQ(stats->delayAttack, c.during);
    RunFor(2);
    status->Berserk();  // a later critical extends, and shortens no further
    // Now 4.55 s after the first call but only 2.5 s after the second, so the shortened delay must
    // still hold. The next wait makes it 3.2 s, and the delay returns to 0.5, which is also where
    // the next case starts.
    RunFor(2.5f);
    EXPECT_FLOAT_EQ(stats->delayAttack, c.during);
    RunFor(0.7f);
    EXPECT_FALSE(status->berserk);
    EXPECT_FLOAT_EQ(stats->delayAttack, 0.5f);
  }
}

TEST_F(PlayerStatusFixture, TheDragonTailCuresTheFirstConditionAtOnceAndLaterOnesWithinThreeSeconds) {
  stats->dragonTail = true;
  status->SetupFreezingEffect(3);
  world.Frame(kFrame);
  // The freeze was asked for 3 s, so finding it gone after a single frame can only be the cure.
  EXPECT_FALSE(status->freezing);
  status->SetupBurningEffect(true, 5);
  world.Frame(kFrame);
  EXPECT_TRUE(status->burning);
  // The burn has run 3.05 s here. Without the cure it would still be burning, as the ticks up to 9
  // s in the first test show.
  RunFor(3);
  EXPECT_FALSE(status->burning);
}

TEST_F(PlayerStatusFixture, DeathPutsTheFireOut) {
  health->TakeDamage(30, true, false);
  health->currentHealth = 0;
  // Health was set to 0 directly, without a hit, so a frame has to pass before the component
  // notices the death. The burn's first tick would fall within the 4 s that follow.
  world.Frame(kFrame);
  ASSERT_TRUE(health->isDead);
  RunFor(4);
  EXPECT_EQ(status->burnDuration, 0);
}

TEST_F(PlayerStatusFixture, EachStatusShowsOneIconWhoseCountdownEveryCallRestarts) {
  auto* icons = player->AddComponent<game::PlayerStatusGUI>();
  eng::Object* panel = world.CreateObject("StatusPanel", player);
  icons->statusPanel = panel;
  for (const char* name : {"Buff-MovementUp", "Status-Burning"})
    icons->status.push_back(
        eng::Assets().Load<eng::Template>(std::string("Templates/Status/") + name + ".template.json"));
  world.Frame(kFrame);

  for (int i = 0; i < 60; ++i) {  // three seconds of calls, as the Light Armor makes them
    icons->SpawnDisplayStatusGUI("Buff-MovementUp", 2);
    world.Frame(kFrame);
  }
  icons->SpawnDisplayStatusGUI("Status-Burning", 1);
  icons->SpawnDisplayStatusGUI("Status-Unknown", 1);  // no template: nothing shown
  world.Frame(kFrame);
  // Sixty calls for one status and one for another give two icons, not 61. An assertion that stops
  // the test, because both children are indexed next.
  ASSERT_EQ(panel->children().size(), 2u);
  EXPECT_EQ(panel->children()[0]->name(), "Buff-MovementUp");
  EXPECT_NE(panel->children()[0]->transform().localPosition().x, panel->children()[1]->transform().localPosition().x);

  // The burning icon was asked for 1 s and is now 1.25 s old. The other was last asked for 1.3 s
  // ago with 2 s to run, so it stays until the next wait takes it to 2.3 s.
  RunFor(1.2f);
  ASSERT_EQ(panel->children().size(), 1u);
  EXPECT_EQ(panel->children()[0]->name(), "Buff-MovementUp");
  RunFor(1);
  EXPECT_TRUE(panel->children().empty());
}

}  // namespace

namespace {

TEST_F(PlayerStatusFixture, TheAnkleWeightBoostsOnceEndsOnTheCurrentRangeAndKeepsALevelUpMadeDuringIt) {
  auto* attack = player->AddComponent<game::PlayerAttack>();
  // The link through which a level-up, made on the stats, reaches the range the attack uses.
  stats->playerAttack = attack;
  stats->healthbarPlayer = health;
  stats->minDamage = 10;
  stats->maxDamage = 14;
  attack->SetupDamage(10, 14);
  struct Case {
    const char* name;
    bool levelUp;
    std::int32_t min, max;  // after the boost
  };
  for (const Case& c : {Case{"nothing changed", false, 10, 14}, Case{"a level-up during it", true, 13, 17}}) {
    SCOPED_TRACE(c.name);
    // The range is held both in the stats and in the attack, so both are put back, and no case
    // depends on what the one before it left.
    stats->minDamage = 10;
    stats->maxDamage = 14;
    attack->SetupDamage(10, 14);
    status->DamageBoostAnkleWeight(5, 3);
    RunFor(1);
    status->DamageBoostAnkleWeight(5, 3);  // a second slide only extends it
    // 10 to 14 plus 5, once. If the second call added its boost again, this would read 20 to 24.
    EXPECT_EQ(attack->minRangeDamage, 15);
    EXPECT_EQ(attack->maxRangeDamage, 19);
    if (c.levelUp) {
      // The level-up adds 3 to both ends: 13 to 17, or 18 to 22 with the boost. Putting back a
      // range saved at the start would end on 10 to 14 and lose the level-up.
      stats->LevelUpIncrementingStats();
      RunFrames(2);
      EXPECT_EQ(attack->minRangeDamage, 18) << "the boost stays on top of the new range";
      EXPECT_EQ(attack->maxRangeDamage, 22);
    }
    RunFor(2.8f);
    EXPECT_TRUE(status->damageBoosted) << "3 s from the second slide";
    RunFor(0.4f);
    EXPECT_FALSE(status->damageBoosted);
    EXPECT_EQ(attack->minRangeDamage, c.min);
    EXPECT_EQ(attack->maxRangeDamage, c.max);
  }
}

}  // namespace

// The character's level: the experience each level needs (in 32-bit float,
// where level 7 needs 997), one level a frame with the excess kept, the bar's
// share, the level's gains on the stats holder, and the developer key.
#include <gtest/gtest.h>

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerLevel.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Checks how a character turns experience into levels by running world frames of 0.05 s around a
// few real components. The fixture wires stats, health and attack together, adds the level
// component and a bar image, and runs one frame before a test body starts. Tests then feed in
// experience through GainingExpOrbs or a key press, run frames, and read the outcome from the
// level, the stats, the attack and the bar. The table of needs is checked apart, without a world.
constexpr float kFrame = 0.05f;

TEST(PlayerLevelNeeds, TheTableForLevelsOneToTenComesFromTheFloatQuotient) {
  const float needs[] = {140, 287, 430, 569, 712, 859, 997, 1140, 1287, 1430};
  for (int level = 1; level <= 10; ++level) {
    SCOPED_TRACE(level);
    // The comparison is exact, so a change in how the quotient is computed or rounded fails here
    // even if it moves a need by one.
    EXPECT_EQ(game::PlayerLevel::ExperienceNeeded(level), needs[level - 1]);
  }
}

class PlayerLevelFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    health = player->AddComponent<game::PlayerHealth>();
    attack = player->AddComponent<game::PlayerAttack>();
    stats = world.CreateObject("Stats")->AddComponent<game::PlayerStatsCalculator>();
    stats->healthbarPlayer = health;
    stats->playerAttack = attack;
    level = player->AddComponent<game::PlayerLevel>();
    level->playerStatsCalculator = stats;
    // The bar is not handed to the level component, which has to find it by itself, so it exists
    // before the first frame runs.
    bar = world.CreateObject("Level-Fill-Player")->AddComponent<eng::ui::Image>();
    RunFrames(1);
  }

  eng::Object* player = nullptr;
  game::PlayerHealth* health = nullptr;
  game::PlayerAttack* attack = nullptr;
  game::PlayerStatsCalculator* stats = nullptr;
  game::PlayerLevel* level = nullptr;
  eng::ui::Image* bar = nullptr;
};

TEST_F(PlayerLevelFixture, OneShortOfTheNeedStaysAndTheNeedItselfLevelsUpToNothingKept) {
  struct Case {
    float gained;
    std::int32_t level;
    float kept;
  };
  for (const Case& c : {Case{139, 1, 139}, Case{140, 2, 0}}) {
    SCOPED_TRACE(c.gained);
    // Both cases share one character, so level and experience go back to the start before each
    // gain.
    level->currentLevel = 1;
    level->levelExpAmount = 0;
    level->GainingExpOrbs(c.gained);
    RunFrames(1);
    EXPECT_EQ(level->currentLevel, c.level);
    EXPECT_FLOAT_EQ(level->levelExpAmount, c.kept);
  }
}

// Level 1 takes 140 of the 500 and leaves 360; level 2 takes 287 and leaves 73. That is below
// level 3's 430, so the three further frames change nothing.
TEST_F(PlayerLevelFixture, AGainOfFiveHundredSpreadsOverTwoFramesAndKeepsItsExcess) {
  level->GainingExpOrbs(500);
  RunFrames(1);
  EXPECT_EQ(level->currentLevel, 2);
  EXPECT_FLOAT_EQ(level->levelExpAmount, 360);
  RunFrames(1);
  EXPECT_EQ(level->currentLevel, 3);
  EXPECT_FLOAT_EQ(level->levelExpAmount, 73);
  RunFrames(3);
  EXPECT_EQ(level->currentLevel, 3);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 73.0f / 430.0f);
}

TEST_F(PlayerLevelFixture, TheBarShowsTheShareGatheredAndALevelUpAddsTheLevelsGains) {
  stats->minDamage = 10;
  stats->maxDamage = 12;
  stats->maxHealth = 100;
  health->maxHealth = 100;
  health->currentHealth = 50;
  level->GainingExpOrbs(70);
  RunFrames(1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(level->LevelFill(), 0.5f);

  // This second 70 completes level 1's 140. Damage rises by 3 at both ends and maximum health by
  // 10, and the attack must carry the new range too.
  level->GainingExpOrbs(70);
  RunFrames(1);
  EXPECT_EQ(level->currentLevel, 2);
  EXPECT_EQ(stats->minDamage, 13);
  EXPECT_EQ(stats->maxDamage, 15);
  EXPECT_EQ(attack->minRangeDamage, 13);
  EXPECT_EQ(attack->maxRangeDamage, 15);
  EXPECT_EQ(stats->maxHealth, 110);
  EXPECT_GE(health->currentHealth, 50 + 15) << "15 % of the maximum before the level-up";
}

TEST_F(PlayerLevelFixture, TheDeveloperKeyAddsHalfTheNeedOnlyInDeveloperMode) {
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    level->levelExpAmount = 0;
    input.BeginFrame();
    input.SetDeveloperMode(developer);
    input.InjectKey("F5");
    RunFrames(1);
    EXPECT_FLOAT_EQ(level->levelExpAmount, developer ? 70 : 0);
  }
  // Developer mode is still on from the last pass and its 70 is still held, so an unchanged 70
  // means L added nothing.
  input.BeginFrame();
  input.InjectKey("L");
  RunFrames(1);
  EXPECT_FLOAT_EQ(level->levelExpAmount, 70) << "L is the second ability's key";
}

}  // namespace

// Each character's two abilities through the real executable, in Stage1-1
// with a charger spawned right in front after the spawn intro: M1 at 3 s
// takes the enemy's health down, and M2 at 4.5 s (M1 over, M2 ready) takes it
// down further. A run ends at the moment each ability's effect shows, with a
// screenshot of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.hpp"

namespace {

using nlohmann::json;

constexpr const char* kScript = "2.8 spawn Enemy-Jungle-Charger\n3.0 tap M1\n4.5 tap M2\n";

struct AbilityRun {
  std::string character;
  float m1Shows;  // when M1's effect is on screen and its blow has landed
  float m2Shows;  // when M2's effect is on screen
};

// The charger's health at the end of a run that stopped at `seconds`, and where the screenshot went.
struct Outcome {
  int health = -1;
  int maxHealth = -1;
  bool ok = false;
};

Outcome RunTo(const AbilityRun& c, float seconds, const std::string& shot) {
  runner::Scratch scratch("abilities-" + c.character);
  auto run = runner::RunGame(
      scratch,
      {"--scene", "Stage1-1", "--set", "CharSelected=Character-" + c.character, "--seconds", std::to_string(seconds),
       "--dump", "Enemy-Jungle-Charger(Clone)", "--screenshot", scratch.File(shot)},
      kScript);
  Outcome out;
  EXPECT_EQ(run.exitCode, 0) << run.dir;
  EXPECT_EQ(run.report["errors"], json::array()) << run.dir;
  const auto enemies = runner::Dumped(run.report, "Enemy-Jungle-Charger(Clone)");
  if (enemies.size() != 1) {
    ADD_FAILURE() << "one charger in front " << run.dir;
    return out;
  }
  const json health = runner::FieldsOf(enemies.front(), "EnemyHealth");
  out.health = health["currentHealth"].get<int>();
  out.maxHealth = health["maxHealth"].get<int>();
  out.ok = true;
  return out;
}

class AbilitiesRunner : public ::testing::TestWithParam<AbilityRun> {};

TEST_P(AbilitiesRunner, EachAbilityTakesTheEnemyInFrontDown) {
  const AbilityRun& c = GetParam();
  const Outcome before = RunTo(c, 2.95f, "before.png");
  ASSERT_TRUE(before.ok);
  EXPECT_EQ(before.health, before.maxHealth) << "untouched before M1";

  const Outcome afterM1 = RunTo(c, c.m1Shows, "m1.png");
  ASSERT_TRUE(afterM1.ok);
  EXPECT_LT(afterM1.health, before.health) << "M1 hurts it";
  const Outcome m1Over = RunTo(c, 4.45f, "m1-over.png");
  ASSERT_TRUE(m1Over.ok);

  RunTo(c, c.m2Shows, "m2.png");
  const Outcome afterM2 = RunTo(c, 6.0f, "m2-over.png");
  ASSERT_TRUE(afterM2.ok);
  EXPECT_LT(afterM2.health, m1Over.health) << "M2 hurts it again";
}

INSTANTIATE_TEST_SUITE_P(SixCharacters, AbilitiesRunner,
                         ::testing::Values(AbilityRun{"Dual", 3.25f, 4.8f}, AbilityRun{"Rashidun", 3.25f, 4.75f},
                                           AbilityRun{"Sojutsu", 3.3f, 4.8f}, AbilityRun{"Kyudo", 3.45f, 4.9f},
                                           AbilityRun{"Shair", 3.4f, 5.4f}, AbilityRun{"Falchion", 3.25f, 4.85f}),
                         [](const ::testing::TestParamInfo<AbilityRun>& info) { return info.param.character; });

}  // namespace

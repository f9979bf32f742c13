// The growth of enemies with the run: one step by difficulty, the steps an
// enemy takes at creation and with each completed minute (once per minute,
// also for one created on the very frame a minute completes), a boss's extra
// health per scene entered, and the growth running before the enemy's health
// and behaviour start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/Enemy/EnemyBaseData.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatsMultiplier.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::Difficulty;
using game::EnemyStatsMultiplier;

// Health rows on a kind with an increment of 10 (the edge case's numbers),
// damage rows on 5 and 7, where the integer division truncates.
TEST(EnemyGrowthStep, EachDifficultyAddsItsShareOfTheKindsIncrements) {
  struct Case {
    std::optional<Difficulty> difficulty;
    EnemyStatsMultiplier::Growth step;
  };
  const std::vector<Case> cases = {
      {Difficulty::Normal, {10, 5, 7}},
      {Difficulty::Hard, {15, 6, 8}},     // +50 % health, +20 % damage: 5 * 20 / 100 = 1, 7 * 20 / 100 = 1
      {Difficulty::Insane, {20, 7, 10}},  // twice the health, +50 % damage: 5 / 2 = 2, 7 / 2 = 3
      {std::nullopt, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.difficulty ? std::string(game::DifficultyName(*c.difficulty)) : "no difficulty");
    const auto step = EnemyStatsMultiplier::GrowthStep(c.difficulty, 10, 5, 7);
    EXPECT_EQ(step.maxHealth, c.step.maxHealth);
    EXPECT_EQ(step.minEnemyDamage, c.step.minEnemyDamage);
    EXPECT_EQ(step.maxEnemyDamage, c.step.maxEnemyDamage);
  }
}

class EnemyGrowthTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UseNamedScenes();
    world.LoadSceneNow("Stage1-1");
    base = std::make_shared<game::EnemyBaseData>();
    base->initHealth = 100;
    base->healthMultiplier = 10;
    base->minDamage = 10;
    base->maxDamage = 20;
    base->minDamageMultiplier = 5;
    base->maxDamageMultiplier = 7;

    controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    timer = controller->AddComponent<game::Timer>();
  }

  struct Enemy {
    EnemyStatsMultiplier* growth = nullptr;
    game::EnemyHealth* health = nullptr;
    game::EnemyBehaviour* behaviour = nullptr;
  };
  // An enemy as the templates build one: the growth first, then health and a
  // behaviour kept still.
  Enemy MakeEnemy(bool boss = false) {
    eng::Object* o = world.CreateObject("Enemy");
    o->SetActive(false);
    Enemy e;
    e.growth = o->AddComponent<EnemyStatsMultiplier>();
    e.growth->enemyBaseData = base;
    e.health = o->AddComponent<game::EnemyHealth>();
    e.behaviour = o->AddComponent<game::EnemyBehaviour>();
    e.behaviour->enemiesBoss = boss;
    e.behaviour->SetEnabled(false);
    o->SetActive(true);
    return e;
  }
  void Choose(Difficulty d) { store.SetInt(std::string(game::prefkeys::kDifficulty), game::DifficultyCode(d)); }

  std::shared_ptr<game::EnemyBaseData> base;
  eng::Object* controller = nullptr;
  game::GameManager* gameManager = nullptr;
  game::Timer* timer = nullptr;
};

// Rows of health and damage by the minute the enemy is created and the difficulty.
TEST_F(EnemyGrowthTest, AnEnemyCreatedAtAMinuteHasGrownOneStepPerWholeMinute) {
  struct Case {
    Difficulty difficulty;
    int minutes;
    int maxHealth, minDamage, maxDamage;
  };
  const std::vector<Case> cases = {
      {Difficulty::Normal, 0, 100, 10, 20}, {Difficulty::Normal, 1, 110, 15, 27},
      {Difficulty::Normal, 3, 130, 25, 41}, {Difficulty::Hard, 3, 145, 28, 44},
      {Difficulty::Insane, 3, 160, 31, 50}, {Difficulty::Insane, 15, 400, 115, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(game::DifficultyName(c.difficulty)) + " at minute " + std::to_string(c.minutes));
    Choose(c.difficulty);
    timer->timerMinutesCounter = c.minutes;
    const Enemy e = MakeEnemy();
    RunFrames(1);
    EXPECT_EQ(e.health->maxHealth, c.maxHealth);
    EXPECT_EQ(e.health->currentHealth, c.maxHealth);  // it starts full at its grown maximum
    EXPECT_EQ(e.behaviour->minEnemyDamage, c.minDamage);
    EXPECT_EQ(e.behaviour->maxEnemyDamage, c.maxDamage);
  }
}

TEST_F(EnemyGrowthTest, EveryLivingEnemyGrowsOnceWhenAMinuteCompletes) {
  Choose(Difficulty::Hard);
  timer->timerMinutesCounter = 2;
  timer->timerCounterSeconds = 59.99f;
  const Enemy early = MakeEnemy();
  RunFrames(1);
  ASSERT_EQ(timer->timerMinutesCounter, 3);
  RunFrames(2);
  EXPECT_EQ(early.health->maxHealth, 145);
  EXPECT_EQ(early.behaviour->maxEnemyDamage, 44);
}

// The fault: the timer's signal stays up for the whole frame in which a minute
// completes, so an enemy created in that frame counted the minute at creation
// and then grew for it again when it saw the signal: one step ahead of every
// other enemy, for the rest of its life.
TEST_F(EnemyGrowthTest, AnEnemyCreatedOnTheFrameAMinuteCompletesGrowsForItOnce) {
  Choose(Difficulty::Normal);
  timer->timerMinutesCounter = 2;
  const Enemy before = MakeEnemy();
  RunFrames(1);
  // The minute completes; the signal is held up while the new enemy lives its first frame.
  timer->SetEnabled(false);
  timer->timerMinutesCounter = 3;
  timer->minutesIncrementing = true;
  const Enemy onTheFrame = MakeEnemy();
  RunFrames(2);
  EXPECT_EQ(before.health->maxHealth, 130);
  EXPECT_EQ(onTheFrame.health->maxHealth, 130);
  EXPECT_EQ(onTheFrame.behaviour->minEnemyDamage, before.behaviour->minEnemyDamage);
  EXPECT_EQ(onTheFrame.behaviour->maxEnemyDamage, before.behaviour->maxEnemyDamage);
}

// The bonus is drawn in [50, 350) and multiplied by the scenes entered: rows by scenes passed.
TEST_F(EnemyGrowthTest, ABossGainsHealthForEverySceneEntered) {
  Choose(Difficulty::Normal);
  for (int scenes : {0, 1, 4}) {
    SCOPED_TRACE(std::to_string(scenes) + " scenes entered");
    gameManager->sceneLoadedCounter = scenes;
    const Enemy boss = MakeEnemy(/*boss=*/true);
    const Enemy plain = MakeEnemy();
    RunFrames(1);
    const int bonus = boss.health->maxHealth - base->initHealth;
    if (scenes == 0) {
      EXPECT_EQ(bonus, 0);
    } else {
      EXPECT_EQ(bonus % scenes, 0);
      EXPECT_GE(bonus / scenes, EnemyStatsMultiplier::kBossBonusMin);
      EXPECT_LT(bonus / scenes, EnemyStatsMultiplier::kBossBonusMax);
    }
    EXPECT_EQ(boss.health->currentHealth, boss.health->maxHealth);
    EXPECT_EQ(plain.health->maxHealth, base->initHealth);
  }
}

TEST_F(EnemyGrowthTest, WithoutARunTimerAnEnemyKeepsItsBaseValues) {
  Choose(Difficulty::Insane);
  world.Destroy(controller);
  RunFrames(1);
  const Enemy e = MakeEnemy();
  RunFrames(1);
  EXPECT_EQ(e.health->maxHealth, 100);
  EXPECT_EQ(e.behaviour->maxEnemyDamage, 20);
}

// The order pin: the growth's creation step comes before the enemy's health
// and behaviour, in the shipped enemies (which start full at their grown
// health) and as the content check demands of any enemy.
TEST_F(EnemyGrowthTest, AShippedEnemyStartsFullAtItsGrownHealth) {
  UseShippedSettings();
  UsePhysics();
  Choose(Difficulty::Hard);
  timer->timerMinutesCounter = 3;
  for (const char* kind : {"Melee", "Ranged", "Charger", "Healer"}) {
    SCOPED_TRACE(kind);
    const std::string file = std::string("Templates/Enemies/Jungle/Enemy-Jungle-") + kind + ".template.json";
    const auto tmpl = eng::Assets().Load<eng::Template>(file);
    ASSERT_TRUE(tmpl);
    eng::Object* enemy = world.Instantiate(*tmpl, {0, 0, 0});
    ASSERT_TRUE(enemy);
    const auto* growth = enemy->GetComponent<EnemyStatsMultiplier>();
    const auto* health = enemy->GetComponent<game::EnemyHealth>();
    ASSERT_TRUE(growth && health && growth->enemyBaseData);
    RunFrames(1);
    const auto step = EnemyStatsMultiplier::GrowthStep(Difficulty::Hard, growth->enemyBaseData->healthMultiplier, 0, 0);
    EXPECT_EQ(health->maxHealth, growth->enemyBaseData->initHealth + 3 * step.maxHealth);
    EXPECT_EQ(health->currentHealth, health->maxHealth);
  }
}

TEST_F(EnemyGrowthTest, TheContentCheckRefusesGrowthAfterHealthOrBehaviour) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("shardfall-growth-order-" + std::to_string(::getpid()));
  std::filesystem::create_directories(root / "Templates");
  struct Cleanup {
    std::filesystem::path root;
    ~Cleanup() { std::filesystem::remove_all(root); }
  } cleanup{root};
  const auto write = [&](const char* name, const char* first, const char* second) {
    std::ofstream(root / "Templates" / name)
        << "{\"name\": \"E\", \"components\": [{\"type\": \"" << first << "\"}, {\"type\": \"" << second << "\"}]}";
  };
  write("HealthFirst.template.json", "EnemyHealth", "EnemyStatsMultiplier");
  write("BehaviourFirst.template.json", "EnemyBehaviour", "EnemyStatsMultiplier");
  write("GrowthFirst.template.json", "EnemyStatsMultiplier", "EnemyHealth");
  eng::ContentReport report;
  EXPECT_FALSE(eng::CheckAllContent(root.string(), report));
  const std::string text = report.Text();
  EXPECT_NE(text.find("HealthFirst.template.json: object 'E': EnemyStatsMultiplier must come before EnemyHealth"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("BehaviourFirst.template.json: object 'E': EnemyStatsMultiplier must come before EnemyBehaviour"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("GrowthFirst"), std::string::npos) << text;
}

}  // namespace

// The stages' spawners: the falling crystal's cap by minute, its landing
// mark, its releases and counter, its shatter into crystal pieces once all of
// its enemies are gone (and none while one lives), its vanishing when the
// countdown ends, and what it does outside the stages; the spawn area's delay
// by minute band and its spawning only while the player stands in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/Crystal/CrystalPieces.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/EnemyObstacleSpawner.hpp"
#include "Scripts/Enemy/EnemyPools.hpp"
#include "Scripts/Enemy/EnemySpawner.hpp"
#include "Scripts/Enemy/EnemySpawnerInsideArea.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::EnemySpawner;

std::vector<eng::Object*> FindAllNamed(const eng::World& world, std::string_view name) {
  std::vector<eng::Object*> out;
  for (const auto& o : world.objects())
    if (o && o->name() == name) out.push_back(o.get());
  return out;
}
using game::EnemySpawnerInsideArea;

TEST(CrystalCap, FourAtTheStartOneMorePerMinuteAndNeverMoreThanTwenty) {
  const std::vector<std::pair<int, int>> cases = {{0, 4}, {1, 5}, {3, 7}, {15, 19}, {16, 20}, {17, 20}, {120, 20}};
  for (const auto& [minutes, cap] : cases) EXPECT_EQ(EnemySpawner::MaxEnemiesAt(minutes), cap) << "minute " << minutes;
}

// Bands of the longest wait, with the shipped 10 and 20: whole until minute 5,
// shortened by half the minutes (truncated) up to minute 9, fixed at the
// shortest from minute 10.
TEST(SpawnAreaDelay, TheLongestWaitShortensByMinuteBand) {
  const std::vector<std::pair<int, float>> cases = {{0, 20}, {4, 20},  {5, 18},  {6, 17}, {7, 17},
                                                    {9, 16}, {10, 10}, {12, 10}, {60, 10}};
  for (const auto& [minutes, upper] : cases)
    EXPECT_EQ(EnemySpawnerInsideArea::SpawnDelayUpper(10, 20, minutes), upper) << "minute " << minutes;
}

// A run's controller with its clock and pools (one plain stand-in enemy per
// pool), a floor, and the scene named as a stage.
class SpawnerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = 0.02f;
    UseNamedScenes();
    UseShippedSettings();
    UsePhysics();
    world.LoadSceneNow(sceneName);

    controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    timer = controller->AddComponent<game::Timer>();
    auto* pools = controller->AddComponent<game::EnemyPools>();
    normalEnemy = std::make_shared<eng::Template>(eng::Json{{"name", "PoolEnemy"}}, "test");
    hardEnemy = std::make_shared<eng::Template>(eng::Json{{"name", "HardPoolEnemy"}}, "test");
    pools->enemiesForest = {normalEnemy};
    pools->enemiesForestHard = {hardEnemy};

    eng::Object* floor = world.CreateObject("Floor");
    floor->SetTag("Ground");
    floor->SetLayer(eng::NameToLayer("Ground"));
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<eng::BoxCollider2D>()->SetSize({60, 1});
  }

  EnemySpawner* DropCrystal(float height = 3) {
    const auto tmpl = eng::Assets().Load<eng::Template>("Templates/Spawners/Crystal-Spawner.template.json");
    EXPECT_TRUE(tmpl);
    eng::Object* crystal = world.Instantiate(*tmpl, {0, height, 0});
    crystalObject = crystal;
    return crystal ? crystal->GetComponent<EnemySpawner>() : nullptr;
  }
  std::vector<eng::Object*> Released(const EnemySpawner& crystal) const {
    std::vector<eng::Object*> out;
    for (const auto& slot : crystal.enemiesSpawned)
      if (slot) out.push_back(slot.Get());
    return out;
  }
  // Until the crystal has landed and released its whole count (four at minute 0, 3 s apart).
  void RunUntilAllReleased(const EnemySpawner& crystal) {
    const eng::Handle<EnemySpawner> watched = const_cast<EnemySpawner*>(&crystal);
    for (int frame = 0; frame < 1000 && watched && !watched->fullySpawned; ++frame) RunFrames(1);
    ASSERT_TRUE(watched && watched->fullySpawned);
  }
  bool PiecesDropped() const { return world.Find("Crystal-Pieces") != nullptr; }

  std::string sceneName = "Stage1-1";
  eng::Object* controller = nullptr;
  game::Timer* timer = nullptr;
  eng::AssetRef<eng::Template> normalEnemy, hardEnemy;
  eng::Handle<eng::Object> crystalObject;
};

TEST_F(SpawnerTest, ACrystalsCapIsFixedByTheMinuteItIsCreatedAt) {
  timer->timerMinutesCounter = 16;
  EnemySpawner* crystal = DropCrystal();
  ASSERT_TRUE(crystal);
  EXPECT_EQ(crystal->maxEnemies, 20);
  EXPECT_EQ(crystal->enemiesSpawned.size(), 20u);
  timer->timerMinutesCounter = 3;
  EXPECT_EQ(DropCrystal()->maxEnemies, 7);
}

TEST_F(SpawnerTest, AFallingCrystalMarksTheGroundWhereItWillLand) {
  DropCrystal(6);
  RunFrames(2);
  const eng::Object* mark = world.Find("CrystalLandingMarker(Clone)");
  ASSERT_TRUE(mark);
  EXPECT_NEAR(mark->transform().position().y, 0, 0.01f);  // on the floor's top, under the crystal
  EXPECT_NEAR(mark->transform().position().x, 0, 0.01f);
  const float farScale = mark->transform().localScale().x;
  RunFor(0.5f);
  EXPECT_GT(mark->transform().localScale().x, farScale * 1.05f);  // grows as the crystal comes down
  RunFor(2);
  EXPECT_TRUE(crystalObject->GetComponent<EnemySpawner>()->collideGround);
  EXPECT_EQ(world.Find("CrystalLandingMarker(Clone)"), nullptr);
}

TEST_F(SpawnerTest, ALandedCrystalReleasesItsEnemiesOneByOneAndCountsThem) {
  EnemySpawner* crystal = DropCrystal();
  RunFor(1.5f);
  ASSERT_TRUE(crystal->collideGround);
  EXPECT_EQ(crystal->enemiesAlive, 1);  // the first at once
  EXPECT_EQ(crystal->counterText->text, "1/4");
  RunFor(3);
  EXPECT_EQ(crystal->enemiesAlive, 2);
  RunUntilAllReleased(*crystal);
  EXPECT_EQ(crystal->enemiesAlive, 4);
  EXPECT_EQ(crystal->counterText->text, "4/4");
  ASSERT_EQ(Released(*crystal).size(), 4u);
  for (const eng::Object* enemy : Released(*crystal)) EXPECT_EQ(enemy->name(), "PoolEnemy(Clone)");
  // The countdown starts a second later, on the same label.
  RunFor(0.9f);
  EXPECT_EQ(crystal->counterText->text, "4/4");
  RunFor(0.2f);
  EXPECT_EQ(crystal->counterText->text, "60");
  RunFor(10);
  EXPECT_EQ(crystal->counterText->text, "50");
}

TEST_F(SpawnerTest, FromMinuteTenACrystalDrawsFromTheHardPool) {
  timer->timerMinutesCounter = 10;
  EnemySpawner* crystal = DropCrystal();
  RunFor(1.5f);
  ASSERT_EQ(Released(*crystal).size(), 1u);
  EXPECT_EQ(Released(*crystal)[0]->name(), "HardPoolEnemy(Clone)");
}

TEST_F(SpawnerTest, ACrystalShattersIntoPiecesOnlyOnceAllItsEnemiesAreGone) {
  EnemySpawner* crystal = DropCrystal();
  RunUntilAllReleased(*crystal);
  std::vector<eng::Object*> enemies = Released(*crystal);
  ASSERT_EQ(enemies.size(), 4u);
  for (size_t i = 0; i + 1 < enemies.size(); ++i) world.Destroy(enemies[i]);
  RunFor(5);
  EXPECT_FALSE(PiecesDropped()) << "one enemy still lives";
  EXPECT_FALSE(crystal->hasDespawn);

  world.Destroy(enemies.back());
  RunFrames(2);
  ASSERT_TRUE(PiecesDropped());
  EXPECT_TRUE(world.Find("Crystal-Pieces")->GetComponent<game::CrystalPieces>());
  EXPECT_TRUE(crystal->hasDespawn);
  RunFor(1.6f);
  EXPECT_FALSE(crystalObject) << "the shattered crystal goes 1.5 s later";
}

// Every 4 s once all are out, a wisp flies from the crystal to each living
// enemy, so the player can find the stragglers; a wisp whose enemy is gone goes too.
TEST_F(SpawnerTest, AReleasedCrystalSendsAWispToEachLivingEnemyEveryFourSeconds) {
  EnemySpawner* crystal = DropCrystal();
  RunUntilAllReleased(*crystal);
  std::vector<eng::Object*> enemies = Released(*crystal);
  ASSERT_EQ(enemies.size(), 4u);
  world.Destroy(enemies[0]);
  RunFor(3.9f);
  EXPECT_TRUE(FindAllNamed(world, "EnemiesTracker(Clone)").empty());
  RunFor(0.2f);
  const auto wisps = FindAllNamed(world, "EnemiesTracker(Clone)");
  ASSERT_EQ(wisps.size(), 3u);
  for (const eng::Object* wisp : wisps) {
    const auto* homing = wisp->GetComponent<game::ProjectilesHoming>();
    ASSERT_TRUE(homing && homing->crystalEnemiesTracker);
    EXPECT_NE(std::find(enemies.begin() + 1, enemies.end(), homing->enemy.Get()), enemies.end());
  }
  const eng::Handle<eng::Object> wispOfTheLast = wisps[0];
  world.Destroy(wispOfTheLast->GetComponent<game::ProjectilesHoming>()->enemy.Get());
  RunFrames(3);
  EXPECT_FALSE(wispOfTheLast);
}

TEST_F(SpawnerTest, WhenTheCountdownEndsFirstTheCrystalVanishesWithoutPiecesAndItsEnemiesStay) {
  EnemySpawner* crystal = DropCrystal();
  RunUntilAllReleased(*crystal);
  const std::vector<eng::Object*> enemies = Released(*crystal);
  RunFor(60.5f);
  EXPECT_TRUE(crystalObject) << "still counting down";
  RunFor(1);
  EXPECT_FALSE(crystalObject);
  EXPECT_FALSE(PiecesDropped());
  EXPECT_EQ(FindAllNamed(world, "PoolEnemy(Clone)").size(), enemies.size());
}

// Outside the nine stages there is no pool: the releases create nothing, so
// the crystal is "emptied" as soon as it has released its count, and shatters.
class SpawnerOutsideTheStagesTest : public SpawnerTest {
 protected:
  void SetUp() override {
    sceneName = "Stage-Jungle-1";
    SpawnerTest::SetUp();
  }
};

TEST_F(SpawnerOutsideTheStagesTest, ACrystalReleasesNothingAndShattersIntoPieces) {
  EnemySpawner* crystal = DropCrystal();
  RunUntilAllReleased(*crystal);
  EXPECT_EQ(crystal->enemiesAlive, 4);
  EXPECT_EQ(crystal->counterText->text, "4/4");
  EXPECT_TRUE(Released(*crystal).empty());
  EXPECT_EQ(FindAllNamed(world, "PoolEnemy(Clone)").size(), 0u);
  RunFrames(2);
  EXPECT_TRUE(PiecesDropped());
}

// A player with its collider on a kinematic body, moved in and out of a spawn
// area at minute 12, where the wait is fixed at `minSpawnDelay`.
class SpawnAreaTest : public SpawnerTest {
 protected:
  void SetUp() override {
    SpawnerTest::SetUp();
    timer->timerMinutesCounter = 12;
    const auto tmpl = eng::Assets().Load<eng::Template>("Templates/Spawners/EnemySpawnArea.template.json");
    ASSERT_TRUE(tmpl);
    areaObject = world.Instantiate(*tmpl, {0, 0, 0});
    area = areaObject->GetComponent<EnemySpawnerInsideArea>();
    area->objectsToSpawn = normalEnemy;

    player = world.CreateObject("Character-Kyudo");
    player->SetTag("Player");
    player->SetLayer(eng::NameToLayer("Player"));
    auto* body = player->AddComponent<eng::Rigidbody2D>();
    body->SetBodyType(eng::RigidbodyType2D::Kinematic);
    player->AddComponent<eng::BoxCollider2D>()->SetSize({0.6f, 1.6f});
    player->transform().SetPosition({40, 1, 0});
  }
  size_t Spawned() const { return FindAllNamed(world, "PoolEnemy(Clone)").size(); }
  void Enter() { player->transform().SetPosition({1, 1, 0}); }
  void Leave() { player->transform().SetPosition({40, 1, 0}); }

  eng::Object* areaObject = nullptr;
  EnemySpawnerInsideArea* area = nullptr;
  eng::Object* player = nullptr;
};

TEST_F(SpawnAreaTest, FromMinuteTenAnAreaSpawnsEveryMinSpawnDelayOnlyWhileThePlayerIsInside) {
  RunFor(25);
  EXPECT_EQ(Spawned(), 0u) << "nobody inside";
  Enter();
  RunFor(9.9f);
  EXPECT_EQ(Spawned(), 0u);
  RunFor(0.2f);
  EXPECT_EQ(Spawned(), 1u);
  RunFor(10);
  EXPECT_EQ(Spawned(), 2u);
  Leave();
  RunFor(30);
  EXPECT_EQ(Spawned(), 2u) << "the countdown stands still outside";
  for (eng::Object* enemy : FindAllNamed(world, "PoolEnemy(Clone)")) {
    EXPECT_EQ(enemy->parent(), areaObject);
    const eng::Vec3 at = enemy->transform().position();
    const eng::Object* box = area->spawnArea.Get();
    EXPECT_LE(std::abs(at.x - box->transform().position().x), box->transform().localScale().x / 2);
    EXPECT_LE(std::abs(at.y - box->transform().position().y), box->transform().localScale().y / 2);
  }
}

}  // namespace

namespace {

// A trap on an enemy throws an obstacle every 5 s carrying the enemy's maximum
// damage at that moment (it grows with the run); the obstacle it leaves where
// it lands is tested with the thrown obstacles.
TEST_F(SpawnerTest, ATrapThrowsAnObstacleEveryFiveSecondsWithItsEnemysMaximumDamage) {
  eng::Object* enemy = world.CreateObject("Trapper");
  auto* behaviour = enemy->AddComponent<game::EnemyBehaviour>();
  behaviour->SetEnabled(false);
  behaviour->maxEnemyDamage = 30;
  const auto trapTemplate = eng::Assets().Load<eng::Template>("Templates/Spawners/EnemySpawningTrap.template.json");
  ASSERT_TRUE(trapTemplate);
  world.Instantiate(*trapTemplate, {0, 1, 0}, eng::Quat::Identity(), enemy);
  RunFor(4.9f);
  EXPECT_TRUE(FindAllNamed(world, "TrapDrop(Clone)").empty());
  RunFor(0.2f);
  const auto first = FindAllNamed(world, "TrapDrop(Clone)");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->GetComponent<game::EnemyObstacleSpawner>()->damage, 30);
  RunFor(1.5f);
  const auto landed = FindAllNamed(world, "TrapObstacle(Clone)");
  ASSERT_EQ(landed.size(), 1u) << "the first landed on the floor";
  EXPECT_EQ(landed[0]->GetComponent<game::EnemyWeaponCollider>()->damageAmount, 30);
  behaviour->maxEnemyDamage = 36;
  RunFor(3.5f);
  const auto second = FindAllNamed(world, "TrapDrop(Clone)");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]->GetComponent<game::EnemyObstacleSpawner>()->damage, 36);
}

}  // namespace

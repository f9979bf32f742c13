// The special enemies and hazards: the shadow's choice of pool over minute,
// scene index and scene (and an index that always fits the pool it is made
// from), the vase's money by minute and its single break, the thrown
// obstacle landing once, the boss's health bar, the ghost trail and the
// fading aura of a dead enemy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Enemy/EnemyAuras.hpp"
#include "Scripts/Enemy/EnemyBossHealthHUD.hpp"
#include "Scripts/Enemy/EnemyCrystalPeopleBehaviour.hpp"
#include "Scripts/Enemy/EnemyGhostEffect.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyObstacleSpawner.hpp"
#include "Scripts/Enemy/EnemyPools.hpp"
#include "Scripts/Enemy/EnemyShadowSpawner.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/Timer.hpp"
#include "Tests/Game/EnemyTestFixture.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::EnemyPools;
using game::EnemyShadowSpawner;

// Runs special enemies and hazards against shared scenery: a floor, and a controller carrying the
// timer and the enemy pools. Tests set the timer's minute by hand, spawn or assemble the object
// under test, step frames, and then look for results by object name or component state. The
// controller is kept through scene loads, so the minute and the pools filled by a test stay
// available to the objects that read them.
class SpecialEnemiesTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UsePhysics();
    UseShippedSettings();
    UseNamedScenes();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));
    controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    timer = controller->AddComponent<game::Timer>();
    timer->SetEnabled(false);  // the tests set the minute
    pools = controller->AddComponent<EnemyPools>();
    world.DontDestroyOnLoad(controller);
    // Centred at y -0.5 with a height of 1, so its top lies at y 0, the height at which most
    // objects here are spawned.
    floor = Block("Floor", "Ground", {0, -0.5f}, {60, 1});
  }
  // Gives each case of a loop a whole new world within one test. The fixture's pointers then refer
  // to new objects, so pools and the minute must be filled in after this call.
  void Fresh() {
    TearDown();
    SetUp();
  }

  eng::Object* controller = nullptr;
  eng::Object* floor = nullptr;
  game::Timer* timer = nullptr;
  EnemyPools* pools = nullptr;
};

// ---- Shadows ----

TEST_F(SpecialEnemiesTest, TheShadowsPoolByMinuteSceneIndexAndScene) {
  using Biome = EnemyPools::Biome;
  // An empty biome means the scene gives the shadow no pool at all, which differs from falling
  // back to the default.
  struct Case {
    const char* scene;
    int sceneIndex, minutes;
    std::optional<Biome> biome;
    bool hard;
  };
  // Hard needs either a late minute or a high scene index: minute 9 at index 0 is not hard and
  // minute 12 is, while index 3 at minute 2 is not and index 4 at minute 0 is.
  const Case cases[] = {
      {"Stage1-1", 0, 5, Biome::Jungle, false}, {"Stage1-1", 0, 12, Biome::Jungle, true},
      {"Stage1-3", 0, 9, Biome::Jungle, false}, {"Stage1-2", 4, 0, Biome::Jungle, true},
      {"Stage1-2", 5, 3, Biome::Jungle, true},  {"Stage2-1", 0, 15, Biome::Desert, true},
      {"Stage3-2", 3, 2, Biome::Snow, false},   {"Stage-Village-Jungle", 0, 2, std::nullopt, false},
      {"Dungeon", 6, 0, Biome::Desert, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scene << " index " << c.sceneIndex << " minute " << c.minutes);
    // Desert is passed as the fallback. "Dungeon" names no biome and receives it, while the
    // village scene yields none in spite of it.
    EXPECT_EQ(EnemyShadowSpawner::BiomeFor(c.scene, c.sceneIndex, Biome::Desert), c.biome);
    EXPECT_EQ(EnemyShadowSpawner::HardAtSpawn(c.minutes, c.sceneIndex), c.hard);
  }
}

TEST_F(SpecialEnemiesTest, AShadowBecomesAnEnemyOfThePoolItIsMadeFrom) {
  const auto tmpl = [](const char* name) { return enemytest::NamedTemplate(name); };
  struct Case {
    int startMinute, endMinute;
    const char* made;
  };
  // A normal pool longer than the hard one and than the silhouettes: a normal index past the hard pool's end
  // must not be used on it once minute 10 passes during the fade.
  const Case cases[] = {{5, 5, "Normal(Clone)"}, {12, 12, "Hard(Clone)"}, {9, 10, "Hard(Clone)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startMinute);
    Fresh();
    ASSERT_TRUE(world.LoadSceneNow("Stage1-1"));
    // Six normal entries against a single hard entry and a single silhouette: only index 0 fits
    // all three, so any other draw would run past the end of a shorter list.
    pools->enemiesForest.assign(6, tmpl("Normal"));
    pools->enemiesForestHard = {tmpl("Hard")};
    pools->enemiesForestSprite = {eng::Assets().Load<eng::Sprite>("Sprites/Enemies/Jungle/Melee.sheet.json#idle_0")};
    timer->timerMinutesCounter = c.startMinute;
    for (std::uint64_t seed = 1; seed < 8; ++seed) {  // several draws of the index
      // Fixed seeds make the draws repeatable, so a failure for one seed can be reproduced.
      eng::Rng().Seed(seed);
      eng::Object* shadow = Spawn("Templates/Spawners/EnemyShadow.template.json", {0, 0, 0});
      RunFrames(2);
      auto* spawner = shadow->GetComponent<EnemyShadowSpawner>();
      // Holds for every seed although the normal pool has six entries, because the index must fit
      // the shortest list involved.
      EXPECT_EQ(spawner->indexEnemiesBiome, 0);
      EXPECT_GT(shadow->transform().position().y, 0) << "it rises";
      // The minute changes while the shadow is still rising. In the 9 to 10 case the index was
      // drawn under the normal rules, but the enemy must come from the hard pool.
      timer->timerMinutesCounter = c.endMinute;
      RunFor(1.6f);
      EXPECT_EQ(Named(c.made).size(), 1u);
      EXPECT_TRUE(Named("EnemyShadow(Clone)").empty());
      // Removes the enemy and gives the world a frame to let it go, so the next seed again expects
      // exactly one.
      for (eng::Object* o : Named(c.made)) world.Destroy(o);
      RunFrames(1);
      timer->timerMinutesCounter = c.startMinute;
    }
  }
}

// ---- Vases and crystal people ----

TEST_F(SpecialEnemiesTest, AMoneyVasePaysByMinuteAndBreaksOnce) {
  // Ten at minute 0 and ten more for each further minute, up to 100: minute 3 gives 10 + 3 * 10 =
  // 40, and minute 30 still pays 100.
  const std::pair<int, std::int32_t> cases[] = {{0, 10}, {3, 40}, {9, 100}, {30, 100}};
  for (const auto& [minutes, money] : cases) {
    SCOPED_TRACE(minutes);
    EXPECT_EQ(game::EnemyCrystalPeopleBehaviour::VaseMoneyAt(minutes), money);
  }
  timer->timerMinutesCounter = 3;
  eng::Object* vase = Spawn("Templates/World/Vase.template.json", {0, 0, 0});
  RunFrames(2);
  auto* health = vase->GetComponent<game::EnemyHealth>();
  ASSERT_GT(health->maxHealth, 0);
  // One hit for the full health breaks the vase at once, whatever health its template gives it.
  health->TakeDamage({.damage = health->maxHealth, .noExp = true});
  RunFor(1);  // no background chunk: skipped, and nothing repeats
  int vaseCoins = 0;
  // Counts only coins worth 40, the pay for the minute 3 set above, so a second break would raise
  // the count to 2.
  for (eng::Object* coin : Named("Money(Clone)"))
    if (coin->GetComponent<game::MoneyCoins>()->amount == 40) ++vaseCoins;
  EXPECT_EQ(vaseCoins, 1);
}

TEST_F(SpecialEnemiesTest, ACrystalPersonBreaksIntoOneShardThatPaysCrystals) {
  eng::Object* person = Spawn("Templates/World/CrystalPeople.template.json", {0, 0, 0});
  RunFrames(2);
  auto* behaviour = person->GetComponent<game::EnemyCrystalPeopleBehaviour>();
  // The sprite shown and the stored index must agree, since the index is what ties the person to
  // its entry in the sprite list.
  EXPECT_EQ(person->GetComponent<eng::SpriteRenderer>()->sprite,
            behaviour->spritesBeforeCrystalPlayer[static_cast<std::size_t>(behaviour->indexCrystalPlayer)]);
  auto* health = person->GetComponent<game::EnemyHealth>();
  health->TakeDamage({.damage = health->maxHealth, .noExp = true});
  RunFor(0.5f);
  EXPECT_EQ(Named("Crystal-Pieces").size(), 1u);
}

// ---- Thrown obstacles ----

TEST_F(SpecialEnemiesTest, AThrownObstacleLandsOnceAndCarriesItsDamage) {
  Block("Wall", "Wall", {-1.2f, 0.5f}, {1, 2});  // ground and wall met in one step
  // The wall's right face is at x -0.7 and the floor's top at y 0, so the throw starts 0.2 from
  // one and 0.3 above the other.
  eng::Object* thrown = Spawn("Templates/Spawners/Thrown-Fire.template.json", {-0.5f, 0.3f, 0});
  // Set on the thrown object before it lands; the obstacle it leaves behind must carry the same
  // value in its weapon collider.
  thrown->GetComponent<game::EnemyObstacleSpawner>()->damage = 17;
  RunFor(2);
  const auto obstacles = Named("Fire");
  ASSERT_EQ(obstacles.size(), 1u) << "one obstacle, named for its kind";
  auto* weapon = obstacles[0]->GetComponent<game::EnemyWeaponCollider>();
  EXPECT_EQ(weapon->damageAmount, 17);
  EXPECT_TRUE(weapon->fireHitbox);
  EXPECT_TRUE(Named("Thrown-Fire(Clone)").empty());

  // A trap's throw that never lands goes after 7 s.
  world.Destroy(floor);
  eng::Object* lost = Spawn("Templates/Spawners/TrapDrop.template.json", {0, 40, 0});
  // A handle turns false once its object is destroyed, whereas the raw pointer could not be tested
  // after that.
  const eng::Handle<eng::Object> gone(lost);
  RunFor(6.9f);
  EXPECT_TRUE(gone);
  RunFor(0.2f);
  EXPECT_FALSE(gone);
}

// ---- Boss bar, ghost trail, aura ----

TEST_F(SpecialEnemiesTest, TheBossBarFollowsItsBossAndGoesWithIt) {
  eng::Object* boss = world.CreateObject("Boss");
  auto* health = boss->AddComponent<game::EnemyHealth>();
  // Switched off so that the health values set by hand below are the ones the bar reads.
  health->SetEnabled(false);
  health->maxHealth = 1000;
  health->currentHealth = 250;
  eng::Object* bar = world.CreateObject("BossBar");
  auto* fill = world.CreateObject("Fill", bar)->AddComponent<eng::ui::Image>();
  auto* text = world.CreateObject("Text", bar)->AddComponent<eng::ui::Text>();
  auto* name = world.CreateObject("Name", bar)->AddComponent<eng::ui::Text>();
  auto* hud = bar->AddComponent<game::EnemyBossHealthHUD>();
  hud->healthFill = fill;
  hud->healthText = text;
  hud->bossNameText = name;
  // The last argument is where the bar is placed, read back below as y 250.
  hud->SetupHealthbarBoss(*health, "Jungle King", {3, 250, 0});
  RunFrames(1);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
  EXPECT_EQ(text->text, "250/1000");
  EXPECT_EQ(name->text, "Jungle King");
  EXPECT_FLOAT_EQ(bar->transform().position().y, 250);
  // Only the flag changes, while the health stays at 250, so the bar must go by isDead and not by
  // an empty health value.
  health->isDead = true;
  const eng::Handle<eng::Object> gone(bar);
  RunFrames(1);
  EXPECT_FALSE(gone);
}

TEST_F(SpecialEnemiesTest, TheGhostTrailShowsTheEnemysSpriteTintedAndFades) {
  eng::Object* enemy = world.CreateObject("Teleporter");
  auto* sprite = enemy->AddComponent<eng::SpriteRenderer>();
  sprite->sprite = eng::Assets().Load<eng::Sprite>("Sprites/Enemies/Jungle/Melee.sheet.json#idle_0");
  auto* trail = enemy->AddComponent<game::EnemyGhostEffect>();
  trail->ghost = enemytest::MakeTemplate({{"name", "Ghost"}, {"components", {{{"type", "SpriteRenderer"}}}}});
  trail->initGhostDelay = 0.1f;
  // Selects the ice tint, which is why the ghost's blue is compared with iceColor.
  trail->iceHitbox = true;
  trail->MakeGhost();
  auto ghosts = Named("Ghost(Clone)");
  ASSERT_EQ(ghosts.size(), 1u);
  auto* shown = ghosts[0]->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(shown->sprite, sprite->sprite);
  EXPECT_EQ(shown->color.b, trail->iceColor.b);
  // No time has passed since the first call, so the 0.1 s delay is still running and this call
  // adds nothing.
  trail->MakeGhost();
  EXPECT_EQ(Named("Ghost(Clone)").size(), 1u) << "one a period";
  RunFor(0.6f);
  EXPECT_TRUE(Named("Ghost(Clone)").empty()) << "each gone after 0.5 s";
}

TEST_F(SpecialEnemiesTest, ADeadEnemysAuraSwitchesOffAndFadesOverFiveSeconds) {
  eng::Object* healer = world.CreateObject("Healer");
  auto* health = healer->AddComponent<game::EnemyHealth>();
  health->SetEnabled(false);
  eng::Object* auraObject = world.CreateObject("HealsAura", healer);
  auto* look = auraObject->AddComponent<eng::SpriteRenderer>();
  look->color.a = 0.8f;
  auto* col = auraObject->AddComponent<eng::CircleCollider2D>();
  col->SetIsTrigger(true);
  eng::Object* sparkles = world.CreateObject("Sparkles", auraObject);
  auto* aura = auraObject->AddComponent<game::EnemyAuras>();
  aura->aurasSpritesRenderer = look;
  aura->sparklingParticles = sparkles;
  // Shows that the collider stays on while the enemy lives, so the later check proves that death
  // switched it off.
  RunFrames(2);
  EXPECT_TRUE(col->enabled());
  health->isDead = true;
  // Long frames keep the sums simple: a fifth per second over 0.25 s takes off 0.05, from 0.8 to
  // 0.75.
  frameSeconds = 0.25f;
  RunFrames(1);
  EXPECT_FALSE(col->enabled());
  EXPECT_FALSE(sparkles->activeSelf());
  EXPECT_NEAR(look->color.a, 0.75f, 1e-4f) << "a fifth of the alpha per second";
  // Seventeen frames in all would take off 0.85 from 0.8, so the alpha has to stop at 0 and not go
  // negative.
  RunFrames(16);
  EXPECT_FLOAT_EQ(look->color.a, 0);
}

}  // namespace

// The item attacks as their shipped templates build them, on a floor with
// the shipped layers and collision matrix: the homing projectile's choice of
// prey and its lives, the launcher, the dynamite's blast, the blade wave,
// the falling strikes, the auras and the enemy counter, and the character's
// attack making the real copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"
#include "Scripts/Items/AuraCollideEnemies.hpp"
#include "Scripts/Items/BladeWaveEffect.hpp"
#include "Scripts/Items/ItemsProjectilesSpawner.hpp"
#include "Scripts/Items/ItemsSpawnedActivateOnGrounded.hpp"
#include "Scripts/Items/ItemsSpawnedAuras.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Items/ProjectilesDynamite.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Tests/Game/EnemyTestFixture.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr const char* kEnemy = "Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json";
// A std::string, unlike the enemy path above, so that template names can be joined to it with a
// plus sign.
const std::string kItems = "Templates/Effects/Items/";

class ItemAttacksTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    UsePhysics();
    UseShippedSettings();
    std::vector<std::string> errors;
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json", errors));
    UseAnimation();
    // The floor's top is at y = 0, since it is one unit high and centred at -0.5. Heights in the
    // tests are therefore heights above the ground.
    Block("Floor", "Ground", {0, -0.5f}, {80, 1});
  }
  // Each table case gets a new world, so copies left by one case cannot be counted by the next.
  // Objects and components obtained earlier must not be used after this call.
  void Fresh() {
    TearDown();
    SetUp();
  }
  // A bare object whose only point is its tag, to be touched by hand.
  eng::Collider2D& Tagged(const std::string& tag) {
    // Each call makes a new object, even for a tag used before. The collider belongs to the world,
    // so the reference lasts only until that world is torn down.
    eng::Object* o = world.CreateObject("Touched-" + tag);
    o->SetTag(tag);
    return *o->AddComponent<eng::BoxCollider2D>();
  }
};

// ---- The homing projectile ----

TEST_F(ItemAttacksTest, TheHomingTable) {
  // The three ways a target reaches the projectile: none, so that it hunts for itself; a target
  // marked as being chased; or one set by the tracker. The last two differ only in which flag goes
  // with the target.
  enum class Given { None, Chasing, Tracker };
  struct Case {
    const char* name;
    Given given;
    bool enemyAppears;  // one comes after a second of waiting
    bool targetGoes;    // the given target is destroyed
    bool hangs;         // still where it started, rotation frozen, after the wait
    bool alive;         // after the whole run
  };
  // Only the shot without any target hangs still. The one that finds an enemy is spent on it, and
  // the one given a mark survives because the mark has no collider to hit. A tracker's shot goes
  // when its target does.
  const Case cases[] = {
      {"no enemy", Given::None, false, false, true, true},
      {"an enemy appearing", Given::None, true, false, true, false},
      {"a given target", Given::Chasing, false, false, false, true},
      {"a tracker's target gone", Given::Tracker, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    eng::Object* shot = Spawn(kItems + "Projectiles-Shuriken.template.json", {0, 4, 0});
    ASSERT_NE(shot, nullptr);
    auto* homing = shot->GetComponent<game::ProjectilesHoming>();
    auto* body = shot->GetComponent<eng::Rigidbody2D>();
    eng::Object* mark = nullptr;
    if (c.given != Given::None) {
      mark = world.CreateObject("Mark");
      // The mark is level with the shot and 20 units to the right, so flying towards it shows up
      // as a change in x, which is what the check below measures.
      mark->transform().SetPosition({20, 4, 0});
      homing->enemy = mark;
      homing->projectileChasingTarget = c.given == Given::Chasing;
      homing->crystalEnemiesTracker = c.given == Given::Tracker;
    }
    RunFor(1);
    EXPECT_EQ(std::abs(shot->transform().position().x) < 0.2f, c.hangs);
    EXPECT_EQ(body->freezeRotation(), c.hangs);
    if (c.enemyAppears) {
      eng::Object* enemy = Spawn(kEnemy, {4, 0, 0});
      RunFrames(2);
      EXPECT_EQ(homing->enemy.Get(), enemy) << "hunting as soon as an enemy exists";
    }
    if (c.targetGoes) world.Destroy(mark);
    RunFor(3);
    // The shot is looked up by name because it may have been destroyed by now, and its pointer
    // could then no longer be followed.
    EXPECT_EQ(!Named("Projectiles-Shuriken(Clone)").empty(), c.alive);
  }
}

TEST_F(ItemAttacksTest, AHunterTakesTheNearestLivingEnemyAndNeverTimesOut) {
  eng::Object* corpse = Spawn(kEnemy, {1, 0, 0});
  eng::Object* older = Spawn(kEnemy, {-30, 0, 0});
  eng::Object* nearer = Spawn(kEnemy, {12, 0, 0});
  ASSERT_TRUE(corpse && older && nearer);
  // The corpse is closest, one unit along, but flagged dead. Of the living, the enemy at 12 beats
  // the one at -30 even though that one was spawned earlier, so neither spawn order nor distance
  // alone decides.
  corpse->GetComponent<game::EnemyHealth>()->isDead = true;
  eng::Object* shot = Spawn(kItems + "Projectiles-Shuriken.template.json", {0, 4, 0});
  auto* homing = shot->GetComponent<game::ProjectilesHoming>();
  homing->destroyObjectsInSeconds = true;
  // The frames run below last well over 0.2 s, so the shot would be gone if the time limit applied
  // to a hunter.
  homing->durToDestroy = 0.2f;
  RunFrames(2);
  EXPECT_EQ(homing->enemy.Get(), nearer) << "the corpse is passed by, the older one is far off";
  RunFor(0.6f);
  EXPECT_FALSE(Named("Projectiles-Shuriken(Clone)").empty()) << "a hunter outlives its time";
}

TEST_F(ItemAttacksTest, TheLivesTable) {
  struct Case {
    const char* name;
    bool toPlayer, notEnemies, homing, canHitEnemies;
    const char* tag;
    bool costs;
  };
  // The flags decide whom a touch counts against. An ordinary shot is spent on enemies only while
  // it is homing and allowed to hit them, and on ground or walls regardless. Shots meant for the
  // player, or not meant for enemies, lose a life on the player instead.
  const Case cases[] = {
      {"homing on an enemy's body", false, false, true, true, "EnemiesBody", true},
      {"homing, in its first half second", false, false, true, false, "EnemiesBody", false},
      {"straight on an enemy's body", false, false, false, true, "EnemiesBody", false},
      {"on the ground", false, false, false, false, "Ground", true},
      {"on a wall", false, false, true, false, "Wall", true},
      {"on the player", false, false, true, true, "Player", false},
      {"an enemy's shot on the player", true, false, true, true, "Player", true},
      {"an enemy's shot on the ground", true, false, true, true, "Ground", false},
      {"not for enemies, on an enemy", false, true, true, true, "EnemiesBody", false},
      {"not for enemies, on the player", false, true, false, false, "Player", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    eng::Object* shot = Spawn(kItems + "Projectiles-Cannon Ball.template.json", {0, 4, 0});
    auto* homing = shot->GetComponent<game::ProjectilesHoming>();
    homing->projectilesToPlayer = c.toPlayer;
    homing->notCollideEnemies = c.notEnemies;
    homing->homingProjectiles = c.homing;
    homing->canCollideEnemies = c.canHitEnemies;
    // With two lives, a touch that costs leaves 1 and the second touch ends the projectile, while
    // one that does not leaves 2 both times. No frame runs between spawning and touching, so the
    // flags set here are what the hits see.
    homing->projectileLifes = 2;
    eng::Collider2D& touched = Tagged(c.tag);
    homing->OnTriggerEnter2D(touched);
    EXPECT_EQ(homing->projectileLifes, c.costs ? 1 : 2);
    homing->OnTriggerEnter2D(touched);
    EXPECT_EQ(shot->IsDestroyPending(), c.costs) << "the last life lost";
    homing->unDestroyable = true;
  }
}

TEST_F(ItemAttacksTest, AnUndestroyableProjectileIgnoresHitsAndTime) {
  eng::Object* shot = Spawn(kItems + "Projectiles-Wisp.template.json", {0, 4, 0});
  auto* homing = shot->GetComponent<game::ProjectilesHoming>();
  homing->unDestroyable = true;
  // Both ways to end are armed, a hit on the ground and a limit of 0.1 s, and the second that
  // follows is far past that limit.
  homing->destroyObjectsInSeconds = true;
  homing->durToDestroy = 0.1f;
  homing->OnTriggerEnter2D(Tagged("Ground"));
  RunFor(1);
  EXPECT_FALSE(shot->IsDestroyPending());
}

// ---- The launcher ----

TEST_F(ItemAttacksTest, TheCrossbowLauncherShootsItsArrowTheWayItWasToldAndBothGo) {
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right" : "left");
    Fresh();
    eng::Object* launcher = Spawn(kItems + "Items-Crossbow Launcher.template.json", {0, 3, 0});
    // The direction travels through the animator: it is set there as a parameter before any frame
    // runs, and the spawner's own facing must then agree with it.
    launcher->GetComponent<eng::Animator>()->SetBool(game::PlayerAttack::kLauncherFacingRight, right);
    RunFor(0.3f);
    EXPECT_EQ(launcher->GetComponent<game::ItemsProjectilesSpawner>()->facingRight, right);
    const std::vector<eng::Object*> arrows = Named("Projectiles-Arrow(Clone)");
    ASSERT_EQ(arrows.size(), 1u) << "one arrow, on the release frame";
    const float vx = arrows[0]->GetComponent<eng::Rigidbody2D>()->velocity().x;
    // Flipping the sign for the left case lets one check cover both directions, and an arrow that
    // hardly moves fails it too.
    EXPECT_GT(right ? vx : -vx, 1) << "pushed along the facing";
    RunFor(1);
    EXPECT_TRUE(Named("Projectiles-Arrow(Clone)").empty()) << "the arrow flies for a second";
    RunFor(1);
    EXPECT_TRUE(Named("Items-Crossbow Launcher(Clone)").empty()) << "the launcher goes after 2 s";
  }
}

// ---- Dynamite ----

TEST_F(ItemAttacksTest, AnEnemyChargePassesItsDamageToTheBlastAndGoesHalfASecondLater) {
  eng::Object* charge = world.CreateObject("Charge");
  // The object stays inactive while it is put together, so its components do not start before the
  // damage, the delay and the blast template are set.
  charge->SetActive(false);
  charge->AddComponent<game::EnemyWeaponCollider>()->damageAmount = 37;
  auto* dynamite = charge->AddComponent<game::ProjectilesDynamite>();
  dynamite->durToExplodes = 1;
  // The blast needs a weapon collider of its own, since that is where the charge's 37 points of
  // damage are handed on.
  dynamite->explosions =
      enemytest::MakeTemplate({{"name", "Blast"}, {"components", {{{"type", "EnemyWeaponCollider"}}}}});
  charge->SetActive(true);
  RunFor(0.9f);
  EXPECT_TRUE(Named("Blast(Clone)").empty()) << "not before its delay";
  RunFor(0.2f);
  const std::vector<eng::Object*> blasts = Named("Blast(Clone)");
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0]->GetComponent<game::EnemyWeaponCollider>()->damageAmount, 37);
  EXPECT_EQ(dynamite->damage, 37);
  // This brings the total to 1.7 s, past the one second delay and the half second for which the
  // spent charge remains.
  RunFor(0.6f);
  EXPECT_TRUE(Named("Charge").empty());
}

// ---- Blade wave ----

TEST_F(ItemAttacksTest, ABladeWaveSurvivesTheFirstEnemyAndEndsOnTheSecondFadingAsItGoes) {
  eng::Object* wave = Spawn(kItems + "Items-Blade Wave.template.json", {0, 1, 0});
  auto* blade = wave->GetComponent<game::BladeWaveEffect>();
  // The last argument sends the wave to the left. A quarter of a second at 2 units a second takes
  // it from 0 to -0.5, and half of its opacity is gone by then.
  blade->SetupTargetBladeWave({0, 1}, {1, 1}, false);
  RunFor(0.25f);
  EXPECT_NEAR(wave->transform().position().x, -0.5f, 0.05f) << "2 units a second, to the left";
  EXPECT_NEAR(wave->GetComponent<eng::SpriteRenderer>()->color.a, 0.5f, 0.05f);
  // The ground touch must not use up the wave. If it counted as a hit, the first enemy would
  // already end it and the next check would fail.
  blade->OnTriggerEnter2D(Tagged("Ground"));
  blade->OnTriggerEnter2D(Tagged("Enemies"));
  EXPECT_FALSE(wave->IsDestroyPending()) << "cuts through the first";
  blade->OnTriggerEnter2D(Tagged("Enemies"));
  EXPECT_TRUE(wave->IsDestroyPending()) << "ends on the second";
}

TEST_F(ItemAttacksTest, ABladeWaveTouchingNothingGoesAfterItsTime) {
  Spawn(kItems + "Items-Blade Wave.template.json", {0, 3, 0});
  // The two waits bracket the lifetime of an untouched wave: still there at 0.5 s, gone by 0.7 s.
  RunFor(0.5f);
  EXPECT_EQ(Named("Items-Blade Wave(Clone)").size(), 1u);
  RunFor(0.2f);
  EXPECT_TRUE(Named("Items-Blade Wave(Clone)").empty());
}

// ---- Falling strikes ----

TEST_F(ItemAttacksTest, AFallingStrikeExplodesOnceOnTheGroundAndAWallDoesNotWakeIt) {
  struct Case {
    const char* strike;
    const char* blast;
  };
  const Case cases[] = {
      {"Items-Mjolnir Strike", "Explosions-Circle-Mjolnir(Clone)"},
      {"Items-Frozen Spear Strike", "Explosions-Circle-Ice Frozen Spear(Clone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strike);
    Fresh();
    eng::Object* strike = Spawn(kItems + c.strike + ".template.json", {0, 8, 0});
    ASSERT_NE(strike, nullptr);
    auto* grounded = strike->GetComponent<game::ItemsSpawnedActivateOnGrounded>();
    grounded->OnTriggerEnter2D(Tagged("Wall"));
    EXPECT_FALSE(grounded->grounded) << "a wall platform leaves it inert";
    // Stops on the frame of landing, so the times below count from the impact and not from the
    // spawn. The limit of 120 frames is two seconds, and the assertion after the loop fails if the
    // strike has not landed by then.
    for (int i = 0; i < 120 && !grounded->grounded; ++i) RunFrames(1);
    ASSERT_TRUE(grounded->grounded) << "landed on the floor";
    EXPECT_NEAR(strike->transform().position().y, 0.5f, 0.3f);
    RunFor(0.2f);
    EXPECT_EQ(Named(c.blast).size(), 1u);
    // Waking the strike by hand repeats what landing did. The count has to stay at one, so the
    // strike must remember that it has already exploded.
    grounded->ActivateScript();
    RunFor(0.15f);
    EXPECT_EQ(Named(c.blast).size(), 1u) << "woken again: no second blast";
    RunFor(1);
    EXPECT_TRUE(Named(std::string(c.strike) + "(Clone)").empty()) << "gone after lingering";
  }
}

// ---- Auras ----

TEST_F(ItemAttacksTest, AnAuraShowsAfterItsDelayHoldsItsAmountAndGoes) {
  eng::Object* holder = world.CreateObject("Aura-WeepingFig");
  // The aura's fields are set while the holder is inactive, so that it starts with its own delay
  // and lifetime. The trigger and the picture are checked right after activation, before any frame
  // has run, and must already be off.
  holder->SetActive(false);
  holder->SetTag("WeepingFig");
  auto* trigger = holder->AddComponent<eng::CircleCollider2D>();
  trigger->SetIsTrigger(true);
  eng::Object* shown = world.CreateObject("Shown", holder);
  auto* aura = holder->AddComponent<game::ItemsSpawnedAuras>();
  aura->aura = shown;
  aura->setupAuraDelay = 0.5f;
  aura->destroyTimeCountdown = 2;
  holder->SetActive(true);
  // The amount is handed over while the aura is still hidden, and has to be unchanged once the
  // delay is over and it shows.
  aura->SetupHealsAmount(7);
  EXPECT_FALSE(trigger->enabled());
  EXPECT_FALSE(shown->activeSelf());
  RunFor(0.6f);
  EXPECT_TRUE(trigger->enabled());
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(aura->amount, 7);
  // With the 0.6 s before it this makes 2.7 s, which is past the half second of delay and the two
  // seconds of countdown taken together.
  RunFor(2.1f);
  EXPECT_TRUE(Named("Aura-WeepingFig").empty());
}

TEST_F(ItemAttacksTest, TheEnemyCounterCountsEnemiesOnly) {
  eng::Object* holder = world.CreateObject("Counter");
  auto* counter = holder->AddComponent<game::AuraCollideEnemies>();
  eng::Collider2D& enemy = Tagged("Enemies");
  eng::Collider2D& other = Tagged("Ground");
  counter->OnTriggerEnter2D(enemy);
  // The same collider enters twice and counts twice: the counter adds up events and does not
  // remember which enemy caused them. The ground collider that follows leaves the count at 2.
  counter->OnTriggerEnter2D(enemy);
  counter->OnTriggerEnter2D(other);
  EXPECT_TRUE(counter->collideEnemies);
  EXPECT_EQ(counter->enemiesAmount, 2);
  counter->OnTriggerExit2D(enemy);
  EXPECT_FALSE(counter->collideEnemies);
  EXPECT_EQ(counter->enemiesAmount, 1);
}

}  // namespace

// The exchange of blows: an enemy weapon's hit window on the player, what
// projectiles, explosions and obstacles do after a hit, and the body
// trigger's crystal obstacles, distance hiding, item projectiles by name and
// the ability notes that the enemy's health reads in the same contact.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/World.hpp"
#include "Scripts/CatapultTrampoline.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/TroopsSoldierBehaviour.hpp"
#include "Tests/Game/EnemyBehaviourTestFixture.hpp"

namespace enemybehaviourtest {
namespace {

using game::TroopsSoldierBehaviour;

// Moves weapons, projectiles and obstacles onto the player, troops or an enemy, runs the physics,
// and checks what the contact did to health, status flags and the touching object itself. World,
// player, enemy and stats come from the base fixture. Touch places an object and steps the frames
// in which its contact is noticed, so a contact has to be ended by moving the object away before
// another can begin. The table-driven tests call NextCase at the end of each row so that the next
// row builds its own objects.
class EnemyHitCollidersTest : public EnemyBehaviourFixture {
 protected:
  // A weapon of its own (not an enemy's): a trigger box on a kinematic body, far from everything.
  game::EnemyWeaponCollider* MakeWeapon(const std::string& name, bool dynamicBody = false) {
    eng::Object* o = world.CreateObject(name);
    o->SetTag("HitBoxEnemyWeapons");
    o->SetLayer(kEnemyWeaponsLayer);
    o->transform().SetPosition({50, 5, 0});
    auto* body = o->AddComponent<eng::Rigidbody2D>();
    body->SetBodyType(dynamicBody ? eng::RigidbodyType2D::Dynamic : eng::RigidbodyType2D::Kinematic);
    // Matters for the dynamic variant, which would otherwise fall away from the spot where Touch
    // put it.
    body->SetGravityScale(0);
    auto* box = o->AddComponent<eng::BoxCollider2D>();
    box->SetSize({0.6f, 0.6f});
    box->SetIsTrigger(true);
    auto* w = o->AddComponent<game::EnemyWeaponCollider>();
    w->damageAmount = 10;
    // Large enough that a projectile missing after a touch was ended by its hit and not by its
    // age.
    w->timeToDestroy = 100;
    return w;
  }
  void Touch(eng::Object& o, eng::Vec3 at) {
    o.transform().SetPosition(at);
    RunFrames(2);
  }
  // Returns the object to the spot where MakeWeapon parks it, which ends the contact so that a
  // later Touch begins a new one.
  void Leave(eng::Object& o) { Touch(o, {50, 5, 0}); }
  // Read at the moment of the call, so a player that has settled or moved since its creation is
  // still hit.
  eng::Vec3 PlayerChest() const {
    const eng::Vec3 p = player->transform().position();
    return {p.x, p.y + 0.8f, 0};
  }
};

TEST_F(EnemyHitCollidersTest, AWeaponHurtsThePlayerOnlyWhenAContactBeginsAndNotAgainWithinHalfASecond) {
  MakePlayer(0);
  // Set before the first frame, because current health is filled from it at start: the first hit
  // of 10 then leaves 990.
  playerHealth->maxHealth = 1000;
  RunFrames(1);
  eng::Object& spikes = MakeWeapon("Spikes")->object();
  RunFrames(1);
  Touch(spikes, PlayerChest());
  EXPECT_EQ(playerHealth->currentHealth, 990);
  // Longer than the half-second wait, so unchanged health shows that the wait running out is not
  // enough without a new contact.
  RunFor(1);
  EXPECT_EQ(playerHealth->currentHealth, 990) << "staying on the player does nothing more";
  Leave(spikes);
  Touch(spikes, PlayerChest());
  EXPECT_EQ(playerHealth->currentHealth, 980) << "a new contact after the wait hurts";
  Leave(spikes);
  Touch(spikes, PlayerChest());
  EXPECT_EQ(playerHealth->currentHealth, 980) << "a new contact 0.1 s after the last hit does not";
  Leave(spikes);
  // Switched while parked away from the player, so the contact begins in the Touch below. That is
  // still within half a second of the hit that left 980, and the drop to 970 therefore depends on
  // the wait having been cleared.
  spikes.SetActive(false);
  spikes.SetActive(true);
  Touch(spikes, PlayerChest());
  EXPECT_EQ(playerHealth->currentHealth, 970) << "switching the weapon off and on clears the wait";
}

TEST_F(EnemyHitCollidersTest, OnlyPiercingProjectilesAndExplosionsOutliveAHitAndWorkersAreNoTarget) {
  struct Case {
    const char* name;
    bool piercing, explosion, survives;
  };
  for (const Case c : {Case{"arrow", false, false, false}, Case{"piercing", true, false, true},
                       Case{"explosion", false, true, true}}) {
    SCOPED_TRACE(c.name);
    MakePlayer(0);
    eng::Object* soldier = world.CreateObject("Troops-Spear");
    soldier->SetTag("Troops");
    soldier->transform().SetPosition({10, 1, 0});
    soldier->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 1.6f});
    auto* soldierHealth = soldier->AddComponent<TroopsSoldierBehaviour>();
    // Shares the soldier's tag and collider size but has no TroopsSoldierBehaviour, so the tag
    // alone must not make it a target.
    eng::Object* worker = world.CreateObject("Troops-Miner");
    worker->SetTag("Troops");
    worker->transform().SetPosition({20, 1, 0});
    worker->AddComponent<eng::BoxCollider2D>()->SetSize({0.8f, 1.6f});
    RunFrames(1);
    game::EnemyWeaponCollider* projectile = MakeWeapon("Projectiles-Enemy-Arrow", true);
    projectile->projectiles = true;
    projectile->projectilesPiercing = c.piercing;
    projectile->explosions = c.explosion;
    // A handle, because the plain arrow is destroyed by its hit and a raw pointer would dangle in
    // the checks that follow.
    eng::Handle<eng::Object> flying = &projectile->object();
    RunFrames(1);

    Touch(*flying, {20, 1, 0});
    ASSERT_TRUE(flying) << "a worker neither takes the hit nor stops the projectile";
    Touch(*flying, PlayerChest());
    EXPECT_EQ(playerHealth->currentHealth, 90);
    EXPECT_EQ(flying.IsValid(), c.survives);
    // The arrow has no second target to fly to, but the row's objects still have to be cleared
    // before the next row.
    if (!flying) {
      NextCase();
      continue;
    }
    // Reached a few frames after the player was hit, well inside the half second, so the 10 damage
    // also shows that the wait from the player's hit does not hold back one on a soldier.
    Touch(*flying, {10, 1, 0});
    EXPECT_EQ(soldierHealth->damageTaken, 10) << "and hurts a soldier in the same flight";
    NextCase();
  }
}

TEST_F(EnemyHitCollidersTest, CrystalObstaclesTakeAFifthOfAnEnemysHealthPerContactButSpareBosses) {
  for (const bool boss : {false, true}) {
    SCOPED_TRACE(boss ? "boss" : "enemy");
    MakeEnemy(0, [&](game::EnemyBehaviour& b) { b.enemiesBoss = boss; });
    RunFrames(2);
    eng::Object* crystal = world.CreateObject("Crystal Obstacle");
    crystal->SetTag("DamagingObstacle");
    crystal->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    Touch(*crystal, {0, 0.8f, 0});
    EXPECT_EQ(health->currentHealth, boss ? 100 : 80);
    Touch(*crystal, {30, 0.8f, 0});
    Touch(*crystal, {0, 0.8f, 0});
    // The second contact takes 20 again, a fifth of the full 100; a fifth of the remaining 80
    // would have left 64.
    EXPECT_EQ(health->currentHealth, boss ? 100 : 60);
    NextCase();
  }
}

TEST_F(EnemyHitCollidersTest, AnEnemyFarFromThePlayerIsHiddenAndStillUnlessFrozenOrDead) {
  struct Case {
    const char* name;
    float playerX;
    bool frozen, dead;
    bool animated;
    float alpha;
  };
  // The positions 6.4 and 6.6 lie on either side of the 6.5 limit. The last two rows keep the far
  // position and change one condition each, so the difference in the result comes from that
  // condition.
  for (const Case c :
       {Case{"near", 6.4f, false, false, true, 1}, Case{"far", 6.6f, false, false, false, 0},
        Case{"far and frozen", 6.6f, true, false, true, 1}, Case{"far and dead", 6.6f, false, true, true, 1}}) {
    SCOPED_TRACE(c.name);
    MakePlayer(c.playerX);
    // Keeps the player exactly at playerX, since the distance is compared to within 0.01.
    playerBody->SetBodyType(eng::RigidbodyType2D::Static);
    MakeEnemy(0);
    behaviour->SetEnabled(false);  // stands where it is
    auto* sprite = enemy->GetComponent<eng::SpriteRenderer>();
    RunFrames(2);
    if (c.frozen) {
      status->frozen = true;
      status->frozenDur = 100;
      // The frames before this may already have switched the far enemy's animator off. Turning it
      // on by hand lets the check below tell whether a frozen enemy is switched off again.
      animator->SetEnabled(true);
    }
    if (c.dead) {
      health->TakeDamage({.damage = 1000, .noExp = true});
      animator->SetEnabled(true);
    }
    RunFrames(2);
    EXPECT_NEAR(bodyCollider->distanceToPlayer, c.playerX, 0.01f);
    // Follows distance alone: it is false for the frozen and dead rows too, although their sprites
    // stay visible.
    EXPECT_EQ(bodyCollider->collideWithCamera, c.playerX < 6.5f);
    EXPECT_EQ(animator->enabled(), c.animated);
    EXPECT_FLOAT_EQ(sprite->color.a, c.alpha);
    if (c.dead) {
      EXPECT_FALSE(bodyCollider->col->enabled()) << "a dead enemy's body trigger is off";
    }
    NextCase();
  }
}

TEST_F(EnemyHitCollidersTest, PlayerProjectilesHurtByTheirExactNamesAndUnknownOnesDoNothing) {
  struct Case {
    const char* name;
    int healthAfter;
    bool frozen;
  };
  // The thorns rows differ just in the "(Clone)" suffix, and without it nothing happens. With it
  // the damage is cursedOfThornsDamage, 100 - 7 = 93. The frozen bow deals 50 percent of the range
  // damage of 20, so 100 - 10 = 90. Of the arrow's 9, 5 is crossbowDamage.
  for (const Case c : {Case{"Projectiles-Mystery(Clone)", 100, false}, Case{"Projectiles-Thorns", 100, false},
                       Case{"Projectiles-Thorns(Clone)", 93, false}, Case{"Frozen Bow(Clone)", 90, true},
                       Case{"Projectiles-Arrow(Clone)", 100 - 5 - 4, false}}) {
    SCOPED_TRACE(c.name);
    MakePlayer(-10);
    auto* attack = player->AddComponent<game::PlayerAttack>();
    attack->playerStats = stats;
    stats->cursedOfThornsDamage = 7;
    stats->frozenBowDamagePercentage = 50;
    stats->crossbowDamage = 5;
    // Outlasts the two frames after the hit, so the freeze is still on when it is checked.
    stats->durFreeze = 5;
    MakeEnemy(0);
    behaviour->SetEnabled(false);
    RunFrames(2);
    attack->maxRangeDamage = 20;  // after the attack has taken its range from the stats at start
    eng::Object* projectile = world.CreateObject(c.name);
    projectile->SetTag("PlayerProjectiles");
    projectile->transform().SetPosition({0, 0.8f, 0});
    projectile->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    RunFrames(2);
    EXPECT_EQ(health->currentHealth, c.healthAfter);
    EXPECT_EQ(health->damaged, c.healthAfter < 100);
    EXPECT_EQ(status->frozen, c.frozen);
    NextCase();
  }
}

TEST_F(EnemyHitCollidersTest, AReadyCatapultSlingsAnEnemyButNeitherABossNorACharger) {
  struct Case {
    const char* name;
    bool boss, charging, slung;
  };
  for (const Case c :
       {Case{"walker", false, false, true}, Case{"boss", true, false, false}, Case{"charging", false, true, false}}) {
    SCOPED_TRACE(c.name);
    MakeEnemy(0, [&](game::EnemyBehaviour& b) { b.enemiesBoss = c.boss; });
    // With the behaviour off, its own update can neither change isCharging nor walk the enemy off
    // the catapult, while the rigidbody still takes the throw.
    behaviour->SetEnabled(false);
    behaviour->isCharging = c.charging;
    RunFrames(2);
    eng::Object* catapult = world.CreateObject("Catapult");
    catapult->SetTag("Trampoline");
    catapult->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    catapult->AddComponent<game::CatapultTrampoline>()->slingPower = 300;
    Touch(*catapult, {0, 0.5f, 0});
    EXPECT_EQ(bodyCollider->trampoline, c.slung);
    if (c.slung) {
      // A loose bound, because physics frames have run since the throw.
      EXPECT_GT(rigidbody->velocity().y, 3) << "thrown upwards";
    } else {
      EXPECT_LT(rigidbody->velocity().y, 0.5f);
    }
    NextCase();
  }
}

TEST_F(EnemyHitCollidersTest, TheEnemysHealthReadsTheAbilityNoteInTheContactThatRaisesIt) {
  MakePlayer(-10);
  player->SetName("Character-Shair");
  auto* attack = player->AddComponent<game::PlayerAttack>();
  attack->playerStats = stats;
  MakeEnemy(0);
  behaviour->SetEnabled(false);
  RunFrames(2);
  attack->maxRangeDamage = 20;
  eng::Object* ability = world.CreateObject("Shair-M1");
  ability->SetTag("M1Collider");
  ability->transform().SetPosition({0, 0.8f, 0});
  ability->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
  // A single frame instead of Touch's two: the note must be raised, read by the health and cleared
  // within it.
  world.Frame(kFrame);
  EXPECT_EQ(health->currentHealth, 100 - 30) << "Shair's M1: the attack's top damage and half again";
  // This would also hold if the note had never been raised; the 30 damage checked above is what
  // shows that it was.
  EXPECT_FALSE(bodyCollider->collideWithM1) << "consumed by the blow";
}

}  // namespace
}  // namespace enemybehaviourtest

// An enemy's health: criticals on frozen and plain enemies, damage-over-time
// ticks, the killing blow, rewards and the deaths that pay nothing, kill
// counts, maximum-health growth, regeneration, overlapping hit windows,
// knock-back, the ability table and the Shaman Talisman's execution.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/Enemy/EnemyBaseData.hpp"
#include "Scripts/Enemy/EnemyStatsMultiplier.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Tests/Game/EnemyTestFixture.hpp"

namespace {

using enemytest::EnemyFixture;
using enemytest::EnemyKind;
using enemytest::kFrame;
namespace prefkeys = game::prefkeys;

// Sets only the damage, crit and directDamage fields, so a test that needs poison, dps, noExp or
// knockback must build its own TakeDamage argument. The damage given is the amount before the
// critical: Hit(h, 10, true) stores 20 on an enemy that isn't frozen.
void Hit(game::EnemyHealth& h, std::int32_t damage, bool crit = false) {
  h.TakeDamage({.damage = damage, .crit = crit, .directDamage = true});
}

// The frozen bonus is taken from the base blow and not from the doubled one: 10 x 2 = 20, plus 40
// % of 10 = 4, makes 24. Taking it from the doubled blow would give 28. The third row shows that
// being frozen adds nothing to a blow that isn't critical.
TEST_F(EnemyFixture, ACriticalBlowDoublesAndAddsFortyPercentOfTheBaseOnAFrozenEnemy) {
  struct Case {
    bool crit, frozen;
    std::int32_t dealt;
    const char* text;
    eng::Color color;
  };
  const Case cases[] = {
      {true, false, 20, "20!", game::DamagePopup::kCritColor},
      {true, true, 24, "24!", game::DamagePopup::kCritColor},
      {false, true, 10, "10", game::DamagePopup::kPlainColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // Each row gets a new enemy with health far above any blow, so the subtraction starts from
    // 1000 and no row ends in a death.
    MakeEnemy({.maxHealth = 1000});
    status->frozen = c.frozen;
    Hit(*health, 10, c.crit);
    EXPECT_EQ(health->damageStored, c.dealt);
    EXPECT_EQ(health->currentHealth, 1000 - c.dealt);
    eng::ui::FloatingText* label = LastPopupLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->color, c.color);
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// A tick with dps set takes health and shows a popup, but it leaves the hit window, the animator
// flag, the status effect and the blood alone. The one thing it shares with a real blow here is
// that it sets regenDelay back to initRegenDelay.
TEST_F(EnemyFixture, APoisonTickShowsItsColourWithoutBloodOrHitWindowButRestartsTheRegenerationWait) {
  MakeEnemy();
  health->initRegenDelay = 1;
  health->currentHealth = 50;
  // Starting from a wait that has already run out is what gives the test its force: if the tick
  // didn't restart it, a regeneration step would fall within the next 0.9 s and health would not
  // still read 45.
  health->regenDelay = -1;  // the wait has run out

  health->TakeDamage({.damage = 5, .poison = true, .dps = true});
  EXPECT_EQ(health->currentHealth, 45);
  EXPECT_FALSE(health->damaged);
  EXPECT_FALSE(animator->GetBool("Damaged"));
  EXPECT_FALSE(status->poisoned) << "a tick starts no status effect";
  EXPECT_EQ(Count("Blood(Clone)"), 0u);
  ASSERT_NE(LastPopupLabel(), nullptr);
  EXPECT_EQ(LastPopupLabel()->text, "5");
  EXPECT_EQ(LastPopupLabel()->color, game::DamagePopup::kPoisonColor);
  EXPECT_FLOAT_EQ(health->regenDelay, 1);

  RunFor(0.9f);
  EXPECT_EQ(health->currentHealth, 45) << "the wait was restarted";
  // This brings the total to 1.2 s, past the 1 s wait but short of a second one, so exactly one
  // step of 5 is added to 45.
  RunFor(0.3f);
  EXPECT_EQ(health->currentHealth, 50) << "5 % of 100 once the wait is over";
}

// The flags are neighbouring bools, so two swapped parameters would still compile. Setting crit
// and bleed while poison and slow stay false makes a shift among the first five arguments show up
// as a wrong status or a wrong damage.
TEST_F(EnemyFixture, TheTenArgumentOperationPutsEachArgumentInItsPlace) {
  MakeEnemy({.maxHealth = 100});
  // damage, crit, poison, bleed, slow, freeze, dps, knockbackForce, noExp, directDamage
  health->TakeDamage(10, true, false, true, false, false, false, 0, false, false);
  EXPECT_EQ(health->damageStored, 20) << "crit";
  EXPECT_TRUE(status->bleed);
  EXPECT_FALSE(status->poisoned);
  EXPECT_FALSE(status->slowed);
  EXPECT_TRUE(health->damaged) << "not a damage-over-time tick";

  // The blow equals whatever health is left (80 after the critical 20), so it kills exactly. The
  // ninth argument is the only flag set, and the kill counter staying at 0 proves that it arrived
  // as noExp.
  health->TakeDamage(health->currentHealth, false, false, false, false, false, false, 0, true, false);
  ASSERT_TRUE(health->isDead);
  EXPECT_EQ(store.GetInt(prefkeys::kKillCounter), 0) << "noExp";
}

// A second blow inside an open window doesn't prolong it. The end of the first window clears both
// the damaged field and the animator's flag, even though the second blow is only 0.3 s old by
// then.
TEST_F(EnemyFixture, AHitStartsAWindowAndOverlappingWindowsEndWithTheFirst) {
  MakeEnemy({.maxHealth = 1000});
  Hit(*health, 1);
  EXPECT_TRUE(health->damaged);
  EXPECT_TRUE(animator->GetBool("Damaged"));
  RunFor(0.3f);
  Hit(*health, 1);
  RunFor(0.3f);  // 0.6 s after the first blow, 0.3 s after the second
  EXPECT_FALSE(health->damaged);
  EXPECT_FALSE(animator->GetBool("Damaged"));
}

// Zero is already dead, and health is cut at 0: a blow of 15 against 10 leaves 0 and not -5.
TEST_F(EnemyFixture, TheBlowThatReachesZeroKills) {
  struct Case {
    std::int32_t damage;
    bool dead;
    std::int32_t left;
  };
  for (const Case& c : {Case{9, false, 1}, Case{10, true, 0}, Case{15, true, 0}}) {
    SCOPED_TRACE(c.damage);
    MakeEnemy({.maxHealth = 10});
    Hit(*health, c.damage);
    EXPECT_EQ(health->isDead, c.dead);
    EXPECT_EQ(health->currentHealth, c.left);
    if (c.dead) {
      // damageStored still holding the killing blow, and not 5, shows that TakeDamage gives up on
      // a dead enemy before it records anything.
      Hit(*health, 5);
      EXPECT_EQ(health->damageStored, c.damage) << "a dead enemy ignores blows";
    }
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// Two sets of counters are checked. The stored ones count plain and boss kills alike, while the
// tracker counts a boss only in its boss counter. A static enemy pays and counts nothing.
TEST_F(EnemyFixture, AKillPaysMoneyAndExperienceAndCountsTheKill) {
  store.SetInt(prefkeys::kKillCounter, 5);
  struct Case {
    const char* name;
    EnemyKind kind;
    size_t coins;
    float experience;
    int kills, bossKills, counted;
  };
  const Case cases[] = {
      {"plain", {.maxHealth = 100, .maxEnemyDamage = 30}, 1, 50, 1, 0, 1},
      {"boss", {.boss = true, .maxHealth = 100, .maxEnemyDamage = 30}, 1, 50, 0, 1, 1},
      {"static", {.isStatic = true, .maxHealth = 100}, 0, 0, 0, 0, 0},
  };
  // The store lives through all the rows, so the expected totals are running sums: the kill
  // counter goes 5, 6, 7, 7 and the one-stage counter 0, 1, 2, 2.
  int killCounter = 5, oneStage = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tracker and the level also carry over from row to row, so they are compared as
    // differences from these values.
    const int killsBefore = tracker->achievementsKillsCounter, bossBefore = tracker->achievementsKillsBossCounter;
    const float expBefore = level->levelExpAmount;
    MakeEnemy(c.kind);
    Hit(*health, 100);
    ASSERT_TRUE(health->isDead);
    const auto coins = ObjectsNamed("Money(Clone)");
    // An ASSERT and not an EXPECT, because coins[0] is read below and a wrong count must end the
    // test first.
    ASSERT_EQ(coins.size(), c.coins);
    if (c.coins) {
      EXPECT_EQ(coins[0]->GetComponent<game::MoneyCoins>()->amount, 16) << "30 x 20 / 100 + 100 x 10 / 100";
    }
    EXPECT_FLOAT_EQ(level->levelExpAmount - expBefore, c.experience);
    killCounter += c.counted;
    oneStage += c.counted;
    EXPECT_EQ(store.GetInt(prefkeys::kKillCounter), killCounter);
    EXPECT_EQ(store.GetInt(prefkeys::kKillCounterOneStage), oneStage);
    EXPECT_EQ(tracker->achievementsKillsCounter - killsBefore, c.kills);
    EXPECT_EQ(tracker->achievementsKillsBossCounter - bossBefore, c.bossKills);
    // Coins outlive the enemy that dropped them; one left behind would be counted in the next row.
    for (eng::Object* coin : coins) world.Destroy(coin);
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// Money, experience, kill counts and the Bloody Veil heal are withheld in all three deaths, while
// the thorns and the weeping fig still appear. The rewards and the item after-effects therefore
// have to stay separately decided.
TEST_F(EnemyFixture, DeathsThatPayNothingStillLeaveTheItemAfterEffects) {
  stats->curseOfThorns = true;
  stats->curseOfThornsAmount = 2;
  stats->bloodyVeil = true;
  stats->healingAmount = 5;
  stats->weepingFig = true;
  // A chance of 100 makes the spawn certain, so exactly one fig can be expected below.
  stats->weepingChanceSpawn = 100;
  enum class Way { ReviveAngel, Lifetime, BossFightOver };
  for (const Way way : {Way::ReviveAngel, Way::Lifetime, Way::BossFightOver}) {
    SCOPED_TRACE(static_cast<int>(way));
    MakeEnemy();
    if (way == Way::ReviveAngel)
      health->OnTriggerEnter2D(Toucher("Revives-Angel"));
    else if (way == Way::Lifetime)
      RunFor(200.1f);
    else
      health->TakeDamage({.damage = health->maxHealth, .noExp = true});
    ASSERT_TRUE(health->isDead);
    EXPECT_EQ(Count("Money(Clone)"), 0u);
    EXPECT_FLOAT_EQ(level->levelExpAmount, 0);
    EXPECT_EQ(store.GetInt(prefkeys::kKillCounter), 0);
    EXPECT_EQ(tracker->achievementsKillsCounter, 0);
    EXPECT_EQ(playerHealth->currentHealth, 50) << "no Bloody Veil heal";
    // The handle turns false once the object is destroyed. The raw enemy pointer would dangle
    // after the run below and couldn't be tested.
    const eng::Handle<eng::Object> gone(enemy);
    RunFor(2.1f);
    EXPECT_FALSE(gone) << "removed 2 s after death";
    EXPECT_EQ(Count("Thorns(Clone)"), 2u);
    EXPECT_EQ(Count("WeepingFig(Clone)"), 1u);
    for (const char* left : {"Thorns(Clone)", "WeepingFig(Clone)"})
      for (eng::Object* o : ObjectsNamed(left)) world.Destroy(o);
    world.Frame(kFrame);
  }
}

// A healingAmount of 4 becomes a healAmount of 8, which takes the player from 50 to 58. The shield
// gets its amount as it stands, 10 + 3 = 13. Each item asks for its particles once per kill.
TEST_F(EnemyFixture, BloodyVeilAndIronIngotPayOnAKill) {
  stats->bloodyVeil = true;
  stats->healingAmount = 4;
  stats->ironIngot = true;
  stats->shieldingAmount = 3;
  playerHealth->currentShield = 10;
  MakeEnemy({.maxHealth = 10});
  Hit(*health, 10);
  EXPECT_EQ(health->healAmount, 8);
  EXPECT_EQ(playerHealth->currentHealth, 58);
  EXPECT_EQ(playerHealth->currentShield, 13);
  EXPECT_EQ(ParticleRequests("Bloody Veil"), 1u);
  EXPECT_EQ(ParticleRequests("Iron Ingot"), 1u);
}

// A plain TEST with an EnemyHealth that belongs to no object or world, so IncrementingEnemyHealth
// must work on the two fields alone. A full enemy gains the raise in both (100/100 to 150/150); a
// wounded one gains only the maximum (80/100 to 80/150).
TEST(EnemyHealthGrowth, RaisingTheMaximumKeepsAFullEnemyFull) {
  struct Case {
    std::int32_t current, max, raise, currentAfter, maxAfter;
  };
  for (const Case& c : {Case{100, 100, 50, 150, 150}, Case{80, 100, 50, 80, 150}}) {
    SCOPED_TRACE(c.current);
    game::EnemyHealth h;
    h.currentHealth = c.current;
    h.maxHealth = c.max;
    h.IncrementingEnemyHealth(c.raise);
    EXPECT_EQ(h.currentHealth, c.currentAfter);
    EXPECT_EQ(h.maxHealth, c.maxAfter);
  }
}

// The step is a whole number cut downwards: 99 x 5 / 100 is 4.95 and gives 4. Health then goes 90,
// 94, 98, and the last step would reach 102 but is cut to 99.
TEST_F(EnemyFixture, RegenerationAddsFivePercentPerStepAndStopsAtTheMaximum) {
  MakeEnemy({.maxHealth = 99});
  health->initRegenDelay = 1;
  health->currentHealth = 90;
  health->regenDelay = -1;
  world.Frame(kFrame);
  EXPECT_EQ(health->currentHealth, 94) << "99 x 5 / 100 = 4";
  // Each run of 1.2 s holds just one end of the 1 s wait, so each adds one step.
  RunFor(1.2f);
  EXPECT_EQ(health->currentHealth, 98);
  RunFor(1.2f);
  EXPECT_EQ(health->currentHealth, 99) << "cut to the maximum";
  RunFor(3);
  EXPECT_EQ(health->currentHealth, 99);
  EXPECT_LT(health->regenDelay, 0) << "at full health the wait stays run out";
}

TEST_F(EnemyFixture, KnockbackPushesAgainstTheFacingAndNeverABoss) {
  // The result is read from the body's velocity after a step, so this test needs real physics.
  eng::InstallPhysics(world);
  struct Case {
    const char* name;
    EnemyKind kind;
    int sign;
  };
  const Case cases[] = {
      {"facing right", {.facingRight = true}, -1},
      {"facing left", {.facingRight = false}, +1},
      {"static", {.isStatic = true}, +1},
      {"boss", {.boss = true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEnemy(c.kind);
    // Starting at rest makes the velocity read afterwards come from the knock-back.
    rigidbody->SetVelocity({0, 0});
    health->TakeDamage({.damage = 1, .knockbackForce = 50, .directDamage = true});
    world.Frame(0.05f);
    // Multiplying by the expected sign lets one comparison check both direction and size: facing
    // right with a velocity of -3 gives 3, which passes, while +3 gives -3 and fails. A sign of 0
    // stands for no movement at all.
    const float vx = rigidbody->velocity().x;
    if (c.sign == 0)
      EXPECT_FLOAT_EQ(vx, 0);
    else
      EXPECT_GT(vx * static_cast<float>(c.sign), 0.1f);
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// ResolveAbilityBlow is called with plain numbers, so the table needs neither an enemy nor a
// contact. The inputs are all different, which lets the expected damage tell which one was used: 7
// is the ability, 9 the arrow, and 30, 34 and 80 are 1.5, 1.7 and 4 times the 20 of
// maxRangeDamage.
TEST_F(EnemyFixture, TheAbilityTableResolvesEachCharactersBlows) {
  // ability damage 7, arrow damage 9, maxRangeDamage 20, knockback 40
  struct Row {
    const char* character;
    bool m2;
    bool blow;
    std::int32_t damage;
    float knockback;
    bool slow, lift;
  };
  // A knockback of 40 means the input passed through unchanged; only the Dual and Rashidun rows
  // alter it. Rows with blow false give zeros merely as fillers.
  const Row rows[] = {
      {"Character-Dual", false, true, 7, 70, false, false},
      {"Character-Dual", true, true, 7, 90, false, false},
      {"Character-Rashidun", false, true, 7, 260, false, false},
      {"Character-Rashidun", true, true, 7, 50, true, true},
      {"Character-Kyudo", false, true, 9, 40, false, false},
      {"Character-Kyudo", true, true, 9, 40, false, false},
      {"Character-Sojutsu", false, true, 7, 40, false, true},
      {"Character-Sojutsu", true, false, 0, 0, false, false},
      {"Character-Shair", false, true, 30, 40, false, false},
      {"Character-Shair", true, false, 0, 0, false, false},
      {"Character-Falchion", false, true, 34, 40, false, false},
      {"Character-Falchion", true, true, 80, 40, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.character) + (r.m2 ? " M2" : " M1"));
    const auto b = game::EnemyHealth::ResolveAbilityBlow(r.character, r.m2, 7, 9, 20, 40);
    EXPECT_EQ(b.blow, r.blow);
    // Without a blow the other fields have no expected value, so they are not compared.
    if (!r.blow) continue;
    EXPECT_EQ(b.damage, r.damage);
    EXPECT_FLOAT_EQ(b.knockback, r.knockback);
    EXPECT_EQ(b.forceSlow, r.slow);
    EXPECT_EQ(b.lift, r.lift);
  }
}

// The handler uses up the contact flag when it lands a blow, so one touch can't strike twice.
// Shair's M2 deals nothing at the touch and keeps its flag, because the later per-frame ticks
// depend on it.
TEST_F(EnemyFixture, AbilityContactsLandTheirBlowAndOnlyTheContinuousM2KeepsItsContact) {
  attack->maxRangeDamage = 20;
  struct Case {
    const char* character;
    bool m2;
    std::int32_t firstBlow;  // 0: none at contact
    bool contactKept;
  };
  const Case cases[] = {
      {"Character-Falchion", false, 34, false},
      {"Character-Falchion", true, 80, false},
      {"Character-Shair", true, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.character) + (c.m2 ? " M2" : " M1"));
    // The character is chosen by the name of the player object, so the rename has to come before
    // the contact.
    player->SetName(c.character);
    MakeEnemy({.maxHealth = 1000});
    (c.m2 ? bodyCollider->collideWithM2 : bodyCollider->collideWithM1) = true;
    health->OnTriggerEnter2D(Toucher(c.m2 ? "M2Collider" : "M1Collider"));
    EXPECT_EQ(health->currentHealth, 1000 - c.firstBlow);
    EXPECT_EQ(bodyCollider->collideWithM1, false);
    EXPECT_EQ(bodyCollider->collideWithM2, c.contactKept);
    if (c.contactKept) {
      // With damagedDur at 0.05 a single frame is enough for the first tick: 20 x 40 / 100 = 8.
      health->damagedDur = 0.05f;
      world.Frame(kFrame);
      EXPECT_EQ(health->currentHealth, 1000 - 8) << "40 % of maxRangeDamage every 0.1 s";
    }
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// The limit is inclusive: at 18 % of 100 an enemy with 18 health is executed and one with 19
// lives.
TEST_F(EnemyFixture, TheShamanTalismanExecutesAtItsPercentageOfTheMaximumAndShowsItsParticlesOnce) {
  stats->shamanTalisman = true;
  stats->shamanTalismanPercentage = 18;
  struct Case {
    std::int32_t current;
    bool executed;
  };
  for (const Case& c : {Case{100, false}, Case{19, false}, Case{18, true}, Case{1, true}}) {
    SCOPED_TRACE(c.current);
    // Particle requests add up over the rows, so only the increase is compared. The run lasts 0.3
    // s, many frames after the execution, yet the increase must stay at 1.
    const size_t before = ParticleRequests("Shaman Talisman");
    MakeEnemy({.maxHealth = 100});
    health->currentHealth = c.current;
    // A regeneration step of 5 would lift the enemy at 18 to 23, out of reach of the execution.
    health->regenDelay = 10;  // no regeneration in the way
    RunFor(0.3f);
    EXPECT_EQ(health->isDead, c.executed);
    EXPECT_EQ(ParticleRequests("Shaman Talisman") - before, c.executed ? 1u : 0u);
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// No blow is struck here: the pose comes from the frozen status alone, through the same animator
// flag that a hit window uses.
TEST_F(EnemyFixture, AFrozenEnemyHoldsItsHitPoseExceptABoss) {
  struct Case {
    bool frozen, boss, pose;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false}}) {
    SCOPED_TRACE(std::to_string(c.frozen) + std::to_string(c.boss));
    MakeEnemy({.boss = c.boss});
    status->frozen = c.frozen;
    // Long enough that the freeze can't end within the frame being checked.
    status->frozenDur = 10;
    world.Frame(kFrame);
    EXPECT_EQ(animator->GetBool("Damaged"), c.pose);
    world.Destroy(enemy);
    world.Frame(kFrame);
  }
}

// Entering shortens the regeneration wait from 2 to 0.7, and leaving must put the earlier values
// back. Only the cart also shortens the attack delay, 1.5 to 1.2, so its exit has two values to
// restore.
TEST_F(EnemyFixture, HealAurasQuickenRegenerationWhileInsideAndTheCartAlsoTheAttack) {
  MakeEnemy();
  behaviour->initDelayAttack = 1.5f;
  eng::Collider2D& cart = Toucher("HealsAura-Cart", "HealsAura");
  health->OnTriggerEnter2D(cart);
  EXPECT_FLOAT_EQ(health->initRegenDelay, 0.7f);
  EXPECT_FLOAT_EQ(behaviour->initDelayAttack, 1.2f);
  health->OnTriggerExit2D(cart);
  EXPECT_FLOAT_EQ(health->initRegenDelay, 2);
  EXPECT_FLOAT_EQ(behaviour->initDelayAttack, 1.5f);
  health->OnTriggerEnter2D(Toucher("HealsAura", "HealsAura"));
  EXPECT_FLOAT_EQ(health->initRegenDelay, 0.7f);
}

// The first drain comes in the frame after contact, without waiting a second. Each drain takes 3
// (100, 97, 94, 91) and gives the player 10 % of maximum health, 50 to 60, or, when health is
// full, 10 % of the shield, 20 x 10 / 100 = 2.
TEST_F(EnemyFixture, TheSoulStealerDrainsEverySecondAndHealsOrShieldsThePlayer) {
  stats->damageSoulSteal = 3;
  stats->healSoulSteal = 10;
  playerHealth->currentShield = 0;
  MakeEnemy();
  eng::Collider2D& staff = Toucher("SoulStealerStaff", "SoulStealStaff");
  health->OnTriggerEnter2D(staff);
  world.Frame(kFrame);
  EXPECT_EQ(health->currentHealth, 97);
  EXPECT_EQ(playerHealth->currentHealth, 60) << "10 % of the player's 100";
  RunFor(1.2f);  // a second and a frame or two
  EXPECT_EQ(health->currentHealth, 94);
  // Filling the player's health switches the next drain from healing to shielding.
  playerHealth->currentHealth = 100;
  RunFor(1.2f);
  EXPECT_EQ(playerHealth->currentShield, 2) << "at full health: 10 % of the 20 shield";
  health->OnTriggerExit2D(staff);
  RunFor(2);
  EXPECT_EQ(health->currentHealth, 91) << "no drain once outside";
}

// The boss notices the death by looking at the player's isDead flag during its own frame, and it
// stores its object name under the key. Before that the key must not exist at all.
TEST_F(EnemyFixture, ABossRemembersKillingThePlayer) {
  MakeEnemy({.boss = true});
  enemy->SetName("Boss-Jungle");
  world.Frame(kFrame);
  EXPECT_FALSE(store.HasKey(prefkeys::kPlayerKilledByBoss));
  playerHealth->isDead = true;
  world.Frame(kFrame);
  EXPECT_EQ(store.GetString(prefkeys::kPlayerKilledByBoss), "Boss-Jungle");
}

// While the M2 contact flag is set, each frame puts the enemy 0.1 ahead of the collider in x and
// leaves its y alone: collider at 5, enemy at 5.1. Turning the player round flips the offset to
// -0.1.
TEST_F(EnemyFixture, TheSojutsuM2DragsTheEnemyInFrontOfItsCollider) {
  player->SetName("Character-Sojutsu");
  eng::Object* m2 = world.CreateObject("M2", player);
  m2->SetTag("M2Collider");
  m2->transform().SetPosition({5, 0, 0});
  MakeEnemy({.maxHealth = 1000});
  enemy->transform().SetPosition({2, 1, 0});
  bodyCollider->collideWithM2 = true;
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(enemy->transform().position().x, 5.1f);
  EXPECT_FLOAT_EQ(enemy->transform().position().y, 1);
  player->transform().SetEulerAngles({0, 180, 0});
  world.Frame(kFrame);
  // The collider is a child of the player and swings round with it, so its position is read again
  // here and not assumed to be 5. The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(enemy->transform().position().x, m2->transform().position().x - 0.1f, 1e-5f);
}

// The counter holds a single blow and not a sum: after 140 and 20 it reads 140, not 160.
TEST_F(EnemyFixture, AHardBlowBecomesTheDamageRecord) {
  MakeEnemy({.maxHealth = 1000});
  Hit(*health, 140);
  EXPECT_EQ(tracker->achievementsDamageCounter, 140);
  Hit(*health, 20);
  EXPECT_EQ(tracker->achievementsDamageCounter, 140) << "below the record's threshold";
}

// Two corpses with different timing: the curse corpse appears in the killing blow itself and takes
// over the sprite, while the enemy's own renderer is switched off so it isn't drawn twice. The
// boss corpse comes only once the 2 s before removal are over, and it is mirrored because this
// boss faced left.
TEST_F(EnemyFixture, CurseCorpsesTakeTheEnemysSpriteAndABossLeavesAMirroredCorpse) {
  stats->curseOfDynamiteChance = 1.5f;  // certain
  MakeEnemy({.boss = true, .facingRight = false});
  sprite->sprite = std::make_shared<eng::Sprite>();
  health->bossCorpse = enemytest::MakeTemplate({{"name", "BossCorpse"}});
  health->curseOfDynamiteCorpse =
      enemytest::MakeTemplate({{"name", "DynamiteCorpse"}, {"components", {{{"type", "SpriteRenderer"}}}}});
  Hit(*health, 100);
  const auto corpses = ObjectsNamed("DynamiteCorpse(Clone)");
  ASSERT_EQ(corpses.size(), 1u);
  // Compares the shared pointers, so the corpse must use the very same sprite and not just an
  // equal one.
  EXPECT_EQ(corpses[0]->GetComponent<eng::SpriteRenderer>()->sprite, sprite->sprite);
  EXPECT_FALSE(sprite->enabled());
  EXPECT_EQ(Count("BoreasCorpse(Clone)"), 0u);
  RunFor(2.1f);
  const auto boss = ObjectsNamed("BossCorpse(Clone)");
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_TRUE(boss[0]->transform().IsMirrored());
}

TEST_F(EnemyFixture, AnEnemyStartsWithItsKindsBaseHealthAndDamage) {
  // The content root is global to the process. Restoring it in a destructor also covers the early
  // return of a failed ASSERT, which would otherwise leave later tests on the wrong root.
  struct RootGuard {
    std::string previous = eng::Assets().contentRoot();
    ~RootGuard() { eng::Assets().SetContentRoot(previous); }
  } guard;
  eng::Assets().SetContentRoot(SHARDFALL_SOURCE_DIR "/Content");
  const auto base = eng::Assets().Load<game::EnemyBaseData>("Data/Enemies/Jungle-Melee.asset.json");
  ASSERT_TRUE(base);
  // A base health of 0 would let the equalities below hold without anything having been applied.
  ASSERT_GT(base->initHealth, 0);

  eng::Object* o = world.CreateObject("Melee");
  // The object stays inactive until its components and base data are in place, so none of them
  // starts half set up.
  o->SetActive(false);
  auto* grow = o->AddComponent<game::EnemyStatsMultiplier>();
  grow->enemyBaseData = base;
  auto* b = o->AddComponent<game::EnemyBehaviour>();
  // The base damage must reach the behaviour even while it is disabled.
  b->SetEnabled(false);
  auto* h = o->AddComponent<game::EnemyHealth>();
  o->SetActive(true);
  world.Frame(kFrame);
  EXPECT_EQ(h->maxHealth, base->initHealth);
  EXPECT_EQ(h->currentHealth, base->initHealth);
  EXPECT_EQ(b->minEnemyDamage, base->minDamage);
  EXPECT_EQ(b->maxEnemyDamage, base->maxDamage);
  EXPECT_EQ(grow->maxHealthMultiplier, base->healthMultiplier);
}

// The counterpart to the execution test: 1 of 100 is far below the talisman's 18 %, so surviving
// the same 0.3 s shows that the item causes the death and not the low health.
TEST_F(EnemyFixture, WithoutTheTalismanAWornDownEnemyLives) {
  MakeEnemy({.maxHealth = 100});
  health->currentHealth = 1;
  health->regenDelay = 10;
  RunFor(0.3f);
  EXPECT_FALSE(health->isDead);
}

}  // namespace

// The basic attack: its damage roll, the buffered press and the cooldown,
// what holds an attack back, the hit over every enemy in reach with its own
// modifier rolls, the stance's animation cycle and push, the ranged shot,
// the Leg Shackle's slide hit and the on-hit item projectile rolls.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "PlayerAttackTestFixture.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"

namespace attacktest {
namespace {

using game::PlayerAttack;
using game::PlayerStatsCalculator;

class PlayerAttackTest : public AttackFixture {
 protected:
  // Each item template a plain copy named after its field; the homing ones steer.
  void GiveItemTemplates() {
    // Builds a template in memory from a name and, for homing ones, a single component. That
    // component gives the tests a damage field to read back on the copy; the others can be checked
    // by count and position alone.
    const auto thrown = [](const std::string& field, bool homing) {
      eng::Json root = {{"name", "Thrown-" + field}};
      if (homing) root["components"] = eng::Json::array({{{"type", "ProjectilesHoming"}}});
      return std::make_shared<eng::Template>(root, "test");
    };
    attack->boomerang = thrown("boomerang", true);
    attack->shuriken = thrown("shuriken", true);
    attack->stoneCannon = thrown("stoneCannon", true);
    attack->demonicWisp = thrown("demonicWisp", true);
    attack->wispCrossbow = thrown("wispCrossbow", false);
    attack->frozenArrow = thrown("frozenArrow", true);
    attack->mjolnir = thrown("mjolnir", false);
    attack->frozenSpear = thrown("frozenSpear", false);
  }
  // Skips objects already marked for destruction, so copies thrown away by one case are not
  // counted in the next even before a frame removes them.
  std::vector<eng::Object*> Copies(const std::string& name) const {
    std::vector<eng::Object*> out;
    for (const auto& o : world.objects())
      if (o->name() == name && !o->IsDestroyPending()) out.push_back(o.get());
    return out;
  }
};

// Keeps the order of the blows, because some tests check who was struck first as well as who was
// struck.
std::vector<std::string> TargetsOf(const std::vector<PlayerAttack::Blow>& blows) {
  std::vector<std::string> names;
  for (const auto& b : blows) names.push_back(b.target);
  return names;
}

// The range is half open: 10 to 15 gives 10 up to 14, while an equal pair such as 12 and 12 gives
// that one value. With even odds, the chance that 300 rolls miss one of five values is negligible,
// so the exact set can be compared.
TEST_F(PlayerAttackTest, TheDamageRollNeverReachesTheTopOfTheRange) {
  BuildArmed();
  MakeEnemy("Goblin", InReach());
  Settle();
  struct Case {
    std::int32_t min, max;
    std::set<std::int32_t> rolls;
  };
  for (const Case& c : {Case{10, 15, {10, 11, 12, 13, 14}}, Case{12, 12, {12}}}) {
    SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max));
    attack->SetupDamage(c.min, c.max);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 300; ++i) {
      // Clears the cooldown so that each press attacks at once and leaves exactly one blow to
      // read.
      attack->delayAttack = 0;
      PressAttack();
      ASSERT_EQ(attack->lastBlows.size(), 1u);
      seen.insert(attack->lastBlows[0].damage);
    }
    EXPECT_EQ(seen, c.rolls);
  }
}

TEST_F(PlayerAttackTest, APressDuringTheCooldownFiresTheMomentTheCooldownHasRunOut) {
  // Frames of 1/64 s count a 0.5 s cooldown down to exactly 0 in 32 frames.
  constexpr float kExactFrame = 1.0f / 64;
  // Since 1/64 is a power of two, 32 subtractions from 0.5 leave exactly zero with no rounding
  // error. With frames of 1/60 s the frame count checked below could be off by one.
  BuildArmed();
  Settle();
  attack->CallOperation("AttackButton");
  world.Frame(kExactFrame);
  ASSERT_EQ(stance->indexNum, 1);
  for (int i = 0; i < 6; ++i) world.Frame(kExactFrame);
  attack->CallOperation("AttackButton");  // 0.1 s into the cooldown
  // Counts frames since the first attack, including the six before the second press. The limit of
  // 100 ends the loop if the buffered press never fires.
  int framesAfterFirst = 6;
  while (stance->indexNum == 1 && framesAfterFirst < 100) {
    EXPECT_TRUE(attack->attackButton) << "the press waits";
    world.Frame(kExactFrame);
    ++framesAfterFirst;
  }
  EXPECT_EQ(stance->indexNum, 2) << "fired without a second press";
  EXPECT_EQ(framesAfterFirst, 33) << "32 frames run the cooldown out; the next one attacks";
  EXPECT_FALSE(attack->attackButton);
  // The full delay is back after the attacking frame, so the frame that fires does not also count
  // down.
  EXPECT_FLOAT_EQ(attack->delayAttack, 0.5f) << "and the cooldown starts again";
}

// Two kinds of hold are told apart. Death and a running ability swallow the press, while freezing
// and a wall keep it buffered. In all four cases the cooldown has to stand still as well.
TEST_F(PlayerAttackTest, WhatHoldsTheAttackBackAndWhetherThePressWaitsForIt) {
  struct Case {
    const char* what;
    eng::Vec3 at;
    std::function<void(AttackFixture&)> block;
    bool pressWaits;  // the press is kept and fires once the block is gone
  };
  // The wall case has to stay last: the steps after the loop go on in its world, with its press
  // still waiting.
  const std::vector<Case> cases = {
      {"dead", {0, 0, 0}, [](AttackFixture& f) { f.health->isDead = true; }, false},
      {"frozen",
       {0, 0, 0},
       [](AttackFixture& f) {
         f.status->freezing = true;
         f.status->freezeDuration = 5;
       },
       true},
      {"an ability running", {0, 0, 0}, [](AttackFixture& f) { f.abilities->activeM2 = true; }, false},
      {"touching a wall", {movementtest::kWallFace - 0.35f, 0, 0}, [](AttackFixture&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    BuildArmed({}, c.at);
    Settle();
    // The wall case is the one row with a positive x, so this confirms that its position really
    // touches the wall before the result is trusted.
    if (c.at.x > 0) {
      ASSERT_TRUE(controller->isTouchingWall);
    }
    // Shorter than the half second that follows, so a cooldown that kept running would reach zero
    // and show up.
    attack->delayAttack = 0.3f;
    c.block(*this);
    attack->CallOperation("AttackButton");
    Seconds(0.5f);
    EXPECT_EQ(stance->indexNum, 0) << "no attack";
    EXPECT_FLOAT_EQ(attack->delayAttack, 0.3f) << "nor does the cooldown run";
    EXPECT_EQ(attack->attackButton, c.pressWaits);
  }
  // The last case: stepping away from the wall lets the waiting press fire once the cooldown is out.
  HoldLeft(0.3f);
  ASSERT_FALSE(controller->isTouchingWall);
  Seconds(0.5f);
  EXPECT_EQ(stance->indexNum, 1);
}

TEST_F(PlayerAttackTest, TheAttackControlFiresWhenTheAttackIsReady) {
  BuildArmed();
  Settle();
  eng::GetInput().BeginFrame();
  eng::GetInput().InjectControl(eng::Control::Attack, true);
  Frames(1);
  EXPECT_EQ(stance->indexNum, 1);
  // Starting a new input frame ends the fresh press while the control stays down. A whole second
  // is twice the cooldown, so an attack that reacted to holding would have fired again.
  eng::GetInput().BeginFrame();  // still held, no new press
  Seconds(1);
  EXPECT_EQ(stance->indexNum, 1);
}

TEST_F(PlayerAttackTest, EveryEnemyInReachGetsItsOwnRollsOnOneDamageAndItsOwnShake) {
  BuildArmed();
  // At even odds, three enemies agree on one flag in a quarter of the hits. If each rolls for
  // itself, the chance that a flag never differs in 20 hits is about one in a million million, so
  // a miss means that the roll is shared.
  stats->critChance = stats->poisonChance = stats->bleedChance = stats->freezeChance = 0.5f;
  // No health on these: a blow on a real enemy starts the enemy's own routines, which would be counted too.
  for (const char* name : {"Left", "Middle", "Right"}) MakeEnemy(name, InReach(0));
  Settle();

  PressAttack();
  ASSERT_EQ(TargetsOf(attack->lastBlows), (std::vector<std::string>{"Left", "Middle", "Right"}));
  // The damage is rolled once per swing and shared; the modifiers are rolled per enemy.
  for (const auto& blow : attack->lastBlows) EXPECT_EQ(blow.damage, attack->lastBlows[0].damage);

  std::set<std::string> differed;
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(RoutinesStartedBy([&] { attack->ApplyBasicAttack(*attackPoint, 12, 50); }), 3) << "one shake each";
    const auto& b = attack->lastBlows;
    ASSERT_EQ(b.size(), 3u);
    for (const auto& blow : b) EXPECT_EQ(blow.damage, 12);
    // Takes the flag as a pointer to member, so one comparison serves all four modifiers.
    auto differs = [&](bool PlayerAttack::Blow::*flag) { return b[0].*flag != b[1].*flag || b[1].*flag != b[2].*flag; };
    if (differs(&PlayerAttack::Blow::crit)) differed.insert("crit");
    if (differs(&PlayerAttack::Blow::poison)) differed.insert("poison");
    if (differs(&PlayerAttack::Blow::bleed)) differed.insert("bleed");
    if (differs(&PlayerAttack::Blow::freeze)) differed.insert("freeze");
  }
  EXPECT_EQ(differed, (std::set<std::string>{"bleed", "crit", "freeze", "poison"}));
}

// The four objects are created from left to right, in the order the hit is expected to meet them.
// The crate has neither the tag nor an enemy status, and it ends the loop instead of being
// skipped, so the enemy behind it is spared and gets no shake.
TEST_F(PlayerAttackTest, SomethingOnTheEnemyLayerThatIsNoEnemyEndsTheHit) {
  BuildArmed();
  MakeEnemy("First", InReach(-0.3f));
  eng::Object* statue = MakeStranger("Statue", InReach(-0.1f));
  statue->AddComponent<game::EnemyStatus>();  // untagged, but it carries an enemy status: still struck
  MakeStranger("Crate", InReach(0.1f));
  MakeEnemy("Behind the crate", InReach(0.3f));
  Settle();
  const int shakes = RoutinesStartedBy([&] { attack->ApplyBasicAttack(*attackPoint, 12, 50); });
  EXPECT_EQ(TargetsOf(attack->lastBlows), (std::vector<std::string>{"First", "Statue"}));
  EXPECT_EQ(shakes, 2);
}

TEST_F(PlayerAttackTest, ModifierChancesAreFractionsAndTheSlimePotionSlowsEveryBlow) {
  BuildArmed();
  MakeEnemy("Goblin", InReach());
  Settle();
  stats->slimePotion = true;
  // Zero must never trigger, and 0.5 must trigger about half the time, which tells a fraction from
  // a percentage: read as a percentage, 0.5 would give about 2 in 400.
  for (float chance : {0.0f, 0.5f}) {
    SCOPED_TRACE(chance);
    stats->critChance = stats->poisonChance = stats->bleedChance = stats->freezeChance = chance;
    int crits = 0, poisons = 0, bleeds = 0, freezes = 0, slows = 0;
    constexpr int kHits = 400;
    for (int i = 0; i < kHits; ++i) {
      attack->ApplyBasicAttack(*attackPoint, 12, 50);
      const auto& blow = attack->lastBlows.at(0);
      crits += blow.crit;
      poisons += blow.poison;
      bleeds += blow.bleed;
      freezes += blow.freeze;
      slows += blow.slow;
    }
    // The potion's slow asks for no roll, so it must be on all 400 blows whatever the other
    // chances are.
    EXPECT_EQ(slows, kHits);
    for (int count : {crits, poisons, bleeds, freezes}) {
      if (chance == 0) {
        EXPECT_EQ(count, 0);
      } else {
        // 200 of 400 are expected with a standard deviation of 10, so a margin of 60 is six
        // deviations and chance alone will hardly ever fail it.
        EXPECT_NEAR(count, kHits / 2, 60);
      }
    }
  }
}

TEST_F(PlayerAttackTest, WithTheBerserkerMaskEveryCriticalBlowGoesBerserkAndRefreshesItsIcon) {
  BuildArmed();
  auto* icons = player->AddComponent<game::PlayerStatusGUI>();
  eng::Object* panel = world.CreateObject("StatusPanel", player);
  icons->statusPanel = panel;
  icons->status.push_back(LoadTemplate("Templates/Status/Buff-AttackSpeedUp.template.json"));
  MakeEnemy("Goblin", InReach());
  stats->critChance = 0.5f;
  stats->berserkAmount = 0.2f;
  Settle();
  // About ten of these blows are critical, so an unchanged status shows that the mask is required
  // and not that no critical blow came up.
  for (int i = 0; i < 20; ++i) attack->ApplyBasicAttack(*attackPoint, 12, 50);
  EXPECT_FALSE(status->berserk) << "not without the mask";
  EXPECT_TRUE(panel->children().empty());

  stats->berserkerMask = true;
  int crits = 0, plain = 0;
  for (int i = 0; i < 40; ++i) {
    // Lets the shown time fall below 3 between blows. Without this frame, a refreshed icon and an
    // untouched one would look the same.
    Frames(1);  // the berserk time and the icon's countdown both run down a little
    attack->ApplyBasicAttack(*attackPoint, 12, 50);
    const bool crit = attack->lastBlows.at(0).crit;
    const game::ModifierStatusGUI* shown =
        panel->children().empty() ? nullptr : panel->children()[0]->GetComponent<game::ModifierStatusGUI>();
    if (crit) {
      ++crits;
      EXPECT_TRUE(status->berserk);
      EXPECT_FLOAT_EQ(stats->berserkDur, 3);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(panel->children()[0]->name(), "Buff-AttackSpeedUp");
      EXPECT_FLOAT_EQ(shown->dur, stats->berserkDur) << "the icon shows the berserk time";
    } else if (shown) {
      ++plain;
      EXPECT_LT(shown->dur, 3) << "only a critical blow refreshes it";
    }
  }
  // About 20 of each kind are expected. These floors make sure that both branches above were
  // really exercised.
  EXPECT_GT(crits, 5);
  EXPECT_GT(plain, 5);
  EXPECT_EQ(panel->children().size(), 1u) << "one icon, refreshed";
}

// The stance counts from 1 to 6 and wraps to 1, not to 0, which is its value before the first
// attack. Each pass runs for 0.7 s, longer than the 0.6 s delay, so the next press finds the
// attack ready and the count moves on by exactly one.
TEST_F(PlayerAttackTest, SevenAttacksPlayTheSixAttackAnimationsInTurnThenTheFirstAgain) {
  BuildArmed();
  SetAttackDelay(0.6f);
  Settle();
  for (int expected : {1, 2, 3, 4, 5, 6, 1}) {
    SCOPED_TRACE(expected);
    PressAttack();
    EXPECT_EQ(stance->indexNum, expected);
    EXPECT_EQ(State(), "Attack" + std::to_string(expected));
    EXPECT_TRUE(stance->attacking);
    Seconds(0.2f);
    EXPECT_TRUE(stance->attacking) << "through the animation";
    Seconds(0.5f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(stance->attacking) << "back in Idle";
  }
}

// The push acts as a force for a single physics step of 0.02 s. A swing of 25 therefore gives a
// speed of 25 * 0.02 = 0.5 divided by the mass, and a shot gives 0.4 the other way.
TEST_F(PlayerAttackTest, ASwingNudgesTheCharacterForwardsAndAShotPushesTheShooterBack) {
  struct Case {
    const char* what;
    bool ranged;
    bool facingRight;
    float push;  // along +x
  };
  for (const Case& c : {Case{"swing, facing right", false, true, 25}, Case{"swing, facing left", false, false, -25},
                        Case{"shot, facing right", true, true, -20}, Case{"shot, facing left", true, false, 20}}) {
    SCOPED_TRACE(c.what);
    world.Clear();
    eng::ClearAudioEvents();
    BuildArmed({}, {0, 4, 0}, c.ranged);  // in the air, where no friction eats the push
    if (!c.facingRight) controller->Flip();
    Frames(1);
    ASSERT_NEAR(Velocity().x, 0, 1e-4f);
    PressAttack();
    Frames(3);  // at least one physics step with the push
    const float pushed = c.push * 0.02f / body->mass();
    // A positive product means that both have the same sign, which covers left and right in one
    // check.
    EXPECT_GT(Velocity().x * pushed, 0) << "the right way";
    // The upper bound fails if the force is applied for more than one step; the lower bound leaves
    // room for a small loss of speed in the following frames.
    EXPECT_LE(std::abs(Velocity().x), std::abs(pushed) + 1e-4f);
    EXPECT_GT(std::abs(Velocity().x), std::abs(pushed) * 0.8f);
    EXPECT_EQ(CuesPlayed("SFX-Attack"), c.ranged ? 0 : 1) << "only a swing sounds at once";
  }
}

TEST_F(PlayerAttackTest, TheShotLeavesFromTheAttackPointAtTheReleaseTurnedAndPushedAlongTheFacing) {
  struct Case {
    const char* character;
    const char* projectile;
    bool facingRight;
    eng::Vec2 force;  // what the shot is pushed with
  };
  const std::vector<Case> cases = {
      {"Kyudo", "Templates/Projectiles/Kyudo-Arrow.template.json", false, {-130, 0}},
      {"Kyudo", "Templates/Projectiles/Kyudo-Arrow.template.json", true, {130, 0}},
      {"Shair", "Templates/Projectiles/Shair-Orb.template.json", false, {-40, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.character) + (c.facingRight ? " facing right" : " facing left"));
    world.Clear();
    BuildArmed(Shape(c.character), {0, 0, 0}, /*ranged=*/true);
    attack->projectilesRangeAttack = LoadTemplate(c.projectile);
    const std::string shotName = attack->projectilesRangeAttack->rootName() + "(Clone)";
    Settle();
    if (!c.facingRight) controller->Flip();
    Frames(1);

    PressAttack();
    // Counts the frames until the animation releases the shot, with a limit of 30 so that a shot
    // that never comes fails the next assertion.
    int frames = 0;
    while (Named(shotName).empty() && frames++ < 30) Frames(1);
    ASSERT_EQ(Named(shotName).size(), 1u) << "released by the attack animation";
    EXPECT_GT(frames, 3) << "at the release frame, not with the press";
    eng::Object* shot = Named(shotName)[0];
    EXPECT_EQ(shot->transform().IsMirrored(), !c.facingRight);
    const eng::Vec3 from = attackPoint->transform().position();
    EXPECT_NEAR(shot->transform().position().x, from.x, 1e-4f);
    EXPECT_NEAR(shot->transform().position().y, from.y, 1e-4f);
    auto* projectile = shot->GetComponent<game::PlayerProjectilesRangeAttack>();
    ASSERT_NE(projectile, nullptr);
    // The shot carries a roll from the same half-open range as a swing, 10 up to 14.
    EXPECT_GE(projectile->damage, 10);
    EXPECT_LT(projectile->damage, 15);

    auto* shotBody = shot->GetComponent<eng::Rigidbody2D>();
    ASSERT_NE(shotBody, nullptr);
    // The force shows in the speed only after a physics step, so this waits for the first one and
    // no longer; a second step would add more gravity and spoil the exact comparison.
    for (int i = 0; i < 3 && shotBody->velocity().x == 0; ++i) Frames(1);  // until its first physics step
    const float step = 0.02f;
    // Force times step over mass. The arrow's 130 gives 2.6 divided by its mass, and the orb's
    // upward 10 gives 0.2 divided by its mass, less one step of gravity.
    EXPECT_NEAR(shotBody->velocity().x, c.force.x * step / shotBody->mass(), 1e-3f);
    EXPECT_NEAR(shotBody->velocity().y, c.force.y * step / shotBody->mass() - 9.81f * shotBody->gravityScale() * step,
                1e-3f);
  }
}

TEST_F(PlayerAttackTest, TheShotStrikesTheFirstEnemyItMeetsOnceWithItsOwnDamage) {
  struct Case {
    const char* what;
    std::function<void(game::PlayerProjectilesRangeAttack&)> prepare;
    // A value of -1 stands for at least one blow, because a shot that survives its hits may strike
    // again while it overlaps.
    int blows;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"an arrow", [](game::PlayerProjectilesRangeAttack&) {}, 1, false},
      {"one that survives hits", [](game::PlayerProjectilesRangeAttack& p) { p.unDestroyable = true; }, -1, true},
      {"one without damage", [](game::PlayerProjectilesRangeAttack& p) { p.damage = 0; }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Clear();
    BuildArmed(Shape("Kyudo"), {0, 0, 0}, /*ranged=*/true);
    attack->projectilesRangeAttack = LoadTemplate("Templates/Projectiles/Kyudo-Arrow.template.json");
    const std::string shotName = attack->projectilesRangeAttack->rootName() + "(Clone)";
    MakeEnemy("Target", {4, 0.9f});
    Settle();
    PressAttack();
    ASSERT_EQ(attack->blowsDealt, 0) << "the target is out of the swing's reach";
    int frames = 0;
    while (Named(shotName).empty() && frames++ < 30) Frames(1);
    ASSERT_EQ(Named(shotName).size(), 1u);
    // A handle and not a raw pointer: the shot may be destroyed during the run below, and the last
    // check asks the handle whether it still exists.
    eng::Handle<eng::Object> shot = Named(shotName)[0];
    auto* projectile = shot->GetComponent<game::PlayerProjectilesRangeAttack>();
    // Changes the shot after its release but before it has crossed the gap to the target. The
    // damage is read afterwards, so that the case that sets it to zero compares with the changed
    // value.
    c.prepare(*projectile);
    const std::int32_t damage = projectile->damage;

    Seconds(0.5f);
    if (c.blows >= 0) {
      EXPECT_EQ(attack->blowsDealt, c.blows);
    } else {
      EXPECT_GE(attack->blowsDealt, 1);
    }
    if (c.blows != 0) {
      ASSERT_FALSE(attack->lastBlows.empty());
      EXPECT_EQ(attack->lastBlows[0].target, "Target");
      EXPECT_EQ(attack->lastBlows[0].damage, damage);
    }
    EXPECT_EQ(static_cast<bool>(shot), c.stays);
  }
}

TEST_F(PlayerAttackTest, WithTheLegShackleASlideStrikesOnTheFirstFrameAnEnemyIsInReachThenWaitsForTheCooldown) {
  BuildArmed();
  stats->legShackle = true;
  stats->slidingAttack = 50;
  MakeEnemy("Goblin", {2.5f, 0.8f});
  Settle();
  // Sliding damage is a percentage of the top of the range, 50 % of 20 = 10, and not a roll.
  attack->SetupDamage(10, 20);
  // Repeats the reach test from outside with the same centre, radius and layers, so the test knows
  // independently on which frame the blow is due.
  auto inReach = [&] {
    const eng::Vec3 c = slideCentre->transform().position();
    return !eng::Physics2D::OverlapCircleAll({c.x, c.y}, kAttackRange, attack->whatIsEnemies).empty();
  };

  movement->SlideButton();
  bool struck = false;
  for (int i = 0; i < 60 && !struck; ++i) {
    // The count from before the frame lets each pass tell whether this very frame struck: one more
    // blow when in reach, none otherwise. A try that meets nobody must also leave the cooldown at
    // zero.
    const int before = attack->blowsDealt;
    Frames(1);
    ASSERT_TRUE(movement->isSliding || attack->blowsDealt > before) << "the slide ended before the enemy";
    if (inReach()) {
      ASSERT_EQ(attack->blowsDealt, before + 1) << "struck on the first frame in reach";
      struck = true;
    } else {
      ASSERT_EQ(attack->blowsDealt, before);
      EXPECT_EQ(attack->delayAttack, 0) << "ready for the next frame's try";
    }
  }
  ASSERT_TRUE(struck);
  EXPECT_EQ(attack->lastBlows.at(0).damage, 10) << "half the top of the damage range";
  EXPECT_FLOAT_EQ(attack->delayAttack, 0.5f);

  Frames(1);
  ASSERT_TRUE(movement->isSliding);
  EXPECT_NEAR(attack->delayAttack, 0.5f - 2 * movementtest::kFrame, 1e-5f) << "the cooldown runs twice as fast";
  // At double speed, 0.15 s uses up about 0.3 s of the 0.5 s cooldown, so a second blow is still
  // not due.
  Seconds(0.15f);
  EXPECT_EQ(attack->blowsDealt, 1) << "no second blow during the cooldown";
}

TEST_F(PlayerAttackTest, ASwingOnARealEnemyTakesItsHealthAndRollsThePlayersOnHitItems) {
  BuildArmed();
  auto* enemy = MakeEnemy("Goblin", InReach(), /*withHealth=*/true)->GetComponent<game::EnemyHealth>();
  // Set before the world settles, because the current health is then filled from it; the assertion
  // below confirms the 1000.
  enemy->maxHealth = 1000;
  stats->boomerang = true;
  // A chance of 1 always succeeds, so one swing must throw exactly one copy.
  stats->boomerangChance = 1;
  GiveItemTemplates();
  Settle();
  ASSERT_EQ(enemy->currentHealth, 1000);
  PressAttack();
  ASSERT_EQ(attack->lastBlows.size(), 1u);
  EXPECT_EQ(enemy->currentHealth, 1000 - attack->lastBlows[0].damage);
  EXPECT_EQ(Copies("Thrown-boomerang(Clone)").size(), 1u) << "a direct hit rolls the on-hit items";
}

// Each row names a roll, the flag that says the item is owned and the chance field, so one loop
// can check all eight. The rolls are called directly and no frame runs between them, so the copies
// stay where they were made until they are counted.
TEST_F(PlayerAttackTest, ItemProjectileRollsAskForTheirItemAndTheirChanceAndMakeTheirCopies) {
  BuildArmed();
  GiveItemTemplates();
  Settle();
  attack->SetupDamage(10, 20);
  stats->totalDamageBoomerang = 11;
  stats->totalDamageShuriken = 12;
  stats->totalStoneCannonDamage = 13;
  stats->totalDemonicDamage = 14;
  stats->crossbowDamage = 15;
  // The frozen arrow's damage is derived and not given outright: 30 % of the top damage of 20 is
  // 6, the value in its row.
  stats->frozenBowDamagePercentage = 30;

  struct Row {
    const char* name;
    std::function<void(PlayerAttack&)> roll;
    bool PlayerStatsCalculator::*owned;
    float PlayerStatsCalculator::*chance;
    // The frozen bow's chance is on a scale of 0 to 100 and so needs 25, where the other items
    // take 0.25.
    float quarter;  // the chance's value for one roll in four
    const char* cue;
    // A value of -1 marks the copies that have no homing component and so no damage to read.
    std::int32_t damage;  // handed to a homing copy
    float rise;           // above the character
  };
  const std::vector<Row> rows = {
      {"boomerang", [](PlayerAttack& a) { a.ProjectilesBoomerang(); }, &PlayerStatsCalculator::boomerang,
       &PlayerStatsCalculator::boomerangChance, 0.25f, "SFX-Boomerang", 11, 0},
      {"shuriken", [](PlayerAttack& a) { a.ProjectilesShuriken(); }, &PlayerStatsCalculator::shuriken,
       &PlayerStatsCalculator::shurikenChance, 0.25f, "SFX-AttackBow", 12, 0},
      {"stoneCannon", [](PlayerAttack& a) { a.ProjectilesCannonBall(); }, &PlayerStatsCalculator::stoneCannon,
       &PlayerStatsCalculator::stoneCannonChance, 0.25f, "SFX-Cannon", 13, 0},
      {"demonicWisp", [](PlayerAttack& a) { a.ProjectilesDemonicWisp(); }, &PlayerStatsCalculator::demonicBook,
       &PlayerStatsCalculator::demonicChance, 0.25f, "SFX-Wisp", 14, 0},
      {"wispCrossbow", [](PlayerAttack& a) { a.ProjectilesHomingArrow(); }, &PlayerStatsCalculator::crossbow,
       &PlayerStatsCalculator::crossbowChance, 0.25f, "SFX-AttackBow", -1, 0},
      {"frozenArrow", [](PlayerAttack& a) { a.ProjectilesFrozenArrow(); }, &PlayerStatsCalculator::frozenBow,
       &PlayerStatsCalculator::frozenBowChance, 25, "SFX-AttackBow", 6, 0},
      {"mjolnir", [](PlayerAttack& a) { a.ProjectilesMjolnir(); }, &PlayerStatsCalculator::mjolnir,
       &PlayerStatsCalculator::mjolnirChance, 0.25f, "SFX-Thunder", -1, 8},
      {"frozenSpear", [](PlayerAttack& a) { a.ProjectilesFrozenSpear(); }, &PlayerStatsCalculator::frozenSpear,
       &PlayerStatsCalculator::frozenSpearChance, 0.25f, nullptr, -1, 8},
  };
  constexpr int kRolls = 400;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string copy = std::string("Thrown-") + r.name + "(Clone)";
    // Three rows share one cue, so the recorded sounds are cleared for each row.
    eng::ClearAudioEvents();
    stats->*r.chance = r.quarter;
    stats->*r.owned = false;
    for (int i = 0; i < 50; ++i) r.roll(*attack);
    EXPECT_TRUE(Copies(copy).empty()) << "not without the item";

    stats->*r.owned = true;
    for (int i = 0; i < kRolls; ++i) r.roll(*attack);
    const std::vector<eng::Object*> made = Copies(copy);
    const int launched = static_cast<int>(made.size());
    // 100 launches are expected with a standard deviation of about 8.7, so the margin of 40 is
    // more than four deviations.
    EXPECT_NEAR(launched, kRolls / 4, 40) << "one roll in four";
    ASSERT_FALSE(made.empty());
    EXPECT_NEAR(made[0]->transform().position().x, Position().x, 1e-4f);
    EXPECT_NEAR(made[0]->transform().position().y, Position().y + r.rise, 1e-4f);
    if (r.damage >= 0) {
      EXPECT_EQ(made[0]->GetComponent<game::ProjectilesHoming>()->damage, r.damage);
    }
    // Adds up all five cues and not just the row's own, so a roll that played a wrong or
    // additional sound would push the total above the number of launches.
    int cues = 0;
    for (const char* cue : {"SFX-Boomerang", "SFX-AttackBow", "SFX-Cannon", "SFX-Wisp", "SFX-Thunder"})
      cues += CuesPlayed(cue);
    EXPECT_EQ(cues, r.cue ? launched : 0);
    if (r.cue) {
      EXPECT_EQ(CuesPlayed(r.cue), launched);
    }
    for (eng::Object* o : made) world.Destroy(o);
    // Takes the item away again, so the following rows run with their own item alone.
    stats->*r.owned = false;
  }
}

}  // namespace
}  // namespace attacktest

// An enemy's status effects: the poison and bleed tick rhythms and what a
// renewal changes, the slow applied once and put back, the freeze countdown
// and tint, and the effects a blow starts; a second poison after the first
// has run out waits for the rhythm the first left behind; an icon refreshed
// on the frame it runs out stays.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Scripts/Facing.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"
#include "Scripts/User Interface/StatusIconRow.hpp"
#include "Tests/Game/EnemyTestFixture.hpp"

namespace {

using enemytest::EnemyFixture;
using enemytest::kFrame;

class EnemyStatusFixture : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    stats->poisonDamage = 1;
    stats->bleedDamage = 1;
    MakeEnemy({.maxHealth = 1000});
  }
  // Each tick takes 1.
  std::int32_t Ticks() const { return 1000 - health->currentHealth; }
  void RunAtSixty(float seconds) {
    for (int frames = static_cast<int>(seconds * 60 + 0.5f); frames > 0; --frames) world.Frame(kSixtieth);
  }
};

// A tick frame sets the period and the countdown starts on the next frame,
// so at 60 frames a second poison ticks every 3 s plus a frame and bleed
// every 0.7 s plus a frame.
TEST_F(EnemyStatusFixture, PoisonAndBleedTickAtOnceThenOnTheirPeriodForTenSeconds) {
  struct Case {
    bool poison;
    std::int32_t ticks;
  };
  for (const Case& c : {Case{true, 4}, Case{false, 14}}) {
    SCOPED_TRACE(c.poison ? "poison" : "bleed");
    health->currentHealth = 1000;
    if (c.poison)
      status->Poisoning();
    else
      status->Bleeding();
    world.Frame(kSixtieth);
    EXPECT_EQ(Ticks(), 1) << "the first tick comes at once";
    RunAtSixty(10.05f);
    EXPECT_EQ(Ticks(), c.ticks);
    EXPECT_FALSE(c.poison ? status->poisoned : status->bleed);
    RunAtSixty(3);
    EXPECT_EQ(Ticks(), c.ticks) << "no tick once over";
  }
}

TEST_F(EnemyStatusFixture, RenewingPoisonRestartsItsTenSecondsButNotItsRhythm) {
  status->Poisoning();
  world.Frame(kSixtieth);  // tick at 0
  RunAtSixty(5);           // tick at 3
  ASSERT_EQ(Ticks(), 2);
  status->Poisoning();
  world.Frame(kSixtieth);
  EXPECT_EQ(Ticks(), 2) << "no extra tick for the renewal";
  EXPECT_FLOAT_EQ(status->poisonedTime, game::EnemyStatus::kPoisonSeconds - kSixtieth);
  RunAtSixty(8);  // ticks at 6, 9 and 12; 10 s after the renewal it would still run
  EXPECT_EQ(Ticks(), 5);
  EXPECT_TRUE(status->poisoned);
}

// The countdown to the next tick is not reset when an effect ends, so only
// the enemy's first poison (or bleed) ticks at once; a later one waits out
// what the last period left.
TEST_F(EnemyStatusFixture, OnlyTheFirstPoisonOrBleedTicksAtOnce) {
  struct Case {
    bool poison;
    float period;
  };
  for (const Case& c : {Case{true, 3}, Case{false, 0.7f}}) {
    SCOPED_TRACE(c.poison ? "poison" : "bleed");
    const auto start = [&] { c.poison ? status->Poisoning() : status->Bleeding(); };
    start();
    world.Frame(kSixtieth);
    RunAtSixty(10.05f);
    ASSERT_FALSE(c.poison ? status->poisoned : status->bleed);
    const float left = c.poison ? status->delayPoisonedTime : status->delayBleedTime;
    ASSERT_GT(left, 0) << "the first effect left part of a period";
    const std::int32_t before = Ticks();
    start();
    world.Frame(kSixtieth);
    EXPECT_EQ(Ticks(), before) << "the second one does not tick at once";
    RunAtSixty(left + 2 * kSixtieth);
    EXPECT_EQ(Ticks(), before + 1);
    EXPECT_LE(left, c.period);
  }
}

TEST_F(EnemyStatusFixture, ASlowLowersTheSpeedOnceAndPutsBackTheStartingSpeed) {
  stats->slowAmount = 2;
  stats->slowDur = 1;
  status->Slowing();
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(behaviour->moveSpeed, 3);
  RunFor(0.5f);
  status->Slowing();  // renewed: the speed is not lowered again
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(behaviour->moveSpeed, 3);
  EXPECT_TRUE(status->slowed);
  RunFor(0.7f);
  EXPECT_FALSE(status->slowed);
  EXPECT_FLOAT_EQ(behaviour->moveSpeed, 5);
}

TEST_F(EnemyStatusFixture, ASlowLargerThanTheSpeedStopsTheEnemyWithoutTurningItBack) {
  stats->slowAmount = 8;
  status->Slowing();
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(behaviour->moveSpeed, 0);
}

TEST_F(EnemyStatusFixture, AFreezeTintsTheSpriteForItsDurationThenLetsGo) {
  status->frozenColor = {0.5f, 0.5f, 1, 1};
  stats->durFreeze = 1;
  world.Frame(kFrame);  // not frozen: the duration follows the player's
  status->Freezing();
  world.Frame(kFrame);
  EXPECT_TRUE(status->frozen);
  EXPECT_EQ(sprite->color, status->frozenColor);
  RunFor(1);
  EXPECT_FALSE(status->frozen);
  EXPECT_FLOAT_EQ(status->frozenDur, 1);
  EXPECT_EQ(sprite->color, eng::Color::White());
}

TEST_F(EnemyStatusFixture, ABlowStartsItsEffectsAndATickStartsNone) {
  stats->slowDur = 3;
  stats->durFreeze = 3;
  stats->curseOfThorns = true;
  health->TakeDamage({.damage = 1, .poison = true, .bleed = true, .slow = true, .dps = true});
  EXPECT_FALSE(status->poisoned || status->bleed || status->slowed);
  EXPECT_TRUE(status->cursedThorns) << "the curse comes with ticks too";

  health->TakeDamage({.damage = 1, .poison = true, .bleed = true, .slow = true, .freeze = true, .directDamage = true});
  EXPECT_TRUE(status->poisoned && status->bleed && status->slowed && status->frozen);
  const auto ice = ObjectsNamed("FreezeEffect(Clone)");
  ASSERT_EQ(ice.size(), 1u);
  EXPECT_FLOAT_EQ(ice[0]->transform().position().y, enemy->transform().position().y + 0.4f);
  EXPECT_EQ(status->freezeEffectsSpawned.Get(), ice[0]);
  EXPECT_EQ(Count("Ice(Clone)"), 1u);
  EXPECT_EQ(Count("Blood(Clone)"), 0u);
}

TEST_F(EnemyStatusFixture, AFrozenEnemyShattersOnDeathAndDropsIce) {
  status->frozen = true;
  health->TakeDamage({.damage = 1000, .directDamage = true});
  EXPECT_EQ(Count("Ice(Clone)"), 4u);
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(sprite->enabled());
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
}

TEST_F(EnemyStatusFixture, ARenewedEffectRestartsItsOneIconsCountdown) {
  eng::Object* panel = world.CreateObject("StatusPanel", enemy);
  status->statusPanel = panel;
  for (const char* name : {"Status-Bleed", "Status-Poison"})
    status->status.push_back(
        enemytest::MakeTemplate({{"name", name}, {"components", {{{"type", "ModifierStatusGUI"}}}}}));
  status->Poisoning();
  RunFor(2);
  eng::Object* icon = panel->FindChild("Status-Poison");
  ASSERT_NE(icon, nullptr);
  EXPECT_NEAR(icon->GetComponent<game::ModifierStatusGUI>()->dur, 8, 0.15f);
  status->Poisoning();
  EXPECT_FLOAT_EQ(icon->GetComponent<game::ModifierStatusGUI>()->dur, 10);
  EXPECT_EQ(panel->children().size(), 1u);
  EXPECT_EQ(panel->FindChild("Status-Bleed"), nullptr);
}

TEST_F(EnemyStatusFixture, AuraIconsStayWhileTheEnemyIsInsideTheAura) {
  eng::Object* panel = world.CreateObject("StatusPanel", enemy);
  status->statusPanel = panel;
  for (const char* name : {"Aura-HealthRegenUp", "Aura-Invisible", "Aura-AttackSpeedUp"})
    status->buff.push_back(enemytest::NamedTemplate(name));
  const auto shown = [&] {
    std::string names;
    for (const eng::Object* child : panel->children())
      if (!child->IsDestroyPending()) names += child->name() + " ";
    return names;
  };
  bodyCollider->collideWithHealer = true;
  bodyCollider->collideWithInvisibleAura = true;
  RunFor(0.3f);
  EXPECT_EQ(shown(), "Aura-HealthRegenUp Aura-Invisible ");
  bodyCollider->collideWithHealer = false;
  bodyCollider->collideWithInvisibleAura = false;
  RunFor(0.3f);
  EXPECT_EQ(shown(), "");
  bodyCollider->collideWithCart = true;
  RunFor(0.3f);
  EXPECT_EQ(shown(), "Aura-HealthRegenUp Aura-AttackSpeedUp ");
  bodyCollider->collideWithCart = false;
  RunFor(0.3f);
  EXPECT_EQ(shown(), "");
}

}  // namespace

namespace {

// An icon whose countdown runs out is destroyed at the end of that frame; a
// renewal on the same frame must make a new one, not restart the dying one.
TEST_F(EnemyStatusFixture, AnEffectRenewedOnTheFrameItsIconRunsOutKeepsAnIcon) {
  eng::Object* panel = world.CreateObject("StatusPanel", enemy);
  status->statusPanel = panel;
  status->status.push_back(
      enemytest::MakeTemplate({{"name", "Status-MoveSlow"}, {"components", {{{"type", "ModifierStatusGUI"}}}}}));
  status->SpawnDisplayStatusGUI("Status-MoveSlow", 1);
  world.Frame(kFrame);
  eng::Object* dying = panel->FindChild("Status-MoveSlow");
  ASSERT_NE(dying, nullptr);
  world.Destroy(dying);  // as its countdown does on the frame it reaches 0
  status->SpawnDisplayStatusGUI("Status-MoveSlow", 3);
  world.Frame(kFrame);
  eng::Object* icon = panel->FindChild("Status-MoveSlow");
  ASSERT_NE(icon, nullptr);
  EXPECT_NEAR(icon->GetComponent<game::ModifierStatusGUI>()->dur, 3 - kFrame, 1e-4);
}

}  // namespace

namespace {

// Every shipped enemy carries its status row: the effects a blow starts show
// side by side above its head, readable whichever way it looks, and the row
// closes up when one runs out.
TEST_F(EnemyFixture, EveryShippedEnemyShowsItsEffectsSideBySideAboveItsHead) {
  UseShippedSettings();
  UsePhysics();
  for (const char* kind : {"Melee", "Ranged", "Charger", "Healer", "Trapper", "Boss", "BossStomping"}) {
    SCOPED_TRACE(kind);
    const auto tmpl = eng::Assets().Load<eng::Template>(std::string("Templates/Enemies/Jungle/Enemy-Jungle-") + kind +
                                                        ".template.json");
    ASSERT_TRUE(tmpl);
    eng::Object* shipped = world.Instantiate(*tmpl, {0, 0, 0});
    ASSERT_TRUE(shipped);
    shipped->GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    game::Face(shipped->transform(), false);
    auto* effects = shipped->GetComponent<game::EnemyStatus>();
    world.Frame(kFrame);
    stats->slowDur = 0.5f;
    stats->durFreeze = 2;
    effects->Poisoning();
    effects->Slowing();
    effects->Freezing();
    world.Frame(kFrame);
    eng::Object* panel = effects->statusPanel.Get();
    ASSERT_NE(panel, nullptr);
    // A healer stands in its own aura, whose icon leads its row.
    const auto row = [panel] {
      std::vector<std::pair<std::string, float>> shown;
      for (const eng::Object* icon : panel->children())
        if (!icon->IsDestroyPending()) shown.emplace_back(icon->name(), icon->transform().position().x);
      return shown;
    };
    auto shown = row();
    ASSERT_GE(shown.size(), 3u);
    for (const eng::Object* icon : panel->children()) {
      EXPECT_GT(icon->transform().position().y, 1.5f) << icon->name() << " above the head, not on the body";
      EXPECT_FALSE(icon->transform().IsMirrored()) << icon->name();
    }
    EXPECT_NEAR(shown.front().second + shown.back().second, 0, 1e-4) << "centred over the enemy";
    // Evenly spaced, and apart: an icon is half a unit wide (and drawn larger on the panel).
    const float gap = shown[1].second - shown[0].second;
    EXPECT_GE(gap, game::kStatusIconSpacing);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_NEAR(shown[i].second - shown[i - 1].second, gap, 1e-4);
    RunFor(0.6f);  // the slow runs out; its icon goes and the others close up
    const size_t before = shown.size();
    shown = row();
    ASSERT_EQ(shown.size(), before - 1);
    for (const auto& [name, x] : shown) EXPECT_NE(name, "Status-MoveSlow");
    // The poison's bar shows the time left: 0.7 s of its 10 gone.
    const auto* poison = panel->FindChild("Status-Poison")->GetComponent<game::ModifierStatusGUI>();
    ASSERT_TRUE(poison->countdownFill);
    EXPECT_NEAR(poison->countdownFill->transform().localScale().x / poison->countdownWidth, 0.93f, 0.02f);
    EXPECT_NEAR(shown.front().second + shown.back().second, 0, 1e-4);
    world.Destroy(shipped);
    world.Frame(kFrame);
  }
}

}  // namespace

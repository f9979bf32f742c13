// The boss fight at the portal: who arrives, the aura's percentage, winning
// in either order with one activation, the boss count that never goes below
// zero, and the developer key.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentCheck.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Tests/Engine/ContentTestSupport.hpp"
#include "Tests/Game/CrystalPortalTestFixture.hpp"

namespace {

// Plays out the boss fight frame by frame on the shared fixture: a test builds a stage, starts the
// fight through a real interaction, then kills bosses or lets the aura fill and reads the
// counters, texts and objective. A win needs two things at once, no counted boss left and
// percentageCounter at 100, so several tests set the percentage just short of the cap and let the
// last stretch run. Tests that loop over cases clear the world and load the scene again after each
// one. The last test runs no fight and checks the content rules behind it instead.
class CrystalPortalBossesTest : public gametest::CrystalPortalFixture {
 protected:
  // Frames until the player is inside the aura, then `seconds` more.
  void StandInAuraFor(float seconds) {
    StandAtPortal();
    // Moving the player only sets a position; collidePlayer follows once physics has seen the
    // overlap. The wait ends on the first frame that reports it, so `seconds` counts from about
    // the moment the aura starts to fill.
    for (int i = 0; i < 30 && !bosses->collidePlayer; ++i) world.Frame(frameSeconds);
    // ASSERT_TRUE leaves only this helper, and it compiles here because the helper returns void.
    ASSERT_TRUE(bosses->collidePlayer);
    RunFor(seconds);
  }
  std::string Label() const { return bosses->percentageCounterText->text; }
};

TEST_F(CrystalPortalBossesTest, TheBossesArriveTogetherAtOneOffsetAndAreAnnounced) {
  struct Case {
    int scenesEntered;
    std::vector<std::string> names;
  };
  // The cases sit on both sides of the change: three scenes entered still bring the pair, four
  // bring the single elder.
  for (const Case& c : {Case{1, {"Ape King", "Moss Colossus"}}, Case{3, {"Ape King", "Moss Colossus"}},
                        Case{4, {"Elder Ape King"}}, Case{9, {"Elder Ape King"}}}) {
    SCOPED_TRACE("scenes entered " + std::to_string(c.scenesEntered));
    Build();
    // Set before the fight starts, because the choice of bosses depends on it.
    game->sceneLoadedCounter = c.scenesEntered;
    eng::ClearAudioEvents();
    StartFightAndAwaitBosses();
    // An ASSERT, since the loop below indexes enemyBossSpawned by the expected names.
    ASSERT_EQ(bosses->bossSpawnedCounter, static_cast<int>(c.names.size()));
    // The first boss is the reference: it must lie within the spread around the portal, and every
    // other boss within 0.2 of it. Offsets drawn separately for each boss would fail the second
    // check.
    const float x0 = bosses->enemyBossSpawned[0]->transform().position().x;
    EXPECT_LE(std::abs(x0 - kPortalX), game::CrystalPortalBosses::kSpawnSpread + 0.2f);
    std::string announced;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      eng::Object* boss = bosses->enemyBossSpawned[i].Get();
      ASSERT_TRUE(boss);
      EXPECT_EQ(boss->GetComponent<game::EnemyBehaviour>()->bossName, c.names[i]);
      EXPECT_TRUE(boss->GetComponent<game::EnemyStatus>()->enemiesBoss);
      EXPECT_NEAR(boss->transform().position().x, x0, 0.2f) << "one shared offset";
      // The separator goes before every name but the first, giving "Ape King & Moss Colossus" for
      // the pair and a bare name for the elder.
      announced += (i ? " & " : "") + c.names[i];
    }
    eng::Object* banner = world.Find("BossArrivalText(Clone)");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<eng::ui::FloatingText>()->text, announced);
    EXPECT_EQ(Plays("BossArrival"), 1);
    EXPECT_TRUE(bosses->percentageText->activeSelf());
    EXPECT_EQ(Objective(), "fight");
    // Build marks the player and the canvas to survive a scene load, so loading alone would carry
    // them into the next case.
    world.Clear();
    world.LoadSceneNow(scene);
  }
}

TEST_F(CrystalPortalBossesTest, TwentyFiveSecondsInTheAuraGiveFiftyPercentLeavingPausesItAndItStopsAtAHundred) {
  Build();
  StartFightAndAwaitBosses();
  // Starting the fight leaves the player at the portal, where the aura has already been filling
  // for a moment. At 2% a second the limit of 2.5 allows 1.25 s of that.
  StandAway();
  RunFor(0.5f);
  const float before = bosses->percentageCounter;
  EXPECT_LT(before, 2.5f) << "only the moments at the portal count";
  bosses->percentageCounter = 0;  // from zero, for the sums below

  // The rate under test is 2% a second: 25 s from zero give 50%.
  StandInAuraFor(25);
  EXPECT_NEAR(bosses->percentageCounter, 50, 0.1f);
  EXPECT_EQ(Label(), "50%");
  EXPECT_EQ(bosses->percentageCounterText->color, bosses->purpleColor);

  StandAway();
  RunFor(5);
  EXPECT_FALSE(bosses->collidePlayer);
  EXPECT_NEAR(bosses->percentageCounter, 50, 0.1f) << "leaving pauses it";
  EXPECT_EQ(bosses->percentageCounterText->color, bosses->redColor);

  // 40 s more would add 80 and reach 130 without a cap, so the exact 100 shows the clamp and not a
  // lucky stop.
  StandInAuraFor(40);
  EXPECT_EQ(bosses->percentageCounter, 100) << "held at the cap";
  EXPECT_EQ(Label(), "100%");
  EXPECT_FALSE(bosses->fightingBossDone) << "two bosses still stand";
  EXPECT_EQ(Objective(), "defeat the last");
}

TEST_F(CrystalPortalBossesTest, EitherOrderWinsOnceBothHoldAndStartsTheActivationOnce) {
  for (const bool bossesFirst : {true, false}) {
    SCOPED_TRACE(bossesFirst ? "bosses first, then the aura" : "the aura first, then the bosses");
    Build();
    StartFightAndAwaitBosses();
    eng::ClearAudioEvents();
    if (bossesFirst) {
      // With both bosses dead the count is 0 while the percentage is still low, so the fight must
      // stay open and the objective must send the player to the aura.
      KillBoss(0);
      KillBoss(1);
      RunFrames(2);
      EXPECT_EQ(bosses->bossSpawnedCounter, 0);
      EXPECT_FALSE(bosses->fightingBossDone) << "the aura is not yet full";
      EXPECT_EQ(Objective(), "stand in the aura");
      // The last percent takes 0.5 s at 2% a second; 0.6 s goes just past it.
      bosses->percentageCounter = 99;
      StandInAuraFor(0.6f);
    } else {
      bosses->percentageCounter = 99;
      StandInAuraFor(0.6f);
      KillBoss(0);
      RunFrames(2);
      EXPECT_FALSE(bosses->fightingBossDone) << "a boss still stands";
      // No frame runs between this kill and the check, so the death itself has to test for the win
      // instead of leaving it to a later update.
      KillBoss(1);
      EXPECT_TRUE(bosses->fightingBossDone) << "the last boss's death wins at once";
    }
    RunFrames(2);
    EXPECT_TRUE(bosses->fightingBossDone);
    EXPECT_FALSE(bosses->fightingBoss);
    EXPECT_TRUE(portal->portalActivating);
    EXPECT_FALSE(bosses->auraCollider->enabled());
    EXPECT_FALSE(bosses->percentageText->activeSelf());
    EXPECT_EQ(Objective(), "rebuilding");
    // Long enough for the five seconds of rebuilding and the short wait after the beam.
    RunFor(6);
    EXPECT_EQ(Objective(), "go through");
    // The sounds were cleared after the bosses arrived, so this counts the whole win. A win
    // noticed both by the aura and by a boss's death, or again on a later frame, would play the
    // cue twice.
    EXPECT_EQ(Plays("Activating"), 1) << "one activation";
    EXPECT_EQ(Plays("Activated"), 1);
    EXPECT_TRUE(portal->crystalPortalActivated);
    EXPECT_FALSE(bosses->fightBossAreaEffect->activeSelf()) << "the aura has faded away";
    world.Clear();
    world.LoadSceneNow(scene);
  }
}

TEST_F(CrystalPortalBossesTest, ABossDeathOutsideTheFightNeverDrivesTheCountBelowZero) {
  Build();
  // A flagged enemy that the fight did not create dies before any fight.
  eng::Object* stray = Copy("Templates/Enemies/Jungle/Enemy-Jungle-Boss.template.json", {kPortalX + 15, 0.05f, 0});
  RunFrames(2);
  auto* health = stray->GetComponent<game::EnemyHealth>();
  // Twice the maximum health kills in one blow.
  health->TakeDamage({.damage = health->maxHealth * 2, .directDamage = true});
  RunFrames(2);
  EXPECT_EQ(bosses->bossSpawnedCounter, 0);
  // Called directly with the count already at 0, the case in which a plain decrement would give
  // -1.
  bosses->DecreasingIndexChecker();
  EXPECT_EQ(bosses->bossSpawnedCounter, 0);

  // The fight that follows counts its own two bosses and is won as usual.
  StartFightAndAwaitBosses();
  // Exactly 2 also shows that the stray's death left no debt: a count that started at -1 would
  // stand at 1 here.
  EXPECT_EQ(bosses->bossSpawnedCounter, 2);
  KillBoss(0);
  KillBoss(1);
  bosses->DecreasingIndexChecker();  // one death too many
  EXPECT_EQ(bosses->bossSpawnedCounter, 0);
  // Half a percent needs 0.25 s, so 0.5 s in the aura is enough to win.
  bosses->percentageCounter = 99.5f;
  StandInAuraFor(0.5f);
  EXPECT_TRUE(bosses->fightingBossDone);
}

TEST_F(CrystalPortalBossesTest, BackspaceActsOnlyInDeveloperModeAndOnlyWhileTheBossesAreOut) {
  struct Case {
    const char* name;
    bool developer;
    bool duringFight;
    float expected;
  };
  // The key raises the percentage to 99 and not to 100, so even a developer still needs the aura
  // for the last percent.
  for (const Case c : {Case{"developer, before the fight", true, false, 0},
                       Case{"developer, in the fight", true, true, 99}, Case{"player, in the fight", false, true, 0}}) {
    SCOPED_TRACE(c.name);
    Build();
    // Build does not touch the input, so each case sets the mode itself, the player's case
    // included.
    input.SetDeveloperMode(c.developer);
    StandAway();
    if (c.duringFight) {
      StartFightAndAwaitBosses();
      // Starting the fight moved the player to the portal. Stepping away and running two frames
      // ends the overlap, so the aura adds nothing and the exact comparison below sees the key
      // alone.
      StandAway();
      RunFrames(2);
      bosses->percentageCounter = 0;
    }
    input.InjectKey("Backspace");
    world.Frame(frameSeconds);
    EXPECT_EQ(bosses->percentageCounter, c.expected);
    if (!c.duringFight) {
      // The key left nothing behind: the fight still starts.
      StartFightAndAwaitBosses();
      EXPECT_EQ(bosses->bossSpawnedCounter, 2);
    }
    world.Clear();
    world.LoadSceneNow(scene);
  }
}

TEST_F(CrystalPortalBossesTest, TheContentCheckRefusesEveryBossThatNoPortalCreatesAndASecondPortal) {
  contenttest::TempContent content("boss-flags");
  content.Write("Templates/Enemies/Jungle/Boss.template.json", eng::Json::parse(R"({
    "name": "Boss", "components": [{"type": "EnemyStatus", "fields": {"enemiesBoss": true}}]})"));
  // The variant has no fields of its own and gets the boss flag only through its parent, so the
  // check must resolve the template chain to recognise it.
  content.Write("Templates/Enemies/Jungle/BossVariant.template.json", eng::Json::parse(R"({
    "template": "Templates/Enemies/Jungle/Boss.template.json", "name": "BossVariant"})"));
  content.Write("Templates/Enemies/Jungle/Walker.template.json", eng::Json::parse(R"({
    "name": "Walker", "components": [{"type": "EnemyStatus", "fields": {"enemiesBoss": false}}]})"));
  // Both bosses are named here in the portal's own lists, the one place where that is allowed, so
  // this template must not appear among the problems.
  content.Write("Templates/World/Portal.template.json", eng::Json::parse(R"({
    "name": "Portal", "components": [{"type": "CrystalPortalBosses", "fields": {
      "enemyBossDefault": ["Templates/Enemies/Jungle/Boss.template.json"],
      "enemyBossAlternate": ["Templates/Enemies/Jungle/BossVariant.template.json"]}}]})"));
  // Two spawners on one object: the one naming the boss variant is a problem, the one naming the
  // walker is not.
  content.Write("Templates/World/Spawner.template.json", eng::Json::parse(R"({
    "name": "Spawner", "components": [
      {"type": "SpawnObjectsAfterSeconds",
       "fields": {"objectToSpawn": "Templates/Enemies/Jungle/BossVariant.template.json"}},
      {"type": "SpawnObjectsAfterSeconds",
       "fields": {"objectToSpawn": "Templates/Enemies/Jungle/Walker.template.json"}}]})"));
  // "Placed Boss" keeps the inherited flag and is reported; "Tamed" overrides it with false and is
  // not. Of the two gates only the second is a problem.
  content.Write("Scenes/Stage.scene.json", eng::Json::parse(R"({"name": "Stage", "objects": [
    {"template": "Templates/Enemies/Jungle/Boss.template.json", "name": "Placed Boss"},
    {"template": "Templates/Enemies/Jungle/Boss.template.json", "name": "Tamed",
     "fields": {"EnemyStatus": {"enemiesBoss": false}}},
    {"template": "Templates/World/Portal.template.json"},
    {"template": "Templates/World/Gate.template.json", "name": "Gate"},
    {"template": "Templates/World/Gate.template.json", "name": "Second Gate"}]})"));
  content.Write("Templates/World/Gate.template.json", eng::Json::parse(R"({
    "name": "Gate", "components": [{"type": "CrystalPortal"}]})"));
  // The problems are intended, so logging to stderr is off during the check and on again right
  // after it.
  eng::SetLogToStderr(false);
  eng::ContentReport report;
  eng::CheckAllContent(content.root(), report);
  eng::SetLogToStderr(true);
  std::vector<std::string> bossProblems;
  // Keeps only the messages about an object that mention a boss or a portal, so other complaints
  // about this tiny content do not matter.
  for (const auto& p : report.problems)
    if (p.find(": object '") != std::string::npos &&
        (p.find("boss") != std::string::npos || p.find("portal") != std::string::npos))
      bossProblems.push_back(p);
  // Comparing whole vectors fixes the number and the order of the messages as well as their text.
  EXPECT_EQ(
      bossProblems,
      (std::vector<std::string>{
          "Scenes/Stage.scene.json: object 'Placed Boss': carries the boss flag (EnemyStatus.enemiesBoss); only a "
          "crystal portal's fight creates bosses (CrystalPortalBosses' lists), none is placed",
          "Scenes/Stage.scene.json: object 'Second Gate': a second crystal portal; boss deaths and the player's "
          "interaction find the scene's one portal by its name",
          "Templates/World/Spawner.template.json: object 'Spawner': SpawnObjectsAfterSeconds names the boss "
          "'Templates/Enemies/Jungle/BossVariant.template.json'; only a crystal portal's fight "
          "(CrystalPortalBosses) creates bosses"}))
      << report.Text();
}

}  // namespace

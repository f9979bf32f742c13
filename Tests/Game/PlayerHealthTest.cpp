// The character's health: how a hit splits between shield and health, the
// regeneration period and its restart, immune windows, death on the frame
// after the killing hit, and revival.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerStatus.hpp"
#include "Scripts/User Interface/UIPauseMenu.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Timers advance in steps of this size, so the cases below check a wait a little before and a
// little after its end instead of exactly on it.
constexpr float kFrame = 0.1f;

// A character with only its health and status; the maxima live on the health
// itself (no stats holder), so each case sets them directly.
class PlayerHealthFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;

    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    gameManager->sceneName = "Stage1-1";
    // Starts true so that the death case can see it turn false and the revive case can see it come
    // back.
    gameManager->canAds = true;

    eng::Object* canvas = world.CreateObject("CanvasManager");
    hud = world.CreateObject(std::string(game::names::kHud), canvas);
    deadPanel = world.CreateObject("PauseMenu", canvas);
    menu = canvas->AddComponent<game::UIPauseMenu>();
    menu->HUD = hud;
    menu->pauseMenu = deadPanel;
    // Off from the beginning, so that an active panel later on can only mean the death opened it.
    deadPanel->SetActive(false);

    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    status = player->AddComponent<game::PlayerStatus>();
    health = player->AddComponent<game::PlayerHealth>();
    // Both maxima must be in place before the first frame, since start copies them into the
    // current values.
    health->maxHealth = 100;
    health->maxShield = 20;
    world.Frame(kFrame);  // start
  }

  game::GameManager* gameManager = nullptr;
  eng::Object* hud = nullptr;
  eng::Object* deadPanel = nullptr;  // the pause menu's panel, which the death opens
  game::UIPauseMenu* menu = nullptr;
  eng::Object* player = nullptr;
  game::PlayerStatus* status = nullptr;
  game::PlayerHealth* health = nullptr;
};

TEST_F(PlayerHealthFixture, StartFillsHealthAndShieldToTheirMaxima) {
  EXPECT_EQ(health->currentHealth, 100);
  EXPECT_EQ(health->currentShield, 20);
}

TEST_F(PlayerHealthFixture, ShieldTakesHalfTheHitFirstAndABreakingShieldEndsTheHit) {
  struct Case {
    int shield, hit;
    bool burn;
    int shieldAfter, healthAfter;
    bool popup, burning;
  };
  // With a shield up, the hit is halved in whole numbers before it meets the shield, and what the
  // shield can't hold passes on to health without being halved again. The popup and the burn need
  // a shield that holds or no shield at all.
  const Case cases[] = {
      {10, 30, true, 0, 95, false, false},   // breaks: 15 against 10, 5 passes on, no popup, no burn
      {10, 7, true, 7, 100, true, true},     // 7 / 2 = 3 off the shield
      {0, 7, false, 0, 93, true, false},     // no shield: all on health
      {1, 2, true, 0, 100, false, false},    // breaks exactly: nothing passes on
      {10, 1, false, 10, 100, true, false},  // 1 / 2 = 0: the shield holds whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shield " + std::to_string(c.shield) + " hit " + std::to_string(c.hit));
    // Every field that a hit can change is put back for each row, because all rows share one
    // character and a burn or popup count would otherwise carry over.
    health->currentHealth = 100;
    health->currentShield = c.shield;
    health->damagePopupsShown = 0;
    status->burning = false;
    health->TakeDamage(c.hit, c.burn, false);
    EXPECT_EQ(health->currentShield, c.shieldAfter);
    EXPECT_EQ(health->currentHealth, c.healthAfter);
    EXPECT_EQ(health->damagePopupsShown, c.popup ? 1 : 0);
    if (c.popup) {
      // The popup shows the hit as dealt, not what the shield lost: a 7 that takes 3 off the
      // shield still reads "7".
      EXPECT_EQ(health->lastDamagePopup, std::to_string(c.hit));
    }
    EXPECT_EQ(status->burning, c.burning);
    if (c.burning) {
      // Burn damage is also half the hit in whole numbers, so 7 burns for 3.
      EXPECT_EQ(status->damageBurn, c.hit / 2);
    }
    // The flag is set even when nothing was lost, as in the last row, where a hit of 1 halves to
    // 0.
    EXPECT_TRUE(health->damaged);
    world.Frame(kFrame);
  }
}

TEST_F(PlayerHealthFixture, AHitWhileImmuneChangesNothingAndSaysImmune) {
  // Immunity is asked before anything else in the hit, so shield, health, the damaged flag and the
  // burn all stay as they were and only the popup tells of it.
  health->ResetImmuneDuration(1);
  health->TakeDamage(50, true, true);
  EXPECT_EQ(health->currentHealth, 100);
  EXPECT_EQ(health->currentShield, 20);
  EXPECT_FALSE(health->damaged);
  EXPECT_FALSE(status->burning);
  EXPECT_EQ(health->lastDamagePopup, "Immune!");
}

TEST_F(PlayerHealthFixture, RegenerationGivesItsAmountEachPeriodAndEveryHitRestartsTheWait) {
  // Without a shield the later hit of 10 comes off health in full, which keeps the sums plain: 40
  // + 3 = 43, 43 - 10 = 33, 33 + 3 = 36.
  health->currentShield = 0;
  health->currentHealth = 40;
  health->healthRegen = 3;
  health->delayRegen = 5;
  RunFor(4.8f);
  EXPECT_EQ(health->currentHealth, 40);
  RunFor(0.4f);
  EXPECT_EQ(health->currentHealth, 43);

  // A hit 4 s into the next wait starts it again from 5 s.
  RunFor(4);
  health->TakeDamage(10, false, false);
  EXPECT_EQ(health->currentHealth, 33);
  // Without the restart the old wait would run out about 0.8 s from here and health would already
  // read 36 at the next check.
  RunFor(4.8f);
  EXPECT_EQ(health->currentHealth, 33);
  RunFor(0.7f);
  EXPECT_EQ(health->currentHealth, 36);
}

TEST_F(PlayerHealthFixture, RegenerationWaitsWhileHealthIsFull) {
  health->healthRegen = 3;
  RunFor(12);
  // Regeneration that ignored the maximum would show 103 or more here.
  EXPECT_EQ(health->currentHealth, 100);
}

TEST_F(PlayerHealthFixture, OverlappingImmuneWindowsEndWhenTheFirstOneEnds) {
  health->ResetImmuneDuration(7);  // a revive's window
  RunFor(2);
  // This 1 s window opens 2 s into the 7 s one. Both clear the same flag, so immunity ends near 3
  // s although the longer window has about 4 s left.
  health->CallOperation("ResetImmuneDuration", 1.0f);  // a slide, by name as the motor calls it
  RunFor(0.9f);
  EXPECT_TRUE(health->immune);
  RunFor(0.2f);
  EXPECT_FALSE(health->immune);
}

TEST_F(PlayerHealthFixture, DeathIsNoticedOnTheNextFrameAndTheDeadPanelOpensFiveSecondsLater) {
  health->currentShield = 0;
  // The hit itself neither clamps health nor declares death: 100 - 130 stays at -30 until the next
  // frame's update sees it, marks the character dead and sets health to 0.
  health->TakeDamage(130, false, false);
  EXPECT_EQ(health->currentHealth, -30);
  EXPECT_FALSE(health->isDead);

  world.Frame(kFrame);
  EXPECT_TRUE(health->isDead);
  EXPECT_EQ(health->currentHealth, 0);
  EXPECT_FALSE(gameManager->canAds);
  EXPECT_FALSE(hud->activeSelf());

  // Dead: no more hits, heals or shields.
  health->TakeDamage(10, false, false);
  // A heal that went through would lift health from 0 to 50 and leave a dead character with
  // health.
  health->Healing(50);
  health->Shielding(5);
  EXPECT_EQ(health->currentHealth, 0);
  EXPECT_EQ(health->currentShield, 0);

  // The five seconds count from the frame that noticed the death, so the panel is still shut at
  // 4.8 s and open by 5.2 s.
  RunFor(4.8f);
  EXPECT_FALSE(deadPanel->activeSelf());
  RunFor(0.4f);
  EXPECT_TRUE(deadPanel->activeSelf());
  EXPECT_TRUE(menu->playersDead);
  // The open panel stops game time, and a revive has to start it again.
  EXPECT_EQ(eng::Time().timeScale, 0);
}

TEST_F(PlayerHealthFixture, ReviveRestoresFullHealthAndShieldWithASevenSecondImmuneWindow) {
  health->ReviveMehanics();  // alive: nothing to do
  EXPECT_FALSE(health->immune);

  // Two killing hits land before any frame runs. The first breaks the shield and takes health to
  // 100 - 230 = -130, the second goes deeper, and the one frame after them settles both as a
  // single death.
  health->TakeDamage(500, false, false);
  health->TakeDamage(500, false, false);
  world.Frame(kFrame);
  ASSERT_TRUE(health->isDead);
  // Set by hand so that the check below can see the revive clear it.
  health->wasDead = true;
  // Runs past the five-second wait, so that the revive has an open panel to close and a stopped
  // clock to restart.
  RunFor(5.2f);
  ASSERT_TRUE(deadPanel->activeSelf());

  health->ReviveMehanics();
  EXPECT_FALSE(health->isDead);
  EXPECT_FALSE(health->wasDead);
  EXPECT_EQ(health->currentHealth, 100);
  EXPECT_EQ(health->currentShield, 20);
  EXPECT_TRUE(health->immune);
  EXPECT_TRUE(gameManager->canAds);
  EXPECT_EQ(eng::Time().timeScale, 1);
  EXPECT_FALSE(deadPanel->activeSelf());
  EXPECT_FALSE(menu->playersDead);
  EXPECT_TRUE(hud->activeSelf());

  // The window needs running game time to pass. It still holds at 6.8 s and is over by 7.2 s, and
  // the character must not fall dead again once it ends.
  RunFor(6.8f);
  EXPECT_TRUE(health->immune);
  RunFor(0.4f);
  EXPECT_FALSE(health->immune);
  EXPECT_FALSE(health->isDead);
}

TEST_F(PlayerHealthFixture, HealingAndShieldingStopAtTheirMaxima) {
  health->currentHealth = 90;
  health->currentShield = 15;
  health->Healing(7.9f);
  EXPECT_EQ(health->currentHealth, 97);  // truncated
  health->Healing(50);
  EXPECT_EQ(health->currentHealth, 100);
  // 15 + 10 would be 25, so the shield stops at its maximum of 20.
  health->Shielding(10);
  EXPECT_EQ(health->currentShield, 20);
}

TEST_F(PlayerHealthFixture, TheTestDamageKeyHitsOnlyInDeveloperMode) {
  // Outside developer mode the same key press must leave health and shield alone, which makes the
  // second half of the case meaningful.
  input.InjectKey(game::PlayerHealth::kTestDamageKey);
  world.Frame(kFrame);
  EXPECT_EQ(health->currentHealth, 100);
  EXPECT_EQ(health->currentShield, 20);

  input.BeginFrame();
  input.SetDeveloperMode(true);
  input.InjectKey(game::PlayerHealth::kTestDamageKey);
  world.Frame(kFrame);
  // 100 at half rate breaks the 20 shield; the 30 beyond it comes off health.
  EXPECT_EQ(health->currentShield, 0);
  EXPECT_EQ(health->currentHealth, 70);
}

}  // namespace

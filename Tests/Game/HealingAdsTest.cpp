// The healing ads through the local ads service: the commercial break's
// choices and their prices, cooldowns and immune windows, a refused skip
// below 20 crystals, a failed ad resuming play, and the revive that a fully
// watched rewarded ad gives a dead player (and a failed load at start-up
// gives nobody).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AdsService.hpp"
#include "Engine/UI/Button.hpp"
#include "Scripts/Ads/InterstitialAdsButton.hpp"
#include "Scripts/Ads/RewardedAdsButton.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Coarser than the fixture's sixtieth because one test plays through 470 s: 469 s take 9380 frames
// here instead of 28140. The 0.2 s tolerances below are four such frames.
constexpr float kFrame = 0.05f;

class HealingAdsFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    frameSeconds = kFrame;
    UseAnalytics();
    // The ads service belongs to the process, not to the world, so it is reset before each test
    // and again after it, there ahead of the base clearing the world.
    eng::Ads().Reset();
    eng::InstallAds(world);
  }
  void TearDown() override {
    eng::Ads().Reset();
    GameWorldFixture::TearDown();
  }

  // Called by the test rather than by SetUp, since the crystals must be in the store before
  // MoneyManager is added and starts. It may run several times in one world if the caller has
  // removed the earlier objects.
  void Build(std::int32_t crystals) {
    store.SetInt(game::prefkeys::kCrystalTotal, crystals);
    eng::Object* controller = world.CreateObject("GameManager");
    controller->SetTag("GameController");
    gameManager = controller->AddComponent<game::GameManager>();
    gameManager->canAds = true;
    money = controller->AddComponent<game::MoneyManager>();
    player = world.CreateObject("Character-Dual");
    player->SetTag("Player");
    health = player->AddComponent<game::PlayerHealth>();
    health->maxHealth = 155;
    health->maxShield = 50;
    eng::Object* heal = world.CreateObject("Button-Heal");
    healButton = heal->AddComponent<eng::ui::Button>();
    ads = heal->AddComponent<game::InterstitialAdsButton>();
    ads->moneyManager = money;
    ads->healButton = healButton;
    ads->commercialBreakUI = commercialBreak = world.CreateObject("CommercialBreak");
    ads->notEnoughText =
        eng::Assets().Load<eng::Template>("Templates/UI/CommercialBreakNotEnoughCrystal.template.json");
    bool started = false;
    // The callback writes to a local by reference, so it has to fire before Build returns; the two
    // frames give it time and the assertion confirms it.
    eng::Ads().Initialize("1", true, {[&started] { started = true; }, {}});
    RunFrames(2);
    ASSERT_TRUE(started);
    // Set after those frames, so no start step can overwrite them. Every expected value counts
    // from 10 health and no shield.
    health->currentHealth = 10;
    health->currentShield = 0;
  }

  game::GameManager* gameManager = nullptr;
  game::MoneyManager* money = nullptr;
  eng::Object* player = nullptr;
  game::PlayerHealth* health = nullptr;
  eng::ui::Button* healButton = nullptr;
  game::InterstitialAdsButton* ads = nullptr;
  eng::Object* commercialBreak = nullptr;
};

TEST_F(HealingAdsFixture, EachCrystalChoiceChargesHealsAndPushesTheButtonBackOrIsRefusedWithTheGamePaused) {
  struct Case {
    const char* choice;
    std::int32_t crystals;
    bool paid;
    std::int32_t crystalsAfter, healthAfter, shieldAfter;
  };
  // Each choice is tried one crystal below its limit and exactly on it. SkipAdHeals takes 50 and
  // lifts health to 10 + 77 = 87; SkipAd takes 20 and heals nothing; SkipOnly merely requires 20
  // and leaves them in place.
  for (const Case& c : {Case{"SkipAdHeals", 49, false, 49, 10, 0}, Case{"SkipAdHeals", 50, true, 0, 87, 15},
                        Case{"SkipAd", 19, false, 19, 10, 0}, Case{"SkipAd", 20, true, 0, 10, 0},
                        Case{"SkipOnly", 19, false, 19, 10, 0}, Case{"SkipOnly", 20, true, 20, 10, 0}}) {
    SCOPED_TRACE(std::string(c.choice) + " with " + std::to_string(c.crystals));
    Build(c.crystals);
    EXPECT_TRUE(healButton->interactable) << "usable right after the start";
    // Opens the commercial break and stops time. A paid choice has to undo both, a refused one
    // must leave both as they are.
    ads->LoadAd();
    EXPECT_EQ(world.time().timeScale, 0);
    EXPECT_TRUE(commercialBreak->activeSelf());
    const std::string choice = c.choice;
    if (choice == "SkipAdHeals") ads->SkipAdHeals();
    if (choice == "SkipAd") ads->SkipAd();
    if (choice == "SkipOnly") ads->SkipOnly();
    EXPECT_EQ(store.GetInt(game::prefkeys::kCrystalTotal), c.crystalsAfter) << "never below what was held";
    EXPECT_EQ(health->currentHealth, c.healthAfter) << "155 heals 155 x 50 / 100 = 77";
    EXPECT_EQ(health->currentShield, c.shieldAfter);
    EXPECT_EQ(world.time().timeScale, c.paid ? 1 : 0);
    EXPECT_EQ(commercialBreak->activeSelf(), !c.paid);
    // The notice may not exist yet when nothing was refused, so the pointer is tested before it is
    // followed.
    EXPECT_EQ(ads->notEnoughShown && ads->notEnoughShown->activeSelf(), !c.paid) << "the notice";
    if (c.paid) {
      EXPECT_TRUE(health->immune);
      // The wait brackets the return of the button: still off after 469 s, on again after 469 +
      // 1.2 = 470.2 s. All three paid choices share this delay.
      RunFor(469);
      EXPECT_FALSE(healButton->interactable);
      RunFor(1.2f);
      EXPECT_TRUE(healButton->interactable) << "back after 470 s of play";
    }
    // The cases share one world, so the objects go before the next Build makes others with the
    // same names and tags. Refused cases leave time stopped, hence the reset of the scale; the
    // last frame carries the removals out.
    world.Destroy(player);
    world.Destroy(&gameManager->object());
    world.Destroy(&healButton->object());
    world.Destroy(commercialBreak);
    world.SetTimeScale(1);
    world.Frame(kFrame);
  }
}

TEST_F(HealingAdsFixture, AWatchedAdHealsAndAFailedOneResumesPlayAndPushesTheButtonBack) {
  // No crystals at all: watching an ad costs nothing.
  Build(0);
  ads->LoadAd();
  RunFrames(2);  // loaded
  ads->ShowAd();
  EXPECT_FALSE(commercialBreak->activeSelf());
  EXPECT_EQ(world.time().timeScale, 0) << "paused until the service answers";
  // Time is still stopped here, so the ad must advance with the frames themselves and not with
  // scaled play time.
  RunFor(3.2f);
  EXPECT_EQ(health->currentHealth, 87);
  EXPECT_EQ(health->currentShield, 15);
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(health->immune);
  // A watched ad sets the wait to 300 s; the tolerance covers the few frames of play after the ad
  // has ended.
  EXPECT_NEAR(ads->delayAds, 300, 0.2f);

  store.SetInt(eng::kAdsFailShowKey, 1);
  // A small known rest, to show that a failure adds to the wait instead of replacing it: 5 + 90 =
  // 95.
  ads->delayAds = 5;
  ads->LoadAd();
  RunFrames(2);
  ads->ShowAd();
  RunFrames(2);
  EXPECT_EQ(world.time().timeScale, 1) << "a failed show resumes play";
  EXPECT_FALSE(commercialBreak->activeSelf());
  EXPECT_NEAR(ads->delayAds, 95, 0.2f) << "pushed back by 90 s";
}

TEST_F(HealingAdsFixture, OnlyAFullyWatchedRewardedAdRevivesAndAFailedLoadAtStartUpLeavesTheLivingAlone) {
  Build(0);
  eng::Object* reviveObject = world.CreateObject("Button-Revive");
  auto* reviveButton = reviveObject->AddComponent<eng::ui::Button>();
  auto* revive = reviveObject->AddComponent<game::RewardedAdsButton>();
  revive->_showAdButton = reviveButton;

  store.SetInt(eng::kAdsFailLoadKey, 1);
  // Time is stopped by hand, so a failed load that took the reviving path would give itself away
  // by starting it again.
  world.SetTimeScale(0);  // a commercial break is open when the load fails
  revive->LoadAd();
  RunFrames(2);
  EXPECT_FALSE(revive->revived);
  EXPECT_EQ(world.time().timeScale, 0) << "a failed load while alive unpauses nothing";
  // The list may be empty, and back() on an empty one is undefined, so emptiness is asked first.
  EXPECT_TRUE(analytics.EventsThisRun().empty() || analytics.EventsThisRun().back().name != "Reviving!");
  world.SetTimeScale(1);

  store.DeleteKey(eng::kAdsFailLoadKey);
  revive->LoadAd();
  RunFrames(2);
  EXPECT_TRUE(reviveButton->interactable);
  // Each blow is far above the 10 health left by Build; the assertion below makes sure the revive
  // is tried on a player who is really dead.
  health->TakeDamage(500, false, false);
  health->TakeDamage(500, false, false);
  RunFrames(2);
  ASSERT_TRUE(health->isDead);
  world.SetTimeScale(0);  // the dead screen
  store.SetString(eng::kAdsShowOutcomeKey, "skipped");
  revive->ShowAd();
  RunFor(3.2f);
  EXPECT_TRUE(health->isDead) << "a skipped ad gives nothing";
  EXPECT_FALSE(reviveButton->interactable) << "the one ad of this app run is spent";

  store.DeleteKey(eng::kAdsShowOutcomeKey);
  // The button is unusable by now, but LoadAd and ShowAd called directly still go through, so the
  // same dead player can be shown an ad to its end.
  revive->LoadAd();
  RunFrames(2);
  revive->ShowAd();
  RunFor(3.2f);
  EXPECT_FALSE(health->isDead);
  EXPECT_TRUE(revive->revived);
  // The revive also ends the pause of the dead screen, which the skipped ad did not lift for the
  // player.
  EXPECT_EQ(world.time().timeScale, 1);
  ASSERT_FALSE(analytics.EventsThisRun().empty());
  EXPECT_EQ(analytics.EventsThisRun().back().name, "Reviving!");
}

}  // namespace

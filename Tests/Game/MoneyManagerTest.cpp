// Currencies: every earn and spend with its store key, cue and popup; the
// money carried between stages; the counters; the popups' life; the refusal
// notices; the coin that flies to the player; the gold a run ends with.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/MoneyCoins.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/MoneyPopupText.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/UIPlayerStats.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

namespace keys = game::prefkeys;
using game::MoneyManager;

// Drives MoneyManager through its own operations and follows a change to the places it shows: the
// total in memory, the preference store, the sound events and the popup under an anchor. The first
// fixture builds the manager by hand in a scene that is just a name. The coin and run summary
// fixtures extend it with physics and a player, or with the death panel, so their tests begin with
// StartManager or Build. Time is counted in frames of a sixtieth of a second.
constexpr float kFrame = 1.0f / 60;

// Base of the two fixtures further down. They reuse its sound table and StartManager; its own
// tests are not run again for them.
class MoneyManagerTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    UseShippedSettings();
    // Scenes without content: only their names matter here.
    UseNamedScenes();

    eng::Object* tableObject = world.CreateObject("AudioManager");
    // Inactive until all five cues are in, so the table does not start up half filled.
    tableObject->SetActive(false);
    auto* table = tableObject->AddComponent<game::AudioManager>();
    for (const char* cue :
         {"SFX-Money", "SFX-Decrease Money", "SFX-Increase Gold", "SFX-Increase Crystal", "SFX-Decrease Crystal"}) {
      game::Sounds entry;
      entry.name = cue;
      // Silent samples are enough, because the tests read the list of audio events and not the
      // sound.
      entry.clip = {eng::AudioClip::FromSamples(std::vector<int16_t>(100), 1000)};
      table->sounds.push_back(entry);
    }
    tableObject->SetActive(true);
    // StartManager loads a scene after this, and the table has to live through that load for the
    // manager to find it.
    world.DontDestroyOnLoad(tableObject);
  }

  // The manager on the controller object, in `scene`, with counters, popup
  // anchors, icons and the shipped popup template; its start step has run.
  MoneyManager* StartManager(const std::string& scene) {
    // Preferences that the start step should read must be in the store before this call. The scene
    // is loaded first because the manager's starting money depends on its name.
    EXPECT_TRUE(world.LoadSceneNow(scene));
    eng::Object* controller = world.CreateObject("GameManager");
    // Kept inactive while the template, counters and anchors are filled in, so the start step
    // finds them all set.
    controller->SetActive(false);
    money = controller->AddComponent<MoneyManager>();
    std::string error;
    money->moneyPopupText = eng::Assets().Load<eng::Template>("Templates/Canvas/MoneyPopupText.template.json", error);
    EXPECT_TRUE(money->moneyPopupText) << error;
    auto label = [&](const std::string& name) {
      eng::Object* o = world.CreateObject(name, controller);
      o->AddComponent<eng::ui::RectTransform>();
      return o->AddComponent<eng::ui::Text>();
    };
    money->moneyCounter = label("Money");
    money->goldCounter = label("Gold");
    money->crystalCounter = label("Crystal");
    money->woodCounter = label("Wood");
    money->foodCounter = label("Food");
    money->stoneCounter = label("Stone");
    for (auto* anchor :
         {&money->moneyVector, &money->goldVector, &money->crystalVector, &money->woodVector, &money->foodVector,
          &money->stoneVector, &money->woodLogo, &money->foodLogo, &money->stoneLogo})
      *anchor = world.CreateObject("Anchor", controller);
    controller->SetActive(true);
    // Runs the start step. Clearing the events afterwards means that a test sees just the sounds
    // of its own actions.
    world.Frame(kFrame);
    eng::ClearAudioEvents();
    return money;
  }

  // The popups under an anchor, as "text r g b".
  static std::vector<std::string> Popups(const eng::Object& anchor) {
    std::vector<std::string> out;
    // Follows the order of the children, so the newest popup comes last and a test can read it
    // with back().
    for (const eng::Object* child : anchor.children()) {
      const auto* text = child->GetComponent<eng::ui::Text>();
      // Other children of the anchor are passed over: a popup needs both the text and the
      // component that moves it.
      if (!text || !child->GetComponent<game::MoneyPopupText>()) continue;
      char rgb[48];
      std::snprintf(rgb, sizeof rgb, " %.2f %.2f %.2f", text->color.r, text->color.g, text->color.b);
      out.push_back(text->text + rgb);
    }
    return out;
  }
  // Must print exactly as Popups does, leading space and two decimals included, since the two
  // strings are compared whole.
  static std::string Rgb(eng::Color c) {
    char rgb[48];
    std::snprintf(rgb, sizeof rgb, " %.2f %.2f %.2f", c.r, c.g, c.b);
    return rgb;
  }

  // Borrowed: the component belongs to the controller object. Calling StartManager again loads
  // another scene and replaces this pointer.
  MoneyManager* money = nullptr;
};

TEST_F(MoneyManagerTest, EveryChangeStoresItsKeyPlaysItsCueAndFloatsItsAmount) {
  StartManager("Stage1-1");
  // Wood, food and stone popups are expected in this untinted white, while money, gold and crystal
  // take colours from the manager.
  const eng::Color templateColour = eng::Color::White();
  struct Case {
    const char* operation;
    int amount;
    // Pointers to members, here and for the anchor, let one loop check all six currencies.
    std::int32_t MoneyManager::*total;
    int expectedTotal;
    const char* key;  // null: kept in memory only
    const char* cue;
    std::string popup;
    eng::Handle<eng::Object> MoneyManager::*anchor;
  };
  // The rows run in order on one manager, so the totals build on each other: 40 then 40 - 15 = 25,
  // gold 100 then 70. Moving a row changes the totals expected after it. Some cues are shared:
  // spending gold sounds like spending money, and wood, food and stone use the gold cue both ways.
  const std::vector<Case> cases = {
      {"AddingMoney", 40, &MoneyManager::moneyTotal, 40, nullptr, "SFX-Money", "+40" + Rgb(money->yellowColor),
       &MoneyManager::moneyVector},
      {"DecreasingMoney", 15, &MoneyManager::moneyTotal, 25, nullptr, "SFX-Decrease Money",
       "-15" + Rgb(money->brownColor), &MoneyManager::moneyVector},
      {"IncreasingGold", 100, &MoneyManager::goldTotal, 100, "Gold-Total", "SFX-Increase Gold",
       "+100" + Rgb(money->yellowColor), &MoneyManager::goldVector},
      {"DecreasingGold", 30, &MoneyManager::goldTotal, 70, "Gold-Total", "SFX-Decrease Money",
       "-30" + Rgb(money->brownColor), &MoneyManager::goldVector},
      {"IncreasingCrystal", 5, &MoneyManager::crystalTotal, 5, "Crystal-Total", "SFX-Increase Crystal",
       "+5" + Rgb(money->pinkColor), &MoneyManager::crystalVector},
      {"DecreasingCrystal", 2, &MoneyManager::crystalTotal, 3, "Crystal-Total", "SFX-Decrease Crystal",
       "-2" + Rgb(money->darkPurpleColor), &MoneyManager::crystalVector},
      {"IncreasingWood", 50, &MoneyManager::woodTotal, 50, "Wood-Total", "SFX-Increase Gold",
       "+50" + Rgb(templateColour), &MoneyManager::woodVector},
      {"DecreasingWood", 30, &MoneyManager::woodTotal, 20, "Wood-Total", "SFX-Increase Gold",
       "-30" + Rgb(templateColour), &MoneyManager::woodVector},
      {"IncreasingFood", 8, &MoneyManager::foodTotal, 8, "Food-Total", "SFX-Increase Gold", "+8" + Rgb(templateColour),
       &MoneyManager::foodVector},
      {"DecreasingFood", 9, &MoneyManager::foodTotal, -1, "Food-Total", "SFX-Increase Gold", "-9" + Rgb(templateColour),
       &MoneyManager::foodVector},
      {"IncreasingStone", 3, &MoneyManager::stoneTotal, 3, "Stone-Total", "SFX-Increase Gold",
       "+3" + Rgb(templateColour), &MoneyManager::stoneVector},
      {"DecreasingStone", 1, &MoneyManager::stoneTotal, 2, "Stone-Total", "SFX-Increase Gold",
       "-1" + Rgb(templateColour), &MoneyManager::stoneVector},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    eng::ClearAudioEvents();
    eng::Object& anchor = *(money->*c.anchor).Get();
    // No frame runs between the rows, so the popup of an earlier row under the same anchor is
    // still there. The check is for one more, not for one.
    const size_t popupsBefore = Popups(anchor).size();
    // Called by name, so a renamed or unbound operation fails here.
    ASSERT_TRUE(money->CallOperation(c.operation, c.amount));
    EXPECT_EQ(money->*c.total, c.expectedTotal);  // nothing clamps: callers check before they spend
    if (c.key) {
      EXPECT_EQ(store.GetInt(c.key), c.expectedTotal);
    }
    ASSERT_EQ(eng::AudioEvents().size(), 1u);
    EXPECT_EQ(eng::AudioEvents()[0].cue, c.cue);
    EXPECT_EQ(eng::AudioEvents()[0].operation, "play");
    const auto popups = Popups(anchor);
    ASSERT_EQ(popups.size(), popupsBefore + 1);
    EXPECT_EQ(popups.back(), c.popup);
  }
  // Both money rows have run by now and neither wrote the carried amount.
  EXPECT_FALSE(store.HasKey(keys::kMoneyTotal));
}

TEST_F(MoneyManagerTest, RunMoneyReachesTheStoreOnlyAtAStageExit) {
  StartManager("Stage1-1");
  money->AddingMoney(120);
  EXPECT_FALSE(store.HasKey(keys::kMoneyTotal));
  // The step taken on leaving a stage: it copies the total in memory to the key that the next
  // stage starts from.
  money->SetLastMoney();
  EXPECT_EQ(store.GetInt(keys::kMoneyTotal), 120);
}

TEST_F(MoneyManagerTest, TheRunStartScenesStartFromTheInitialMoneyUpgradeAndTheOthersFromTheCarriedMoney) {
  store.SetInt(keys::kMoneyTotal, 500);
  store.SetInt(keys::kInitialMoney, 50);
  // An upgrade on top of the base share. With nothing stored the share is 10 percent, as the death
  // panel test shows, so 5 gives the 15 expected below.
  store.SetInt(keys::kGoldPercentage, 5);
  store.SetInt(keys::kGoldTotal, 7);
  store.SetInt(keys::kWoodTotal, 3);
  struct Case {
    const char* scene;
    int money;
    int initialMoney;
  };
  // The first two scenes begin a run, so the carried 500 is ignored for the upgrade's 50.
  // "Stage-Blue Portal" without "First" belongs to the others, so a match on the start of the name
  // would be wrong.
  for (const Case c : {Case{"PreparationScene", 50, 50}, Case{"Stage-Blue Portal First", 50, 50},
                       Case{"Stage2-3", 500, 0}, Case{"Stage-Blue Portal", 500, 0}, Case{"MainMenu", 500, 0}}) {
    MoneyManager* m = StartManager(c.scene);
    EXPECT_EQ(m->moneyTotal, c.money) << c.scene;
    EXPECT_EQ(m->initialMoney, c.initialMoney) << c.scene;
    // Gold, wood and the percentage do not depend on the scene, unlike the money.
    EXPECT_EQ(m->goldPercentage, 15);
    EXPECT_EQ(m->goldTotal, 7);
    EXPECT_EQ(m->woodTotal, 3);
  }
}

TEST_F(MoneyManagerTest, CountersFollowTheStoreForCrystalsOnlyAndVillageResourcesShowInTheVillage) {
  store.SetInt(keys::kStoneTotal, 12);
  StartManager("Stage1-1");
  // Written behind the manager's back after its start step. One frame later the crystal counter
  // shows 44, while gold still shows the 0 that was read at the start.
  store.SetInt(keys::kCrystalTotal, 44);
  store.SetInt(keys::kGoldTotal, 900);
  world.Frame(kFrame);
  EXPECT_EQ(money->crystalCounter->text, "44");
  EXPECT_EQ(money->goldCounter->text, "0");
  // Village resources are shown with an X before the number. The text is filled in even though a
  // normal stage hides the counters and logos.
  EXPECT_EQ(money->stoneCounter->text, "X12");
  EXPECT_FALSE(money->stoneLogo->activeSelf());
  EXPECT_FALSE(money->woodCounter->object().activeSelf());

  // The name passed in decides, not the active scene, which is still Stage1-1. The second call
  // shows that the display can also be turned off again.
  money->DisplayUIVillageResources("Stage-Village-Jungle");
  EXPECT_TRUE(money->stoneLogo->activeSelf());
  EXPECT_TRUE(money->woodCounter->object().activeSelf());
  money->DisplayUIVillageResources("Stage1-1");
  EXPECT_FALSE(money->foodLogo->activeSelf());
}

TEST_F(MoneyManagerTest, APopupDriftsRightFadesAndGoesAfterOnePointEightSecondsAndStandsStillWhilePaused) {
  StartManager("Stage1-1");
  money->AddingMoney(10);
  ASSERT_EQ(money->moneyVector->children().size(), 1u);
  // A handle, because the popup destroys itself before the test ends and must then read as
  // invalid.
  eng::Handle<eng::Object> popup(money->moneyVector->children()[0]);
  auto* rect = popup->GetComponent<eng::ui::RectTransform>();
  const float startX = rect->anchoredPosition.x;

  // Thirty paused frames must not move the popup, nor use up its life: the times below are counted
  // from after the pause.
  world.SetTimeScale(0);
  RunFrames(30);
  EXPECT_EQ(rect->anchoredPosition.x, startX);
  world.SetTimeScale(1);

  RunFrames(102);  // 1.7 s
  ASSERT_TRUE(popup.IsValid());
  // 1.7 seconds at 30 units a second is 51. The alpha loses 0.5 a second, so 1 - 0.85 leaves 0.15.
  EXPECT_NEAR(rect->anchoredPosition.x - startX, 51, 0.1);
  EXPECT_NEAR(popup->GetComponent<eng::ui::Text>()->color.a, 0.15, 0.01);
  // Brings the popup's age to 1.9 seconds, past the 1.8 at which it goes.
  RunFrames(12);
  EXPECT_FALSE(popup.IsValid());
}

TEST_F(MoneyManagerTest, TheRefusalNoticesFloatTheirWordsAndFadeLikeThePopups) {
  for (const auto& [path, words] :
       {std::pair{"Templates/Canvas/NotEnoughMoneyText.template.json", "Not Enough Money"},
        std::pair{"Templates/Canvas/NotEnoughCrystalText.template.json", "Not Enough Crystal"}}) {
    std::string error;
    auto notice = eng::Assets().Load<eng::Template>(path, error);
    ASSERT_TRUE(notice) << error;
    eng::Handle<eng::Object> shown(world.Instantiate(*notice, {3, 1, 0}));
    auto* floating = shown->GetComponent<eng::ui::FloatingText>();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->text, words);
    // One second at the popups' 30 units a second gives an offset of 30. The next 60 frames make
    // two seconds, by which time the notice is gone.
    RunFrames(60);
    EXPECT_NEAR(floating->offset.x, 30, 0.1);
    RunFrames(60);
    EXPECT_FALSE(shown.IsValid());
  }
}

// ---- The coin ----

class MoneyCoinsTest : public MoneyManagerTest {
 protected:
  // The reset comes before the gravity, which it would otherwise undo. Without gravity the coin's
  // path comes from its own movement, and the fixed seed repeats the same random numbers in each
  // run.
  void SetUp() override {
    MoneyManagerTest::SetUp();
    eng::Physics2D::ResetSettings();
    eng::Physics2D::SetGravity({0, 0});
    eng::InstallPhysics(world);
    eng::Rng().Seed(3);
  }
  // Kinematic, so neither gravity nor a hit from the coin moves the player. The two boxes overlap
  // nearly everywhere, so a coin can meet both in one step and must still pay once.
  eng::Object* MakePlayer(eng::Vec3 at) {
    eng::Object* player = world.CreateObject("Character-Test");
    player->SetTag("Player");
    player->transform().SetPosition(at);
    player->AddComponent<eng::Rigidbody2D>()->SetBodyType(eng::RigidbodyType2D::Kinematic);
    player->AddComponent<eng::BoxCollider2D>();
    // A second part of the character overlaps the coin in the same step.
    player->AddComponent<eng::BoxCollider2D>()->SetOffset({0.1f, 0});
    return player;
  }
  // The coin is left at the origin, so the player's position decides whether it is picked up at
  // once. It stays inactive until its parts and speeds are set, and gets its amount after it is
  // activated.
  game::MoneyCoins* DropCoin(int amount) {
    eng::Object* coin = world.CreateObject("Money");
    coin->SetActive(false);
    coin->AddComponent<eng::SpriteRenderer>();
    coin->AddComponent<eng::Rigidbody2D>();
    coin->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
    auto* coins = coin->AddComponent<game::MoneyCoins>();
    coins->rotateSpeed = 400;
    coins->speed = 6;
    coin->SetActive(true);
    coins->SetupMoney(amount);
    return coins;
  }
};

TEST_F(MoneyCoinsTest, ACoinOnThePlayerPaysOnceThenGoesASecondLater) {
  StartManager("Stage1-1");
  MakePlayer({0, 0, 0});
  eng::Handle<game::MoneyCoins> coin(DropCoin(7));
  // Ten frames are enough for the pickup. The coin has paid, is invisible and has lost its
  // collider, but the object stays for about a second more.
  RunFrames(10);
  EXPECT_EQ(money->moneyTotal, 7);
  ASSERT_TRUE(coin.IsValid());
  EXPECT_EQ(coin->GetComponent<eng::SpriteRenderer>()->color.a, 0);
  EXPECT_EQ(coin->GetComponent<eng::BoxCollider2D>(), nullptr);  // no second pickup
  RunFrames(60);
  EXPECT_FALSE(coin.IsValid());
  EXPECT_EQ(money->moneyTotal, 7);
}

TEST_F(MoneyCoinsTest, AfterASecondTheCoinHomesInOnThePlayer) {
  StartManager("Stage1-1");
  // About 4.5 units from the coin, so nothing is paid before it starts to move towards the player.
  MakePlayer({4, 2, 0});
  eng::Handle<game::MoneyCoins> coin(DropCoin(3));
  // 50 frames are 0.83 seconds, just short of the second after which the coin begins to aim.
  RunFrames(50);
  EXPECT_FALSE(coin->aiming);
  int frames = 0;
  // Ends at the payment, or after six seconds so that a coin that never arrives fails the checks
  // and does not hang the test.
  while (money->moneyTotal == 0 && frames < 6 * 60) {
    world.Frame(kFrame);
    ++frames;
  }
  // The coin can still be read here because it outlives its payment by about a second.
  EXPECT_TRUE(coin->aiming);
  EXPECT_EQ(money->moneyTotal, 3);
  EXPECT_EQ(coin->rb->mass(), 0.01f);
}

// ---- The gold a run ends with ----

TEST(RunEndGold, TenPercentTruncatedAndThirtyPercentMoreWhenResting) {
  struct Case {
    int money, percentage;
    bool resting;
    int base, bonus;
  };
  // 10 percent of 1234 is 123.4, cut to 123. The bonus is 30 percent of that cut amount, 36.9 and
  // so 36; taken from 123.4 it would be 37. In the same way 999 at 25 percent gives 249 and then
  // 74, and 5 at 10 percent gives 0.
  for (const Case c : {Case{1234, 10, false, 123, 0}, Case{1234, 10, true, 123, 36}, Case{5, 10, false, 0, 0},
                       Case{999, 25, true, 249, 74}}) {
    const game::RunEndGold gold = game::ComputeRunEndGold(c.money, c.percentage, c.resting);
    EXPECT_EQ(gold.base, c.base) << c.money;
    EXPECT_EQ(gold.bonus, c.bonus) << c.money;
    EXPECT_EQ(gold.total(), c.base + c.bonus);
  }
}

class RunSummaryTest : public MoneyManagerTest {
 protected:
  // Adds the summary, its labels and a living player to the controller that StartManager has
  // already activated. All of its fields are set before the one frame at the end, which lets the
  // summary take up its state.
  void Build(const std::string& scene, int runMoney) {
    StartManager(scene);
    eng::Object& controller = money->object();
    controller.SetTag(std::string(game::tags::kGameController));
    auto* gm = controller.AddComponent<game::GameManager>();
    gm->sceneName = scene;
    summary = controller.AddComponent<game::UIPlayerStats>();
    panel = world.CreateObject("DeadMoneyCalculation", &controller);
    summary->deadMoneyCalculation = panel;
    auto label = [&](const char* name) { return world.CreateObject(name, panel)->AddComponent<eng::ui::Text>(); };
    summary->totalMoney = label("TotalMoney");
    summary->totalPercentage = label("TotalPercentage");
    summary->totalGoldObtained = label("TotalGoldObtained");
    eng::Object* player = world.CreateObject("Character-Test");
    player->SetTag("Player");
    health = player->AddComponent<game::PlayerHealth>();
    // Set after the start step, which would have replaced it with the money read from the store.
    money->moneyTotal = runMoney;
    world.Frame(kFrame);
  }
  game::UIPlayerStats* summary = nullptr;
  eng::Object* panel = nullptr;
  game::PlayerHealth* health = nullptr;
};

TEST_F(RunSummaryTest, DeathShowsTheMoneyAndTheGoldAndTheClaimPaysItOnce) {
  Build("Stage2-1", 1234);
  EXPECT_FALSE(panel->activeSelf());  // alive: nothing to claim
  // Death is set directly on the component; the panel reacts in the next frame.
  health->isDead = true;
  world.Frame(kFrame);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(summary->totalMoney->text, ": 1234");
  EXPECT_EQ(summary->totalPercentage->text, ": 10%");
  EXPECT_EQ(summary->totalGoldObtained->text, ": +123");
  EXPECT_EQ(summary->totalGoldObtainedAmount, 123);

  // Pays the 123 into the gold total and its key, empties the run's money and hides the panel in
  // the same call, with no frame needed.
  summary->ClaimingDeadMoney();
  EXPECT_EQ(money->goldTotal, 123);
  EXPECT_EQ(store.GetInt(keys::kGoldTotal), 123);
  EXPECT_EQ(money->moneyTotal, 0);
  EXPECT_FALSE(panel->activeSelf());
  // The player is still dead, so without a memory of the claim this frame would open the panel
  // again.
  world.Frame(kFrame);
  EXPECT_FALSE(panel->activeSelf());  // claimed: it stays hidden while the player stays dead

  summary->ResetClaimingDeadMoney();  // revived, and dead again with new money
  money->moneyTotal = 40;
  world.Frame(kFrame);
  EXPECT_TRUE(panel->activeSelf());
  // 10 percent of the new 40. The earlier 123 is not counted again.
  EXPECT_EQ(summary->totalGoldObtained->text, ": +4");
}

TEST_F(RunSummaryTest, FiveMoneyGivesNoGoldAndTheClaimStillEmptiesTheWallet) {
  Build("Stage1-1", 5);
  health->isDead = true;
  world.Frame(kFrame);
  // 10 percent of 5 is 0.5, cut to 0. The claim still counts as made and the money is still taken,
  // so a reward of nothing does not leave the claim open.
  summary->ClaimingDeadMoney();
  EXPECT_EQ(money->goldTotal, 0);
  EXPECT_EQ(money->moneyTotal, 0);
  EXPECT_TRUE(summary->claimingDeadMoney);
}

}  // namespace

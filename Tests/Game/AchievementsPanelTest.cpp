// The main menu's achievements panel, items log and skins shop, as shipped:
// tiers locked, claimable and claimed across menu visits, a reward paid
// exactly once, the notification, paging; the log's silhouettes, discovered
// entries and detail; a character's row of skins opened and closed, owned and
// bought entries, the card and the shortage notice.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Audio/Audio.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/UI/UILayout.hpp"
#include "Engine/UI/UIModule.hpp"
#include "Engine/UI/UISystem.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/MainMenu/AchievementsButtons.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MainMenu/AchievementsPanel.hpp"
#include "Scripts/MainMenu/ItemsLogsNextButton.hpp"
#include "Scripts/MainMenu/ItemsLogsPanel.hpp"
#include "Scripts/MainMenu/MainMenuManager.hpp"
#include "Scripts/MainMenu/UISkinsButtons.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::AchievementsButtons;
using Status = AchievementsButtons::Status;

class MenuPanelsTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    eng::SetLogToStderr(false);
    UseShippedScenes();
    UseAnalytics();
    ASSERT_TRUE(eng::LoadPhysicsSettings("Settings/Physics.json"));
    eng::InstallPhysics(world);
    UseAnimation();
    eng::InstallRender(world);
    eng::InstallAudio(world);
    eng::InstallUI(world);
  }
  void TearDown() override {
    GameWorldFixture::TearDown();
    eng::SetLogToStderr(true);
  }

  // A visit to the menu, opened on one panel once the fade has shown it.
  void Visit(void (game::MainMenuManager::*panel)()) {
    ASSERT_TRUE(world.LoadSceneNow("MainMenu"));
    Run(0.2f);
    (world.FindObjectOfType<game::MainMenuManager>()->*panel)();
    Run(1.5f);
  }
  void Run(float seconds) {
    for (int i = 0, n = int(std::lround(seconds / frameSeconds)); i < n; ++i) {
      input.BeginFrame();
      world.Frame(frameSeconds);
    }
  }
  // A finger's tap at the middle of the named object, as a player's.
  void Tap(const std::string& name) {
    eng::Object* o = world.Find(name);
    ASSERT_TRUE(o) << name;
    const eng::ui::LaidOutElement* e = world.GetSystem<eng::ui::UISystem>()->Relayout().Find(o);
    ASSERT_TRUE(e) << name << " is not laid out";
    input.BeginFrame();
    input.InjectClick({e->screenRect.x + e->screenRect.w / 2, e->screenRect.y + e->screenRect.h / 2});
    world.Frame(frameSeconds);
    Run(0.1f);
  }
  AchievementsButtons& Tier(const std::string& name) {
    eng::Object* o = world.Find(name);
    EXPECT_TRUE(o) << name;
    return *o->GetComponent<AchievementsButtons>();
  }
  bool Active(const std::string& name) {
    eng::Object* o = world.Find(name);
    return o && o->activeInHierarchy();
  }
  bool Lit() {
    eng::Object* o = world.Find("Achievements Notification");
    return o && o->activeSelf();
  }
};

TEST_F(MenuPanelsTest, ATierUnlocksOnTheNextVisitAndPaysOnceEver) {
  store.SetInt("Kills", 49);
  store.SetInt("Crystal-Total", 7);
  Visit(&game::MainMenuManager::Achievements);
  EXPECT_EQ(Tier("Tier-Kills50").status(), Status::Locked);
  EXPECT_TRUE(Active("Tier-Kills50-Locked"));
  EXPECT_FALSE(Lit());
  // The cover takes a player's tap; a press that reaches the claim anyway pays nothing.
  Tap("Button-Claim-Kills50");
  Tier("Tier-Kills50").ClaimingRewards();
  EXPECT_EQ(store.GetInt("Crystal-Total"), 7);
  EXPECT_EQ(store.GetString("KillsClaim50"), "");

  // One more kill in a run; the next visit finds the tier claimable and lights the notification.
  game::AchievementsManager::Find()->IncrementingToUnlockAchievements("Kills");
  Visit(&game::MainMenuManager::Achievements);
  EXPECT_EQ(Tier("Tier-Kills50").status(), Status::Claimable);
  EXPECT_FALSE(Active("Tier-Kills50-Locked"));
  EXPECT_EQ(world.Find("Tier-Kills50-Progress")->GetComponent<eng::ui::Text>()->text, "50 / 50");
  EXPECT_TRUE(Lit());

  Tap("Button-Claim-Kills50");
  Tap("Button-Claim-Kills50");
  EXPECT_EQ(store.GetInt("Crystal-Total"), 27) << "20 crystals, once";
  EXPECT_EQ(store.GetString("KillsClaim50"), "Claimed");
  EXPECT_FALSE(Lit());
  EXPECT_TRUE(Active("Tier-Kills50-Outline"));
  EXPECT_FALSE(world.Find("Button-Claim-Kills50")->GetComponent<eng::ui::Button>()->interactable);

  // Every later visit shows it claimed, and it cannot pay again.
  Visit(&game::MainMenuManager::Achievements);
  EXPECT_EQ(Tier("Tier-Kills50").status(), Status::Claimed);
  EXPECT_TRUE(Active("Tier-Kills50-Outline"));
  Tap("Button-Claim-Kills50");
  Tier("Tier-Kills50").ClaimingRewards();
  EXPECT_EQ(store.GetInt("Crystal-Total"), 27);
}

TEST_F(MenuPanelsTest, AClaimableTierOnAnyPageKeepsTheNotificationLitUntilClaimed) {
  store.SetInt("Jumps", 150);  // the second page's first tier, paid in gold
  Visit(&game::MainMenuManager::MainMenu);
  EXPECT_TRUE(Lit()) << "seen from the main menu, the panel hidden";
  Visit(&game::MainMenuManager::Achievements);
  EXPECT_FALSE(Active("Tier-Jumps100")) << "on the second page";
  Tap("Button-Next-AchievementsPage");
  ASSERT_TRUE(Active("Tier-Jumps100"));
  Tap("Button-Claim-Jumps100");
  EXPECT_EQ(store.GetInt("Gold-Total"), 200);
  EXPECT_FALSE(Lit());
}

TEST_F(MenuPanelsTest, PagesWrapBothWaysWithTheShownTabLargeAndRed) {
  Visit(&game::MainMenuManager::Achievements);
  auto* pages = world.FindObjectOfType<game::AchievementsPanel>();
  auto tab = [&](const char* name) { return world.Find(name)->GetComponent<eng::ui::Text>(); };
  struct Step {
    const char* button;
    int index;
    const char* shownTab;
  };
  const Step steps[] = {{"", 0, "Achievements Tab-Battle"},
                        {"Button-Previous-AchievementsPage", 2, "Achievements Tab-Collection"},
                        {"Button-Next-AchievementsPage", 0, "Achievements Tab-Battle"},
                        {"Button-Next-AchievementsPage", 1, "Achievements Tab-Journey"}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button);
    if (*s.button) Tap(s.button);
    EXPECT_EQ(pages->index, s.index);
    for (const char* name : {"Achievements Tab-Battle", "Achievements Tab-Journey", "Achievements Tab-Collection"}) {
      const bool shown = std::string(name) == s.shownTab;
      EXPECT_EQ(tab(name)->fontSize, shown ? 90 : 70) << name;
      EXPECT_EQ(tab(name)->color, shown ? pages->redColor : pages->whiteColor) << name;
    }
    EXPECT_EQ(Active("Achievements Page-Battle"), s.index == 0);
    EXPECT_EQ(Active("Achievements Page-Collection"), s.index == 2);
  }
}

TEST_F(MenuPanelsTest, TheItemsLogShowsWhatWasPickedUpAndSilhouettesTheRest) {
  auto detailTitle = [&] { return world.Find("Items Log Detail Title")->GetComponent<eng::ui::Text>()->text; };
  auto entryColour = [&](const char* name) { return world.Find(name)->GetComponent<eng::ui::Image>()->color; };

  // Nothing found yet: black, deaf to taps, the detail as the scene set it (Armor Plate unknown).
  Visit(&game::MainMenuManager::ItemsLogs);
  EXPECT_EQ(entryColour("Lamb Kebab"), eng::Color::Black());
  EXPECT_EQ(detailTitle(), "???");
  Tap("Lamb Kebab");
  world.Find("Lamb Kebab")->GetComponent<game::ItemsLogsPanel>()->SetupItemsDesc();
  EXPECT_EQ(detailTitle(), "???");

  // A pickup in a run stores the item object's name under its display name.
  store.SetString("Lamb Kebab", "Item-LambKebab");
  store.SetString("Whetstone", "Item-LambKebab");  // another item's name: not this one
  Visit(&game::MainMenuManager::ItemsLogs);
  EXPECT_EQ(entryColour("Lamb Kebab"), eng::Color::White());
  EXPECT_EQ(entryColour("Whetstone"), eng::Color::Black());
  EXPECT_EQ(detailTitle(), "???") << "Armor Plate is still unknown";
  Tap("Lamb Kebab");
  EXPECT_EQ(detailTitle(), "Lamb Kebab");
  EXPECT_NE(world.Find("Items Log Detail Text")->GetComponent<eng::ui::Text>()->text.find("25"), std::string::npos);

  // Armor Plate found: the log opens on it.
  store.SetString("Armor Plate", "Item-ArmorPlate");
  Visit(&game::MainMenuManager::ItemsLogs);
  EXPECT_EQ(detailTitle(), "Armor Plate");
}

TEST_F(MenuPanelsTest, TheItemsLogPagesWrapBothWays) {
  Visit(&game::MainMenuManager::ItemsLogs);
  auto* arrows = world.FindObjectOfType<game::ItemsLogsNextButton>();
  ASSERT_EQ(arrows->panel.size(), 3u);
  EXPECT_TRUE(Active("Items Log Page-1"));
  EXPECT_FALSE(Active("Items Log Page-2"));
  const std::pair<const char*, int> steps[] = {
      {"Button-Previous-ItemsPage", 2}, {"Button-Next-ItemsPage", 0}, {"Button-Next-ItemsPage", 1}};
  for (const auto& [button, index] : steps) {
    SCOPED_TRACE(button);
    Tap(button);
    EXPECT_EQ(arrows->index, index);
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(Active("Items Log Page-" + std::to_string(page + 1)), page == index) << page;
  }
  // Every item of the game has its entry.
  int entries = 0;
  for (const auto& o : world.objects())
    if (o->GetComponent<game::ItemsLogsPanel>()) ++entries;
  EXPECT_EQ(entries, 52);
}

TEST_F(MenuPanelsTest, TheSkinsShopOpensOneCharacterAtATimeAndSellsItsSkins) {
  store.SetInt("Gold-Total", 300);
  Visit(&game::MainMenuManager::Shop);
  for (const char* character : {"Dual", "Rashidun", "Sojutsu", "Kyudo", "Falchion", "Shair"})
    EXPECT_FALSE(Active(std::string("Skins-") + character)) << "each row closed until its character is picked";
  Tap("Button-Skins-Kyudo");
  ASSERT_TRUE(Active("Skins-Kyudo"));
  EXPECT_FALSE(Active("Skins-Dual"));
  auto entry = [&](const char* name) { return world.Find(name)->GetComponent<game::UISkinsButtons>(); };
  auto shown = [&](const char* button) { return world.Find(button)->GetComponent<eng::ui::Image>()->sprite; };
  // A fresh store: skin 0 owned and equipped, no price; the others priced.
  EXPECT_FALSE(Active("Skin-Kyudo-0-Price"));
  EXPECT_EQ(shown("Button-Skin-Kyudo-0"), entry("Skin-Kyudo-0")->equippedSprite);
  EXPECT_EQ(world.Find("Skin-Kyudo-1-Price")->GetComponent<eng::ui::Text>()->text, "300 G");

  // Too little for the crystal skin: the notice, nothing else.
  Tap("Button-Skin-Kyudo-2");
  EXPECT_TRUE(world.Find("NotEnoughCrystalNotice(Clone)"));
  EXPECT_EQ(store.GetInt("Kyudo2"), 0);
  // The gold skin: paid, owned, equipped, its card shown over the shop; OK closes it.
  Tap("Button-Skin-Kyudo-1");
  EXPECT_EQ(store.GetInt("Gold-Total"), 0);
  EXPECT_EQ(store.GetInt("Character-Kyudo"), 1);
  EXPECT_FALSE(Active("Skin-Kyudo-1-Price"));
  EXPECT_EQ(shown("Button-Skin-Kyudo-1"), entry("Skin-Kyudo-1")->equippedSprite);
  EXPECT_EQ(shown("Button-Skin-Kyudo-0"), entry("Skin-Kyudo-0")->equipSprite);
  ASSERT_TRUE(Active("Skin Bought Card(Clone)"));
  EXPECT_EQ(world.Find("Skin Bought Name")->GetComponent<eng::ui::Text>()->text, "Kyudo Gold");
  Tap("Skin Bought Card Close");
  Run(0.1f);
  EXPECT_FALSE(world.Find("Skin Bought Card(Clone)"));

  // Close, then another character; an always-owned skin shows no price from the start.
  Tap("Button-Close-Skins-Kyudo");
  EXPECT_FALSE(Active("Skins-Kyudo"));
  Tap("Button-Skins-Falchion");
  EXPECT_FALSE(Active("Skin-Falchion-1-Price"));
  EXPECT_EQ(shown("Button-Skin-Falchion-1"), entry("Skin-Falchion-1")->equipSprite);
}

TEST_F(MenuPanelsTest, KeysStayOnTheRowOrCardDrawnOverTheShop) {
  store.SetInt("Gold-Total", 300);
  Visit(&game::MainMenuManager::Shop);
  Tap("Button-Skins-Dual");
  auto press = [&](const char* key) {
    input.BeginFrame();
    ASSERT_TRUE(input.InjectKey(key)) << key;
    world.Frame(frameSeconds);
  };
  auto focused = [&] {
    eng::ui::Button* b = world.GetSystem<eng::ui::UISystem>()->focus().focused();
    return b ? b->object().name() : std::string("(none)");
  };
  // Every way round the open row: never one of the shop's buttons under its dim.
  for (const char* key : {"Down", "Left", "Left", "Left", "Up", "Up", "Right", "Right", "Right", "Right", "Down"}) {
    press(key);
    SCOPED_TRACE(key);
    EXPECT_EQ(focused().rfind("Button-Skins-", 0), std::string::npos) << focused();
    EXPECT_NE(focused(), "Button-Back-Shop");
  }
  // The card over the row: only its OK; Escape closes the card, then the row, then the shop.
  Tap("Button-Skin-Dual-1");
  ASSERT_TRUE(world.Find("Skin Bought Card(Clone)"));
  for (const char* key : {"Left", "Right", "Up"}) press(key);
  EXPECT_EQ(focused(), "Skin Bought Card Close");
  press("Escape");
  Run(0.1f);
  EXPECT_FALSE(world.Find("Skin Bought Card(Clone)"));
  EXPECT_TRUE(Active("Skins-Dual"));
  press("Escape");
  Run(0.1f);
  EXPECT_FALSE(Active("Skins-Dual"));
  EXPECT_TRUE(Active("Skins Shop Panel"));
}

}  // namespace

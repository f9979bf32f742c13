// The stat upgrade shop's rows: levels bought one at a time with crystals or
// gold, the texts and pips at each level, the stored level and bonus, the
// refusal that changes nothing, and a stored level outside the row's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Template.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/MainMenu/ShopPlayerStatsManager.hpp"
#include "Scripts/MainMenu/UpgradeStatsBoughtDisplayUI.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::ShopPlayerStatsManager;

// Builds one shop row by hand, then reads back what the player would see: the texts, the pips and
// the card. The store has to be filled before Row is called, because Row runs the frame after
// which the texts already show the stored level. The objects are looked up by name, so a world
// should hold one row at a time.
class ShopPlayerStatsTest : public gametest::GameWorldFixture {
 protected:
  // A row as the menu builds it: value (5, 10, 20), price (50, 100, 200), unit "%".
  ShopPlayerStatsManager& Row(bool crystals, std::vector<int> value = {5, 10, 20},
                              std::vector<int> price = {50, 100, 200}) {
    world.CreateObject("MoneyManager")->AddComponent<game::MoneyManager>();
    eng::Object* row = world.CreateObject("Row");
    auto label = [&](const char* name) {
      return eng::Handle<eng::ui::Text>(world.CreateObject(name, row)->AddComponent<eng::ui::Text>());
    };
    eng::Object* panel = world.CreateObject("Panel");
    auto* shop = row->AddComponent<ShopPlayerStatsManager>();
    // The bonus is stored under this key and the level under the same key with "Up" added, hence
    // MaxHP and MaxHPUp in the tests.
    shop->key = "MaxHP";
    shop->value = std::move(value);
    shop->price = std::move(price);
    shop->priceCrystal = crystals;
    shop->valueStatus = "%";
    shop->upgradesName = "Max Health";
    shop->updatesText = label("Now");
    shop->nextUpdatesText = label("Next");
    shop->priceUpdatesText = label("Price");
    eng::Object* buy = world.CreateObject("Buy", row);
    buy->AddComponent<eng::ui::Image>();
    shop->buyButton = buy->AddComponent<eng::ui::Button>();
    // One pip for each level. The count comes from shop->value because the parameter was moved
    // from above and can no longer be relied on.
    for (std::size_t i = 0; i < shop->value.size(); ++i)
      shop->goldAndCrystals.emplace_back(world.CreateObject("Pip" + std::to_string(i), row));
    shop->upgradeStatsPanel = panel;
    shop->upgradeStatsBoughtDisplayUI =
        eng::Assets().Load<eng::Template>("Templates/UI/UpgradeStatsBoughtDisplay.template.json");
    RunFrames(1);
    return *shop;
  }
  std::string Text(const char* name) { return world.Find(name)->GetComponent<eng::ui::Text>()->text; }
  // Counts each pip's own active flag, whatever the state of its parents.
  int PipsShown(const ShopPlayerStatsManager& shop) {
    int n = 0;
    for (const auto& p : shop.goldAndCrystals) n += p->activeSelf();
    return n;
  }
  // The newest card, or null while nothing has been bought.
  eng::Object* Card() {
    eng::Object* panel = world.Find("Panel");
    return panel->children().empty() ? nullptr : panel->children().back();
  }
  // Needs a card to exist, so a purchase has to come first. A field other than "before" or "after"
  // gives the name, a misspelt one included.
  std::string CardText(const char* field) {
    auto* card = Card()->GetComponentInChildren<game::UpgradeStatsBoughtDisplayUI>();
    const auto& label = std::string(field) == "before"  ? card->upgradeBefore
                        : std::string(field) == "after" ? card->upgradeAfter
                                                        : card->upgradeName;
    return label->text;
  }
};

TEST_F(ShopPlayerStatsTest, TheFirstPurchaseTakesThePriceStoresTheBonusAndTheSecondIsRefusedWhenShort) {
  store.SetInt("Crystal-Total", 120);
  auto& shop = Row(/*crystals=*/true);
  EXPECT_EQ(Text("Now"), "+0 %");
  // The table holds totals, not steps: after the first level the row offers +10 %, which replaces
  // the +5 % rather than adding to it.
  EXPECT_EQ(Text("Next"), " >> +5 %");
  EXPECT_EQ(Text("Price"), "50");

  shop.UpgradingStats();
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Crystal-Total"), 70);
  EXPECT_EQ(store.GetInt("MaxHPUp"), 1);
  EXPECT_EQ(store.GetInt("MaxHP"), 5);
  EXPECT_EQ(Text("Now"), "+5 %");
  EXPECT_EQ(Text("Next"), " >> +10 %");
  EXPECT_EQ(Text("Price"), "100");
  EXPECT_EQ(PipsShown(shop), 1);
  // Stops the test if no card appeared, because CardText would go through a null pointer.
  ASSERT_TRUE(Card());
  EXPECT_EQ(CardText("before"), "+0 %");
  EXPECT_EQ(CardText("after"), "+5 %");
  EXPECT_EQ(CardText("name"), "Max Health");

  eng::ClearLoggedErrors();
  // 120 - 50 left 70 crystals, and the second level costs 100. Money, stored level, stored bonus,
  // counter and price are each checked, so that a refusal halfway through a purchase would show.
  shop.UpgradingStats();
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Crystal-Total"), 70) << "Not Enough Crystal: nothing changes";
  EXPECT_EQ(store.GetInt("MaxHPUp"), 1);
  EXPECT_EQ(store.GetInt("MaxHP"), 5);
  EXPECT_EQ(shop.upgradesCounter, 1);
  EXPECT_EQ(Text("Price"), "100");
}

TEST_F(ShopPlayerStatsTest, AGoldRowIsRefusedWhenGoldIsShortHoweverManyCrystals) {
  store.SetInt("Crystal-Total", 9999);
  // One short of the first price of 50, while the crystals would pay for the whole row many times
  // over.
  store.SetInt("Gold-Total", 49);
  auto& shop = Row(/*crystals=*/false);
  shop.UpgradingStats();
  RunFrames(1);
  EXPECT_EQ(shop.upgradesCounter, 0);
  EXPECT_EQ(store.GetInt("Gold-Total"), 49);
  EXPECT_EQ(store.GetInt("Crystal-Total"), 9999);
  // Stricter than reading a level of 0: a refused purchase must not write the key at all.
  EXPECT_FALSE(store.HasKey("MaxHPUp"));
  EXPECT_EQ(Card(), nullptr);
}

// Every level of a row: the texts, the pips, what is stored and what the card shows.
TEST_F(ShopPlayerStatsTest, EachLevelShowsItsBonusNextBonusAndPriceAndTheLastTheFullRow) {
  // Exactly the three prices together, 50 + 100 + 200, so the gold goes 300, 200, 0 and the last
  // purchase is made with just enough.
  store.SetInt("Gold-Total", 350);
  auto& shop = Row(/*crystals=*/false);
  // What is expected after buying that level. At the last one, next and price are a single space,
  // not an empty text.
  struct Level {
    int level;
    const char* now;
    const char* next;
    const char* price;
    int stored;
    const char* before;
    int goldLeft;
  };
  for (const Level& l :
       {Level{1, "+5 %", " >> +10 %", "100", 5, "+0 %", 300}, Level{2, "+10 %", " >> +20 %", "200", 10, "+5 %", 200},
        Level{3, "+20 %", " ", " ", 20, "+10 %", 0}}) {
    SCOPED_TRACE(l.level);
    shop.UpgradingStats();
    RunFrames(1);
    EXPECT_EQ(shop.upgradesCounter, l.level);
    EXPECT_EQ(Text("Now"), l.now);
    EXPECT_EQ(Text("Next"), l.next);
    EXPECT_EQ(Text("Price"), l.price);
    EXPECT_EQ(store.GetInt("MaxHP"), l.stored);
    EXPECT_EQ(store.GetInt("MaxHPUp"), l.level);
    EXPECT_EQ(store.GetInt("Gold-Total"), l.goldLeft);
    EXPECT_EQ(CardText("before"), l.before);
    EXPECT_EQ(PipsShown(shop), l.level < 3 ? l.level : 0) << "a full row hides its pips";
  }
  EXPECT_FALSE(shop.buyButton->interactable);
  // The button is off by now, but this call does not go through it, so the method has to refuse by
  // itself. The 5000 gold rules out a shortage as the reason.
  store.SetInt("Gold-Total", 5000);
  shop.UpgradingStats();
  EXPECT_EQ(store.GetInt("Gold-Total"), 5000) << "a full row sells nothing more";
}

// An edited or stale store: a level past the table reads as the full row, a negative one as none.
TEST_F(ShopPlayerStatsTest, AStoredLevelOutsideTheTableIsReadClampedToIt) {
  // The stored number and the level it must be read as in a table of three: 99 becomes 3, -4
  // becomes 0, and 2 and 3 stay as they are.
  struct Case {
    int stored;
    int level;
    const char* now;
  };
  for (const Case& c : {Case{99, 3, "+20 %"}, Case{3, 3, "+20 %"}, Case{2, 2, "+10 %"}, Case{-4, 0, "+0 %"}}) {
    SCOPED_TRACE(c.stored);
    // Each case gets an empty world and store; otherwise Find could return a label of the row
    // before. The shop reference of the previous round must not be used after this.
    world.Clear();
    store.DeleteAll();
    store.SetInt("MaxHPUp", c.stored);
    store.SetInt("Gold-Total", 1000);
    auto& shop = Row(/*crystals=*/false);
    EXPECT_EQ(shop.upgradesCounter, c.level);
    EXPECT_EQ(Text("Now"), c.now);
    EXPECT_EQ(store.GetInt("MaxHPUp"), c.stored) << "reading leaves the store as it is";
    // There is gold for every level, so only the table's end can stop the purchase: from 2 the
    // level may reach 3, and from 3 it may not move.
    shop.UpgradingStats();
    RunFrames(1);
    EXPECT_LE(shop.upgradesCounter, 3);
  }
}

TEST_F(ShopPlayerStatsTest, ARowWithFewerPricesThanLevelsSellsOnlyWhatItPrices) {
  store.SetInt("Gold-Total", 1000);
  // Three levels but one price. The first purchase leaves 950 gold, and the second is refused
  // because level 2 has no price, not for lack of money.
  auto& shop = Row(/*crystals=*/false, {5, 10, 20}, {50});
  shop.UpgradingStats();
  // No frame runs between the two calls, so the second one relies on the counter as the first left
  // it, not on a refresh.
  shop.UpgradingStats();
  RunFrames(1);
  EXPECT_EQ(shop.upgradesCounter, 1);
  EXPECT_EQ(store.GetInt("Gold-Total"), 950);
}

}  // namespace

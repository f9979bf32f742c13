// The skins shop's entries: owning (skin 0 and always-owned skins from the
// start), buying with crystals (owned, not equipped) or gold (owned and
// equipped), equipping, the card, and the shortage notice that changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/MainMenu/SkinsBoughtDisplayUI.hpp"
#include "Scripts/MainMenu/UISkinsButtons.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using game::UISkinsButtons;

// Builds one entry of the skins shop with its own money manager, panel and card area, and reads
// back which sprite and price it shows. Money and equipped skin are put in the store before Entry
// is called, because Entry runs two frames and the entry has settled its state by the time it
// returns.
class SkinsShopTest : public gametest::GameWorldFixture {
 protected:
  UISkinsButtons& Entry(int skin, int price, bool crystal, bool alwaysOwned = false) {
    eng::Object* money = world.CreateObject("MoneyManager");
    // Given both the name and the tag, so that it can be found by either.
    money->SetTag("MoneyManager");
    money->AddComponent<game::MoneyManager>();
    panel = world.CreateObject("Skins Panel");
    cards = world.CreateObject("Cards");
    eng::Object* entry = world.CreateObject("Entry", panel);
    auto* skins = entry->AddComponent<UISkinsButtons>();
    skins->characterName = "Dual";
    skins->indexSkin = skin;
    skins->skinPrice = price;
    skins->buyWithCrystal = crystal;
    skins->alwaysOwned = alwaysOwned;
    skins->priceText = world.CreateObject("Price", entry)->AddComponent<eng::ui::Text>();
    eng::Object* button = world.CreateObject("Button", entry);
    // Shown reads the sprite through the button's targetImage, which is not set here, so the
    // button needs this Image on its own object.
    button->AddComponent<eng::ui::Image>();
    skins->buyButtons = button->AddComponent<eng::ui::Button>();
    // Loads one frame of the button sheet; the part after # names the frame.
    auto sprite = [](const char* frame) {
      return eng::Assets().Load<eng::Sprite>(std::string("Sprites/UI/Buttons.sheet.json#") + frame);
    };
    skins->buySprite = sprite("wide_green_normal");
    skins->buyPressedSprite = sprite("wide_green_pressed");
    skins->equipSprite = sprite("wide_blue_normal");
    skins->equippedSprite = sprite("wide_gold_normal");
    skins->notEnoughMoneyText = eng::Assets().Load<eng::Template>("Templates/Canvas/NotEnoughMoneyText.template.json");
    // A card made in code with only the component the test looks for, so that its name is known
    // here and does not depend on a shipped template.
    eng::Json card = {{"name", "Skin Card"},
                      {"components", {{{"type", "RectTransform"}}, {{"type", "SkinsBoughtDisplayUI"}}}}};
    skins->skinsBoughtDisplayPrefabs = std::make_shared<eng::Template>(card, "test-skin-card");
    skins->skinsPanel = panel;
    skins->skinsBoughtPanel = cards;
    skins->skinsName = "Dual Gold";
    RunFrames(2);
    return *skins;
  }
  // A bare pointer, to be compared with the entry's own sprites: the tests ask for the very same
  // sprite object, not for one that looks alike.
  const eng::Sprite* Shown(UISkinsButtons& s) { return s.buyButtons->targetImage->sprite.get(); }
  bool PriceShown(UISkinsButtons& s) { return s.priceText->object().activeSelf(); }

  eng::Object* panel = nullptr;
  eng::Object* cards = nullptr;
};

// Needs no world or store, since both functions only build text. The owned key is the character
// with the skin's number behind it, unpadded (Shair and 10 give Shair10); the equipped key carries
// no number, so a character has one equipped skin.
TEST(SkinKeysTest, OwnershipAndEquippedKeysNameTheCharacterAndTheSkin) {
  struct Case {
    const char* character;
    int skin;
    const char* owned;
    const char* equipped;
  };
  for (const Case& c :
       {Case{"Dual", 2, "Dual2", "Character-Dual"}, Case{"Rashidun", 0, "Rashidun0", "Character-Rashidun"},
        Case{"Shair", 10, "Shair10", "Character-Shair"}}) {
    SCOPED_TRACE(c.owned);
    EXPECT_EQ(game::prefkeys::OwnedSkinKey(c.character, c.skin), c.owned);
    EXPECT_EQ(game::prefkeys::EquippedSkinKey(c.character), c.equipped);
  }
}

TEST_F(SkinsShopTest, OnAFreshStoreSkinZeroIsOwnedAndEquipped) {
  // Nothing was stored, so the equipped skin reads as 0, which is this entry's index. That makes
  // it not only owned but already equipped.
  auto& skin = Entry(0, 0, false);
  EXPECT_TRUE(skin.haveSkins);
  EXPECT_FALSE(PriceShown(skin));
  EXPECT_EQ(Shown(skin), skin.equippedSprite.get());
  EXPECT_EQ(skin.buyButtons->pressedSprite, skin.equippedSprite);
}

TEST_F(SkinsShopTest, AGoldSkinBoughtWithJustEnoughIsOwnedAndEquipped) {
  // Exactly the price, so the comparison has to let equal amounts through.
  store.SetInt("Gold-Total", 300);
  auto& skin = Entry(2, 300, false);
  EXPECT_FALSE(skin.haveSkins);
  EXPECT_EQ(skin.priceText->text, "300 G");
  EXPECT_EQ(skin.buyButtons->pressedSprite, skin.buyPressedSprite);
  skin.BuySkins();
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Gold-Total"), 0);
  // The value stored is the skin's index, not a plain 1, both for owning it and for having it
  // equipped.
  EXPECT_EQ(store.GetInt("Dual2"), 2);
  EXPECT_EQ(store.GetInt("Character-Dual"), 2);
  EXPECT_EQ(Shown(skin), skin.equippedSprite.get());
  EXPECT_FALSE(PriceShown(skin));
  ASSERT_EQ(cards->children().size(), 1u);
  EXPECT_EQ(cards->children()[0]->GetComponent<game::SkinsBoughtDisplayUI>()->object().name(), "Skin Card(Clone)");
}

TEST_F(SkinsShopTest, ACrystalSkinIsOwnedWhenBoughtAndEquippedOnlyOnTheNextPress) {
  store.SetInt("Crystal-Total", 300);
  // Another skin is equipped beforehand, so that a purchase which wrongly equipped skin 3 would
  // change this 1.
  store.SetInt("Character-Dual", 1);
  auto& skin = Entry(3, 300, true);
  EXPECT_EQ(skin.priceText->text, "300 C");
  skin.BuySkins();
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Crystal-Total"), 0);
  EXPECT_EQ(store.GetInt("Dual3"), 3);
  EXPECT_EQ(store.GetInt("Character-Dual"), 1) << "a crystal purchase does not equip";
  EXPECT_EQ(Shown(skin), skin.equipSprite.get());
  // The same call as before, but the skin is now owned, so it equips instead of buying. With 0
  // crystals left, a second charge could not be paid.
  skin.BuySkins();
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Character-Dual"), 3);
  EXPECT_EQ(store.GetInt("Crystal-Total"), 0) << "equipping an owned skin is free";
  EXPECT_EQ(Shown(skin), skin.equippedSprite.get());
  // Cards pile up, since nothing takes the earlier ones away during these frames. The counts
  // therefore go up by one with each press.
  EXPECT_EQ(cards->children().size(), 2u) << "a card for the purchase and one for equipping";

  skin.BuySkins();  // pressed again while equipped: the card again, nothing else
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Character-Dual"), 3);
  EXPECT_EQ(cards->children().size(), 3u);
}

TEST_F(SkinsShopTest, OneCrystalShortShowsTheNoticeAndTheSkinStaysUnowned) {
  // One short of the price of 300. The 5000 gold is there to show that a crystal price is never
  // paid in gold.
  store.SetInt("Crystal-Total", 299);
  store.SetInt("Gold-Total", 5000);
  auto& skin = Entry(4, 300, true);
  // The panel already holds the entry itself, so the notice is counted against this number rather
  // than against zero.
  std::size_t before = panel->children().size();
  skin.BuySkins();
  RunFrames(1);
  EXPECT_FALSE(skin.haveSkins);
  EXPECT_EQ(store.GetInt("Crystal-Total"), 299);
  EXPECT_EQ(store.GetInt("Gold-Total"), 5000);
  EXPECT_FALSE(store.HasKey("Dual4"));
  // The equipped skin still reads as 0, so the failed purchase did not equip anything either.
  EXPECT_EQ(store.GetInt("Character-Dual"), 0);
  EXPECT_EQ(panel->children().size(), before + 1) << "the shortage notice";
  EXPECT_TRUE(cards->children().empty());
}

TEST_F(SkinsShopTest, AnAlwaysOwnedSkinShowsItsEquipButtonAndEquipsLikeAnyOwnedOne) {
  // The store is empty, with neither money nor an owned key. Ownership comes from the flag alone,
  // and the price of 500 must play no part.
  auto& skin = Entry(1, 500, false, /*alwaysOwned=*/true);
  EXPECT_TRUE(skin.haveSkins);
  EXPECT_FALSE(PriceShown(skin));
  // Owned but not yet equipped, because skin 0 is the one in use on an empty store. The press
  // below then equips skin 1 without any gold to pay with.
  EXPECT_EQ(Shown(skin), skin.equipSprite.get());
  skin.BuySkins();
  RunFrames(1);
  EXPECT_EQ(store.GetInt("Character-Dual"), 1);
  EXPECT_EQ(Shown(skin), skin.equippedSprite.get());
}

}  // namespace

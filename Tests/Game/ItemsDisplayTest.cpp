// The HUD's items panel: one icon per kind of item, its count from the second
// pickup, nothing for an unknown name, and pickups counted while the HUD is
// hidden.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/UI/RectTransform.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Items/ItemsDisplayCounter.hpp"
#include "Scripts/Items/ItemsDisplayManagerUI.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Sets up a HUD object with the items panel as its child, and gives the panel two icon templates
// to choose from. Tests report pickups by item name through SpawnDisplayItemsGUI, then run a frame
// and look at the panel's children: a first pickup adds an icon there, and a repeat raises the
// count on the icon already present.
class ItemsDisplayFixture : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    hud = world.CreateObject("HUD");
    eng::Object* panelObject = world.CreateObject("ItemsPanel", hud);
    panelObject->AddComponent<eng::ui::RectTransform>();
    // The order matters to the tests: icons[0] is the whetstone and icons[1] the ankle weight.
    for (const char* item : {"Item-Whetstone", "Item-AnkleWeight"})
      icons.push_back(
          eng::Assets().Load<eng::Template>(std::string("Templates/Items/Display/") + item + ".template.json"));
    panel = panelObject->AddComponent<game::ItemsDisplayManagerUI>();
    panel->itemsDisplay = icons;
    RunFrames(1);
  }
  // Takes either name, because an icon changes its own name to the one with "Display" in front.
  // Returns null when there is no such icon, and skips icons that are about to be destroyed.
  eng::Object* Icon(const std::string& item) {
    for (eng::Object* child : panel->object().children())
      if (!child->IsDestroyPending() && (child->name() == item || child->name() == "Display" + item)) return child;
    return nullptr;
  }
  std::vector<eng::AssetRef<eng::Template>> icons;
  eng::Object* hud = nullptr;
  game::ItemsDisplayManagerUI* panel = nullptr;
};

TEST_F(ItemsDisplayFixture, TheFirstWhetstoneShowsNoNumberAndTheSecondShowsX2OnTheSameIcon) {
  ASSERT_TRUE(icons[0] && icons[1]);
  panel->SpawnDisplayItemsGUI("Item-Whetstone");
  RunFrames(1);
  eng::Object* icon = Icon("Item-Whetstone");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->name(), "DisplayItem-Whetstone") << "it calls itself by its counter's name";
  auto* counter = icon->GetComponent<game::ItemsDisplayCounter>();
  ASSERT_TRUE(counter && counter->textAmountCounter);
  // The label exists from the start and is only made transparent, so a single item shows no
  // number.
  EXPECT_EQ(counter->textAmountCounter->color.a, 0);

  panel->SpawnDisplayItemsGUI("Item-Whetstone");
  RunFrames(1);
  EXPECT_EQ(panel->object().children().size(), 1u);
  EXPECT_EQ(counter->itemsCounter, 2);
  EXPECT_EQ(counter->textAmountCounter->text, "x2");
  EXPECT_FLOAT_EQ(counter->textAmountCounter->color.a, game::ItemsDisplayCounter::kHudCountAlpha);

  panel->SpawnDisplayItemsGUI("Item-AnkleWeight");
  RunFrames(1);
  EXPECT_EQ(panel->object().children().size(), 2u) << "two kinds, two icons";
  // Counts pickups and not kinds: two whetstones and one ankle weight make 3.
  EXPECT_EQ(panel->itemsObtained, 3);
}

TEST_F(ItemsDisplayFixture, AnUnknownItemNameChangesNothing) {
  panel->SpawnDisplayItemsGUI("Item-Nothing");
  // A real item without its "Item-" prefix: the name has to match in full.
  panel->SpawnDisplayItemsGUI("Whetstone");
  RunFrames(1);
  EXPECT_TRUE(panel->object().children().empty());
  EXPECT_EQ(panel->itemsObtained, 0);
}

TEST_F(ItemsDisplayFixture, PickupsWhileTheHudIsHiddenStillCountOnOneIcon) {
  hud->SetActive(false);
  const eng::Object* found = world.Find("ItemsPanel");
  ASSERT_EQ(found, &panel->object()) << "found by name, hidden or not";
  panel->SpawnDisplayItemsGUI("Item-Whetstone");
  // The icon is made under a switched-off parent here, and the second pickup must still find it
  // instead of adding another.
  RunFrames(1);
  panel->SpawnDisplayItemsGUI("Item-Whetstone");
  RunFrames(1);
  hud->SetActive(true);
  // Gives the panel and its icon one visible frame before the count and its text are read.
  RunFrames(1);
  ASSERT_EQ(panel->object().children().size(), 1u);
  auto* counter = panel->object().children()[0]->GetComponent<game::ItemsDisplayCounter>();
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->itemsCounter, 2);
  EXPECT_EQ(counter->textAmountCounter->text, "x2");
}

}  // namespace

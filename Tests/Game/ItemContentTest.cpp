// The shipped item definitions, items-log entries and character base stats:
// every catalogue item has a definition whose names and rarity match the
// catalogue, whose descriptions come from its log entry, and whose icons are
// frames of the item sheets; every character's stats make a playable range.
#include <gtest/gtest.h>

#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Player/BaseStatContainer.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

// Content only: the shared test world stands by unused.
using ItemContentTest = gametest::GameWorldFixture;

TEST_F(ItemContentTest, EveryCatalogueItemHasAMatchingDefinitionAndLogEntry) {
  for (const auto& entry : game::ItemCatalogue()) {
    const std::string objectName(entry.objectName);
    SCOPED_TRACE(objectName);
    std::string error;
    auto item = eng::Assets().Load<game::BaseItemsContainer>("Data/Items/" + objectName + ".item.asset.json", error);
    ASSERT_TRUE(item) << error;
    EXPECT_EQ(item->itemName, entry.key);
    EXPECT_EQ(item->itemCodeName, objectName);
    EXPECT_EQ(item->itemRarity, game::RarityWord(entry.rarity));

    ASSERT_TRUE(item->itemsLogsData);
    const game::ItemsLogsData& log = *item->itemsLogsData;
    EXPECT_EQ(log.itemsName, entry.key);
    EXPECT_FALSE(log.itemsDescShort.empty());
    EXPECT_GT(log.itemsDesc.size(), log.itemsDescShort.size());
    EXPECT_EQ(item->itemDesc, log.itemsDescShort);
    EXPECT_EQ(item->itemDescLogs, log.itemsDesc);

    // The sheets name each icon after the object name without "Item-".
    const std::string frame = objectName.substr(std::string("Item-").size());
    for (const auto& icon : {item->itemsIcons, item->logsIcons, log.icons}) {
      ASSERT_TRUE(icon);
      EXPECT_EQ(icon->frameName, frame);
    }
    EXPECT_NE(item->itemsIcons->sheet, item->logsIcons->sheet);  // in the world, and in its frame
  }
}

TEST_F(ItemContentTest, EveryCharacterHasPlayableBaseStats) {
  for (const char* name : {"Dual", "Falchion", "Kyudo", "Rashidun", "Shair", "Sojutsu"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto stats = eng::Assets().Load<game::BaseStatContainer>(
        std::string("Data/Characters/") + name + ".stats.asset.json", error);
    ASSERT_TRUE(stats) << error;
    EXPECT_GT(stats->maxHealth, 0);
    EXPECT_GE(stats->maxShield, 0);
    // The roll excludes its top, so a range of one value would never vary.
    EXPECT_GT(stats->maxDamage, stats->minDamage + 1);
    EXPECT_GT(stats->minDamage, 0);
    EXPECT_GT(stats->critChance, 0);
    EXPECT_LT(stats->critChance, 1);
    EXPECT_GT(stats->moveSpeed, 0);
    EXPECT_GT(stats->delayAttack, 0.1f);  // above the floor that items lower it to
    EXPECT_GT(stats->healthRegen, 0);
    EXPECT_GT(stats->M1Delay, 0);
    EXPECT_GT(stats->M2Delay, stats->M1Delay);
  }
}

}  // namespace

// Every item of the catalogue, picked up twice by a character with known
// stats: which numbers and flags the first and the second pickup change (and
// that nothing else moves), which effects show, and how each pickup is
// recorded on a fresh device.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Scripts/Items/ItemCatalogue.hpp"
#include "Tests/Game/ItemTestFixture.hpp"

namespace {

using itemtest::ItemFixture;

// One field the pickups change: its value after the first and after the second pickup.
struct Change {
  // Key in the form Snapshot writes, such as "stats.minDamage". A key that no snapshot holds can't
  // turn up as a difference, so a misspelt one fails as "did not change".
  const char* field;
  // Absolute value, not a step: Whetstone lists 18 for a minDamage that starts at 10.
  double first;
  // Total after both pickups, still measured against the scene before the first. The two steps may
  // differ: M1Delay goes from 10 to 9 to 7.2 with Gold Hourglass, because the second pickup takes
  // 20 percent off the 9. A flag set once reads 1 in both columns.
  double later;
};

// One catalogue item with everything its two pickups are expected to do. The table fills rows by
// position, so reordering these members would silently swap the strings, which share one type.
struct ItemRow {
  // Names the world object that is touched, and is also the string the store must hold once the
  // item is recorded.
  const char* objectName;
  // Display name, used as the preference key under which the object name is stored.
  const char* key;
  // Doubles as the preference key of the counter for that rarity, so the word must match the
  // stored key exactly.
  const char* rarity;
  // Must be complete: a snapshot field that moves without being listed here fails the test, even
  // when the listed ones are right.
  std::vector<Change> changes;
  // Compared as a whole with the lines from EffectRequestsSince, so order, wording and the three
  // decimals of a move all count.
  std::vector<std::string> effectsFirst;  // effect requests of the first pickup
  // An empty list is a check too: it demands that the second pickup requests nothing, as with
  // items that attach their effect once.
  std::vector<std::string> effectsLater;  // and of the second
};

// The character starts with 100 health (50 current), 20 shield, damage 10-15,
// crit 0.05, speed 40, attack delay 0.5, regen 3, knockback 50, M1 10 s, M2 12 s,
// attack range 1 with its attack point at x 2.5, and one merchant at 30 s in "Stage1-1".
const std::vector<ItemRow>& Rows() {
  // clang-format off
  static const std::vector<ItemRow> rows = {
      // ---- Common ----
      {"Item-Whetstone", "Whetstone", "Common",
       {{"stats.minDamage", 18, 26}, {"stats.maxDamage", 23, 31}, {"attack.minRangeDamage", 18, 26},
        {"attack.maxRangeDamage", 23, 31}, {"stats.whetStone", 1, 1}},
       {"attach Whetstone"}, {}},
      {"Item-LambKebab", "Lamb Kebab", "Common", {{"stats.maxHealth", 125, 150}}, {"burst Lamb Kebab x3"},
       {"burst Lamb Kebab x3"}},
      {"Item-ArmorPlate", "Armor Plate", "Common", {{"stats.maxShield", 45, 70}, {"stats.armorPlate", 1, 1}},
       {"burst Armor Plate x1"}, {"burst Armor Plate x1"}},
      {"Item-HandGrip", "Hand Grip", "Common",
       {{"stats.wasDelayAttack", 0.45, 0.40}, {"stats.delayAttack", 0.45, 0.40}, {"stats.handGrip", 1, 1}},
       {"attach Hand Grip"}, {}},
      {"Item-WootzSteel", "Wootz Steel", "Common", {{"stats.critChance", 0.15, 0.25}, {"stats.wootzSteel", 1, 1}},
       {"attach Wootz Steel"}, {}},
      // Heals by the health part's maximum (100), capped at the new maximum.
      {"Item-CamelsMeat", "Camels Meat", "Common", {{"stats.maxHealth", 110, 120}, {"health.currentHealth", 110, 120}},
       {"burst Camels Meat x3"}, {"burst Camels Meat x3"}},
      {"Item-SlimePotion", "Slime Potion", "Common",
       {{"stats.slimePotion", 1, 1}, {"stats.slowDur", 5, 5}, {"stats.slowAmount", 1.95, 1.90}}, {}, {}},
      {"Item-RedGinseng", "Red Ginseng", "Common", {{"stats.healthRegen", 5, 7}, {"stats.redGinseng", 1, 1}}, {}, {}},
      {"Item-GoldSack", "Gold Sack", "Common", {{"stats.goldAmount", 5, 10}, {"stats.goldSack", 1, 1}}, {}, {}},
      // 10 + 15 / 10 per pickup.
      {"Item-PoisonNeedle", "Poison Needle", "Common",
       {{"stats.poisonChance", 0.08, 0.16}, {"stats.poisonDamage", 11, 22}}, {}, {}},
      {"Item-RazorBlade", "Razor Blade", "Common", {{"stats.bleedChance", 0.08, 0.16}, {"stats.bleedDamage", 4, 8}},
       {}, {}},
      {"Item-IronGloves", "Iron Gloves", "Common", {{"stats.knockbackForce", 70, 90}}, {}, {}},
      {"Item-LightArmor", "Light Armor", "Common",
       {{"stats.moveSpeedIncrements", 2, 4}, {"stats.lightArmor", 1, 1}}, {}, {}},
      {"Item-HerbalBandages", "Herbal Bandages", "Common",
       {{"health.initDelayRegen", 4.5, 4.0}, {"stats.herbalBandages", 1, 1}}, {}, {}},
      {"Item-BloodyVeil", "Bloody Veil", "Common", {{"stats.healingAmount", 5, 8}, {"stats.bloodyVeil", 1, 1}}, {},
       {}},
      {"Item-IronIngot", "Iron Ingot", "Common", {{"stats.shieldingAmount", 3, 5}, {"stats.ironIngot", 1, 1}}, {},
       {}},
      {"Item-Leechers", "Leechers", "Common", {{"stats.leechersHealingAmount", 1, 2}, {"stats.leechers", 1, 1}}, {},
       {}},
      {"Item-MetalHammer", "Metal Hammer", "Common",
       {{"stats.metalHammerShieldingAmount", 1, 2}, {"stats.metalHammer", 1, 1}}, {}, {}},
      {"Item-Boomerang", "Boomerang", "Common",
       {{"stats.boomerangChance", 0.03, 0.065}, {"stats.damageBoomerang", 15, 28},
        {"stats.totalDamageBoomerang", 15, 28}, {"stats.boomerang", 1, 1}},
       {}, {}},
      {"Item-BarbedWire", "Barbed Wire", "Common",
       {{"stats.barbedWirePercentageDamage", 50, 80}, {"stats.barberWire", 1, 1}}, {}, {}},
      {"Item-Chainmail", "Chainmail", "Common", {{"stats.chainmailChance", 8, 16}, {"stats.chainmail", 1, 1}}, {},
       {}},
      {"Item-HoneyPotion", "Honey Potion", "Common", {{"stats.honeyPotionHeals", 5, 10}, {"stats.honeyPotion", 1, 1}},
       {}, {}},
      {"Item-OldHourglass", "Old Hourglass", "Common",
       {{"stats.oldHourglassCounter", 1, 2}, {"stats.oldHourglass", 1, 1}, {"merchant.cooldownTimer", 24, 19.2}},
       {"attach Old Hourglass", "move Old Hourglass -0.100 +0.000"}, {}},
      {"Item-GoldHourglass", "Gold Hourglass", "Common",
       {{"stats.goldHourglassPercentage", 10, 20}, {"stats.M1Delay", 9, 7.2}, {"stats.goldHourglass", 1, 1}},
       {"attach Gold Hourglass"}, {}},

      // ---- Uncommon ----
      {"Item-BerserkerMask", "Berserker Mask", "Uncommon",
       {{"stats.berserkAmount", 0.15, 0.20}, {"stats.berserkerMask", 1, 1}}, {"attach Berserker Mask"}, {}},
      // The character's current speed only; the holder's stays.
      {"Item-IcedCoffee", "Iced Coffee", "Uncommon", {{"movement.moveSpeed", 42, 44}}, {}, {}},
      {"Item-ShamanTalisman", "Shaman Talisman", "Uncommon",
       {{"stats.shamanTalismanPercentage", 18, 27}, {"stats.shamanTalisman", 1, 1}}, {}, {}},
      {"Item-FrozenSigil", "Frozen Sigil", "Uncommon",
       {{"stats.durFreeze", 2, 2}, {"stats.freezeChance", 0.10, 0.15}, {"stats.frozenSigil", 1, 1}},
       {"attach Frozen Sigil"}, {}},
      {"Item-MedievalScythe", "Medieval Scythe", "Uncommon",
       {{"stats.medievalScytheHealsAmount", 10, 20}, {"stats.medievalScythe", 1, 1}}, {}, {}},
      {"Item-FabricShoes", "Fabric Shoes", "Uncommon", {{"stats.jumpQuota", 2, 3}, {"movement.jumpQuota", 2, 3}}, {},
       {}},
      {"Item-KneeProtector", "Knee Protector", "Uncommon",
       {{"stats.slideQuota", 2, 3}, {"movement.slideQuota", 2, 3}}, {}, {}},
      // The boost duration is set to the 3 s it already starts with.
      {"Item-AnkleWeight", "Ankle Weight", "Uncommon", {{"stats.damageBoostAW", 10, 15}, {"stats.ankleWeight", 1, 1}},
       {}, {}},
      {"Item-StoneCannon", "Stone Cannon", "Uncommon",
       {{"stats.stoneCannonChance", 0.05, 0.068}, {"stats.stoneCannonDamage", 40, 55},
        {"stats.totalStoneCannonDamage", 40, 55}, {"stats.stoneCannon", 1, 1}},
       {}, {}},
      {"Item-DemonicBook", "Demonic Book", "Uncommon",
       {{"stats.demonicChance", 0.07, 0.10}, {"stats.demonicDamage", 32, 49}, {"stats.totalDemonicDamage", 32, 49},
        {"stats.poisonDamage", 5, 10}, {"stats.demonicBook", 1, 1}},
       {}, {}},
      {"Item-Crossbow", "Crossbow", "Uncommon",
       {{"stats.crossbowChance", 0.04, 0.065}, {"stats.crossbowDamage", 23, 34}, {"stats.crossbow", 1, 1}}, {}, {}},
      {"Item-Shuriken", "Shuriken", "Uncommon",
       {{"stats.shurikenChance", 0.04, 0.06}, {"stats.damageShuriken", 23, 40}, {"stats.totalDamageShuriken", 23, 40},
        {"stats.damageBleedShuriken", 8, 16}, {"stats.bleedDamage", 8, 24}, {"stats.shuriken", 1, 1}},
       {}, {}},
      {"Item-Dynamite", "Dynamite", "Uncommon",
       {{"stats.dynamiteDamagePercentage", 50, 100}, {"stats.dynamite", 1, 1}}, {}, {}},
      {"Item-Anvil", "Anvil", "Uncommon", {{"stats.anvilHeals", 5, 10}, {"stats.anvil", 1, 1}}, {}, {}},
      {"Item-DragonTail", "Dragon Tail", "Uncommon", {{"stats.dragonTail", 1, 1}}, {}, {}},
      {"Item-FrozenBow", "Frozen Bow", "Uncommon",
       {{"stats.frozenBowChance", 10, 20}, {"stats.frozenBowDamagePercentage", 120, 170}, {"stats.durFreeze", 2, 2},
        {"stats.frozenBow", 1, 1}},
       {}, {}},
      {"Item-CrystalHourglass", "Crystal Hourglass", "Uncommon",
       {{"stats.crystalHourglassPercentage", 10, 20}, {"stats.M2Delay", 10.8, 8.64}, {"stats.crystalHourglass", 1, 1}},
       {"attach Crystal Hourglass", "move Crystal Hourglass -0.200 -0.050"}, {}},

      // ---- Rare ----
      {"Item-WeepingFig", "Weeping Fig", "Rare",
       {{"stats.weepingChanceSpawn", 5, 8}, {"stats.weepingFigHealsPerSecond", 2, 3}, {"stats.weepingFig", 1, 1}},
       {}, {}},
      {"Item-Furnace", "Furnace", "Rare",
       {{"stats.furnaceChanceSpawn", 5, 8}, {"stats.furnaceShieldPerSecond", 2, 3}, {"stats.furnace", 1, 1}}, {},
       {}},
      // 40% of the attack's 15.
      {"Item-CurseOfThorns", "Curse Of Thorns", "Rare",
       {{"stats.curseOfThornsAmount", 3, 6}, {"stats.cursedOfThornsDamage", 6, 6}, {"stats.curseOfThorns", 1, 1}},
       {"attach Curse Of Thorns"}, {}},
      // The attack's range only; the holder's stays 10-15.
      {"Item-BladeWave", "Blade Wave", "Rare",
       {{"attack.minRangeDamage", 18, 26}, {"attack.maxRangeDamage", 23, 31}, {"attack.attackRange", 1.2, 1.4},
        {"attackPosition.x", 2.6, 2.7}, {"stats.bladeWave", 1, 1}},
       {"attach Blade Wave"}, {}},
      // Attached at the feet (0.5 below the player), then moved.
      {"Item-LegShackle", "Leg Shackle", "Rare",
       {{"stats.slidingAttack", 50, 70}, {"stats.knockbackForce", 60, 70}, {"stats.legShackle", 1, 1}},
       {"attach Leg Shackle", "move Leg Shackle -0.138 -0.658"}, {}},
      {"Item-SoulStealerStaff", "Soul Stealer Staff", "Rare",
       {{"stats.damageSoulSteal", 7, 14}, {"stats.healSoulSteal", 2, 4}, {"stats.soulStealerStaff", 1, 1}},
       {"attach Soul Stealer Staff"}, {}},
      {"Item-Ambrosia", "Ambrosia", "Rare",
       {{"stats.ambrosiaChance", 0.2, 0.3}, {"stats.ambrosiaDuration", 2, 3}, {"stats.ambrosia", 1, 1}}, {}, {}},
      {"Item-Mjolnir", "Mjolnir", "Rare",
       {{"stats.mjolnirChance", 0.2, 0.2}, {"stats.mjolnirDamagePercentage", 200, 300}, {"stats.mjolnir", 1, 1}},
       {"attach Mjolnir", "move Mjolnir +0.000 +0.000"}, {}},
      {"Item-CurseOfDynamite", "Curse Of Dynamite", "Rare",
       {{"stats.curseOfDynamiteDamagePercentage", 125, 180}, {"stats.curseOfDynamiteChance", 0.3, 0.6},
        {"stats.curseOfDynamite", 1, 1}},
       {"attach Curse Of Dynamite", "move Curse Of Dynamite -0.100 +0.050"}, {}},
      {"Item-CurseOfBoreas", "Curse Of Boreas", "Rare",
       {{"stats.curseOfBoreasDamagePercentage", 110, 160}, {"stats.curseOfBoreasChance", 0.25, 0.5},
        {"stats.durFreeze", 2, 2}, {"stats.curseOfBoreas", 1, 1}},
       {"attach Curse Of Boreas", "move Curse Of Boreas +0.150 +0.000"}, {}},
      {"Item-FrozenSpear", "Frozen Spear", "Rare",
       {{"stats.frozenSpearDamagePercentage", 110, 160}, {"stats.frozenSpearChance", 0.15, 0.3},
        {"stats.durFreeze", 2, 2}, {"stats.frozenSpear", 1, 1}},
       {"attach Frozen Spear", "move Frozen Spear +0.000 +0.000"}, {}},
  };
  // clang-format on
  return rows;
}

// The fields that differ from `before`, with their new values.
std::map<std::string, double> Differences(const std::map<std::string, double>& before,
                                          const std::map<std::string, double>& after) {
  // Filled from the later snapshot, so a field found only in `before` would go unreported. Both
  // snapshots in a test read the same parts, which keeps their keys alike.
  std::map<std::string, double> changed;
  for (const auto& [field, value] : after) {
    auto it = before.find(field);
    // The end test must come first, since the right side dereferences the iterator. The absolute
    // difference catches values that fall, such as an attack delay going from 0.5 to 0.45, and the
    // threshold lies far below the smallest step between two pickups in the table, 0.018 for
    // stats.stoneCannonChance.
    if (it == before.end() || std::fabs(it->second - value) > 1e-5) changed[field] = value;
  }
  return changed;
}

// Checks both directions: each expected field has to have changed to its value, and no other field
// may have changed. The failures are non-fatal, so one run shows all the wrong fields of a pickup,
// and `what` tells the first pickup from the second.
void ExpectChanges(const std::map<std::string, double>& changed, const std::vector<Change>& expected, bool later,
                   const std::string& what) {
  std::map<std::string, double> want;
  // Picks the column for this pickup. For Hand Grip, stats.delayAttack becomes 0.45 when `later`
  // is false and 0.40 when it is true. Keying by field means a field listed twice in a row would
  // keep its last entry.
  for (const Change& c : expected) want[c.field] = later ? c.later : c.first;
  for (const auto& [field, value] : want) {
    auto it = changed.find(field);
    // A field that kept its starting value is absent from `changed`, so it is reported here and
    // skipped before the iterator is dereferenced below.
    if (it == changed.end()) {
      ADD_FAILURE() << what << ": " << field << " did not change (expected " << value << ")";
      continue;
    }
    // The expected values are decimal doubles while stats such as the attack delay are set from
    // floats, where 0.45 isn't exact, so the comparison needs a tolerance.
    EXPECT_NEAR(it->second, value, 1e-4) << what << ": " << field;
  }
  // The reverse pass finds side effects. If Iced Coffee also raised the holder's speed,
  // stats.moveSpeed would show up here, because its row lists only movement.moveSpeed.
  for (const auto& [field, value] : changed)
    if (!want.count(field)) ADD_FAILURE() << what << ": " << field << " changed unexpectedly to " << value;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class ItemCatalogueTest : public ItemFixture {};

TEST_F(ItemCatalogueTest, TheTableCoversTheWholeCatalogueInOrder) {
  auto catalogue = game::ItemCatalogue();
  // Fatal on purpose: the loop below indexes both lists with one counter, and a shorter table
  // would be read past its end.
  ASSERT_EQ(catalogue.size(), Rows().size());
  std::map<std::string, int> byRarity;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    EXPECT_EQ(catalogue[i].objectName, Rows()[i].objectName);
    // Counts the catalogue's own rarity, not the word in the row. The row's word is checked by the
    // pickup test through the stored counters.
    ++byRarity[std::string(game::RarityWord(catalogue[i].rarity))];
  }
  // The three counts add up to the 52 rows of the table. A new item needs a row at its catalogue
  // position and one of these numbers raised.
  EXPECT_EQ(byRarity["Common"], 24);
  EXPECT_EQ(byRarity["Uncommon"], 17);
  EXPECT_EQ(byRarity["Rare"], 11);
}

// Runs each row in a scene of its own, so no stat, flag or stored count carries over from the item
// before.
TEST_F(ItemCatalogueTest, EachItemPickedUpTwiceOnAFreshDevice) {
  for (const ItemRow& row : Rows()) {
    SCOPED_TRACE(row.objectName);
    // The store is emptied before the scene is built because the holder derives its stats from
    // preferences on activation. Records left by the previous row could otherwise shift the
    // starting numbers.
    store.DeleteAll();
    // From here until BuildScene returns, the fixture's pointers still refer to the previous row's
    // objects and must not be used.
    world.Clear();
    BuildScene();
    // Taken once and used for both comparisons, which is why the second column holds totals: Lamb
    // Kebab is checked as 125 and then 150 against the same 100.
    const auto before = Snapshot();
    // Without further arguments the item is flagged rare whatever its row says. The counter checks
    // below still expect the row's rarity, so the count can't be taken from these flags.
    eng::Object* item = MakeItem(row.objectName);

    Touch(*item);
    ExpectChanges(Differences(before, Snapshot()), row.changes, false, "first pickup");
    // The effects part is new in this scene, so index 0 covers everything requested up to the end
    // of the first pickup.
    EXPECT_EQ(EffectRequestsSince(0), row.effectsFirst);
    // Recorded under the display name; the first pickup ever counts its rarity once.
    EXPECT_EQ(store.GetString(row.key), row.objectName);
    EXPECT_EQ(store.GetInt(row.rarity), 1);

    // Must be read before the second touch; it marks where the first pickup's requests end, so the
    // later check sees just the new ones.
    const size_t requestsSoFar = effects->recentRequests.size();
    // Touches the same object again without running a frame in between, so the item has to remain
    // usable after its first pickup.
    Touch(*item);
    ExpectChanges(Differences(before, Snapshot()), row.changes, true, "second pickup");
    EXPECT_EQ(EffectRequestsSince(requestsSoFar), row.effectsLater);
    // Only Gold Sack counts again, while fewer than 19 commons are counted.
    const int expectedCount = std::string(row.key) == "Gold Sack" ? 2 : 1;
    // The other items stay at 1 here: the second pickup of an item already on record doesn't raise
    // its counter.
    EXPECT_EQ(store.GetInt(row.rarity), expectedCount);
    for (const char* other : {"Common", "Uncommon", "Rare"}) {
      // Converts to std::string to compare the text; comparing the two char pointers would compare
      // addresses.
      if (std::string(other) == row.rarity) continue;
      // A pickup may touch one counter only. For a Common item both Uncommon and Rare must still
      // read 0 after two touches.
      EXPECT_EQ(store.GetInt(other), 0) << other;
    }
  }
}

}  // namespace

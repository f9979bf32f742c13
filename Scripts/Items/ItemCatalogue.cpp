/*
 * Holds the table of items and what picking each one up does to the character's numbers. A row
 * joins an item's names and rarity to a member of the stats holder (or none), an effect, a visual
 * and a record rule. The effects write to the holder, and some reach through its handles to the
 * attack, health or movement part, which they test for null first. FindCatalogueItem gives a
 * single row by object name and ItemCatalogue the whole table.
 */
#include "Scripts/Items/ItemCatalogue.hpp"

#include <algorithm>
#include <array>

#include "Engine/Util/IntMath.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {
namespace {

using S = PlayerStatsCalculator;
using Kind = ItemVisual::Kind;

// Short names that keep the rows below readable; they add no values of their own.
constexpr ItemRarity kCommon = ItemRarity::Common;
constexpr ItemRarity kUncommon = ItemRarity::Uncommon;
constexpr ItemRarity kRare = ItemRarity::Rare;
constexpr ItemRecordRule kDiscovery = ItemRecordRule::Discovery;

constexpr ItemVisual kNoVisual{};
constexpr ItemVisual kAttached{Kind::Attached};
// Offsets are in x and y; the visual's amount keeps its default.
constexpr ItemVisual AttachedAt(float dx, float dy) { return {Kind::AttachedAt, {dx, dy}}; }
// The empty braces fill the offset's place, so that the number lands in the amount.
constexpr ItemVisual Burst(int amount) { return {Kind::Burst, {}, amount}; }

// Picks a first-pickup value or a later one. Rows use it in two ways: after += both values are
// steps, while after = the later value is the running total plus a step, and the first pickup
// replaces whatever was held. Both arguments are evaluated before the call, so they must have no
// side effects.
template <typename T>
T FirstOrLater(bool firstPickup, T first, T later) {
  return firstPickup ? first : later;
}

// The attack's current top damage; the damage-over-time items scale with it.
std::int32_t AttackMaxDamage(const S& s) { return s.playerAttack ? s.playerAttack->maxRangeDamage : 0; }

// A cooldown shortened by a running percentage of the cooldown left.
float ShortenedBy(float cooldown, float percentage) { return cooldown * (1 - percentage / 100); }

// The size is part of the type: a new row needs the 52 raised, and a number too high would pad the
// table with blank rows. The lambdas capture nothing, so whatever a pickup changes lives in the
// holder or the parts it points to, and the table itself stays constant.
const std::array<ItemCatalogueEntry, 52> kCatalogue = {{
    // ---- Common ----
    {"Item-Whetstone", "Whetstone", kCommon, &S::whetStone,
     [](S& s, bool) {
       // Both ends rise by the same 8, which keeps the width of the range. The push comes last so
       // that it runs with both new numbers in place.
       s.minDamage += 8;
       s.maxDamage += 8;
       s.PushDamageRange();
     },
     kAttached, kDiscovery},
    {"Item-LambKebab", "Lamb Kebab", kCommon, nullptr, [](S& s, bool) { s.maxHealth += 25; }, Burst(3), kDiscovery},
    {"Item-ArmorPlate", "Armor Plate", kCommon, &S::armorPlate, [](S& s, bool) { s.maxShield += 25; },
     {Kind::BurstAfterRecord, {}, 1}, kDiscovery},
    {"Item-HandGrip", "Hand Grip", kCommon, &S::handGrip,
     [](S& s, bool) {
       // The two delays are lowered separately, each with its own floor of 0.1: 0.3 goes to 0.25,
       // while 0.12 stops at 0.1 and not at 0.07.
       s.wasDelayAttack = std::max(s.wasDelayAttack - 0.05f, 0.1f);
       s.delayAttack = std::max(s.delayAttack - 0.05f, 0.1f);
     },
     kAttached, kDiscovery},
    {"Item-WootzSteel", "Wootz Steel", kCommon, &S::wootzSteel,
     [](S& s, bool) { s.critChance = std::min(s.critChance + 0.1f, 1.0f); }, kAttached, kDiscovery},
    {"Item-CamelsMeat", "Camels Meat", kCommon, nullptr,
     [](S& s, bool) {
       s.maxHealth += 10;
       // A full heal by the maximum the health part holds now, capped at the new maximum.
       if (PlayerHealth* health = s.healthbarPlayer.Get()) health->Healing(static_cast<float>(health->maxHealth));
     },
     Burst(3), kDiscovery},
    {"Item-SlimePotion", "Slime Potion", kCommon, &S::slimePotion,
     [](S& s, bool) {
       s.slimePotion = true;
       // The duration is set, so it stays 5 however many are taken; the amount changes by another
       // 0.05 with each pickup.
       s.slowDur = 5;
       s.slowAmount -= 0.05f;
     },
     kNoVisual, kDiscovery},
    {"Item-RedGinseng", "Red Ginseng", kCommon, &S::redGinseng, [](S& s, bool) { s.healthRegen += 2; }, kNoVisual,
     kDiscovery},
    {"Item-GoldSack", "Gold Sack", kCommon, &S::goldSack, [](S& s, bool) { s.goldAmount += 5; }, kNoVisual,
     ItemRecordRule::GoldSack},
    {"Item-PoisonNeedle", "Poison Needle", kCommon, nullptr,
     [](S& s, bool) {
       s.poisonChance += 0.08f;
       // The attack's share is fixed at the moment of pickup and divided in integers: with a top
       // damage of 57 this adds 10 + 5 = 15. Later growth of the attack does not change what was
       // added, and without an attack the step is 10.
       s.poisonDamage += 10 + AttackMaxDamage(s) / 10;
     },
     kNoVisual, kDiscovery},
    {"Item-RazorBlade", "Razor Blade", kCommon, nullptr,
     [](S& s, bool) {
       s.bleedChance += 0.08f;
       // Same scheme as the poison with a smaller base: a top damage of 57 adds 3 + 5 = 8.
       s.bleedDamage += 3 + AttackMaxDamage(s) / 10;
     },
     kNoVisual, kDiscovery},
    {"Item-IronGloves", "Iron Gloves", kCommon, nullptr, [](S& s, bool) { s.knockbackForce += 20; }, kNoVisual,
     kDiscovery},
    {"Item-LightArmor", "Light Armor", kCommon, &S::lightArmor, [](S& s, bool) { s.moveSpeedIncrements += 2; },
     kNoVisual, kDiscovery},
    {"Item-HerbalBandages", "Herbal Bandages", kCommon, &S::herbalBandages,
     [](S& s, bool) {
       // Changes the health part directly and keeps no copy in the holder, so without that part
       // the pickup has no effect on the delay. From 1.2 it goes to 0.7, then to the floor of 0.5.
       if (PlayerHealth* health = s.healthbarPlayer.Get())
         health->initDelayRegen = std::max(health->initDelayRegen - 0.5f, 0.5f);
     },
     kNoVisual, kDiscovery},
    {"Item-BloodyVeil", "Bloody Veil", kCommon, &S::bloodyVeil,
     [](S& s, bool first) { s.healingAmount += FirstOrLater(first, 5, 3); }, kNoVisual, kDiscovery},
    {"Item-IronIngot", "Iron Ingot", kCommon, &S::ironIngot,
     [](S& s, bool first) { s.shieldingAmount += FirstOrLater(first, 3, 2); }, kNoVisual, kDiscovery},
    {"Item-Leechers", "Leechers", kCommon, &S::leechers, [](S& s, bool) { s.leechersHealingAmount += 1; }, kNoVisual,
     kDiscovery},
    {"Item-MetalHammer", "Metal Hammer", kCommon, &S::metalHammer,
     [](S& s, bool) { s.metalHammerShieldingAmount += 1; }, kNoVisual, kDiscovery},
    {"Item-Boomerang", "Boomerang", kCommon, &S::boomerang,
     [](S& s, bool first) {
       // From zero the chance runs 0.03, 0.065, 0.1 and the damage 15, 28, 41.
       s.boomerangChance += FirstOrLater(first, 0.03f, 0.035f);
       s.damageBoomerang += FirstOrLater(first, 15, 13);
       // Copied after the base has grown; the assignment replaces anything else the total held.
       s.totalDamageBoomerang = s.damageBoomerang;
     },
     kNoVisual, kDiscovery},
    {"Item-BarbedWire", "Barbed Wire", kCommon, &S::barberWire,
     [](S& s, bool first) {
       // Assigned, not added: 50, then 80, then 110.
       s.barbedWirePercentageDamage = FirstOrLater(first, 50.0f, s.barbedWirePercentageDamage + 30);
     },
     kNoVisual, kDiscovery},
    {"Item-Chainmail", "Chainmail", kCommon, &S::chainmail, [](S& s, bool) { s.chainmailChance += 8; }, kNoVisual,
     kDiscovery},
    {"Item-HoneyPotion", "Honey Potion", kCommon, &S::honeyPotion, [](S& s, bool) { s.honeyPotionHeals += 5; },
     kNoVisual, kDiscovery},
    {"Item-OldHourglass", "Old Hourglass", kCommon, &S::oldHourglass,
     [](S& s, bool) {
       // Counted first, so that the cooldown call runs with this hourglass included.
       s.oldHourglassCounter += 1;
       s.ShortenMerchantCooldowns();
     },
     AttachedAt(-0.1f, 0), kDiscovery},
    {"Item-GoldHourglass", "Gold Hourglass", kCommon, &S::goldHourglass,
     [](S& s, bool) {
       // The percentage grows first and is then taken off the delay already shortened, so pickups
       // compound. From a delay of 1 and a percentage of 0: 10 % off gives 0.9, then 20 % off that
       // gives 0.72.
       s.goldHourglassPercentage += 10;
       s.M1Delay = ShortenedBy(s.M1Delay, s.goldHourglassPercentage);
     },
     kAttached, kDiscovery},

    // ---- Uncommon ----
    {"Item-BerserkerMask", "Berserker Mask", kUncommon, &S::berserkerMask,
     [](S& s, bool first) { s.berserkAmount = FirstOrLater(first, 0.15f, s.berserkAmount + 0.05f); }, kAttached,
     kDiscovery},
    {"Item-IcedCoffee", "Iced Coffee", kUncommon, nullptr,
     [](S& s, bool) {
       // The character's current speed, not the holder's: restoring the speed drops it.
       if (PlayerMovement* movement = s.playerMovement.Get()) movement->moveSpeed += 2;
     },
     kNoVisual, kDiscovery},
    {"Item-ShamanTalisman", "Shaman Talisman", kUncommon, &S::shamanTalisman,
     [](S& s, bool first) { s.shamanTalismanPercentage += FirstOrLater(first, 18, 9); }, kNoVisual, kDiscovery},
    {"Item-FrozenSigil", "Frozen Sigil", kUncommon, &S::frozenSigil,
     [](S& s, bool) {
       s.durFreeze = 2;
       // The step depends on the chance held, not on whether this is the first pickup: from 0 it
       // goes to 0.1, then 0.15, then 0.2.
       s.freezeChance += s.freezeChance < 0.1f ? 0.1f : 0.05f;
     },
     kAttached, kDiscovery},
    {"Item-MedievalScythe", "Medieval Scythe", kUncommon, &S::medievalScythe,
     [](S& s, bool) { s.medievalScytheHealsAmount += 10; }, kNoVisual, kDiscovery},
    {"Item-FabricShoes", "Fabric Shoes", kUncommon, nullptr,
     [](S& s, bool) {
       // The holder's quota is raised first and then copied over the movement part's, so the two
       // agree after the pickup.
       s.jumpQuota += s.jumpIncrements;
       if (PlayerMovement* movement = s.playerMovement.Get()) movement->jumpQuota = s.jumpQuota;
     },
     kNoVisual, kDiscovery},
    {"Item-KneeProtector", "Knee Protector", kUncommon, nullptr,
     [](S& s, bool) {
       s.slideQuota += 1;
       if (PlayerMovement* movement = s.playerMovement.Get()) movement->slideQuota += s.slideIncrements;
     },
     kNoVisual, kDiscovery},
    {"Item-AnkleWeight", "Ankle Weight", kUncommon, &S::ankleWeight,
     [](S& s, bool) {
       // More weights raise the boost by 5 each but leave its duration at 3.
       s.damageBoostDurAW = 3;
       s.damageBoostAW += 5;
     },
     kNoVisual, kDiscovery},
    {"Item-StoneCannon", "Stone Cannon", kUncommon, &S::stoneCannon,
     [](S& s, bool first) {
       // From zero the chance runs 0.05, 0.068, 0.086 and the damage 40, 55, 70.
       s.stoneCannonChance += FirstOrLater(first, 0.05f, 0.018f);
       s.stoneCannonDamage += FirstOrLater(first, 40, 15);
       s.totalStoneCannonDamage = s.stoneCannonDamage;
     },
     kNoVisual, kDiscovery},
    {"Item-DemonicBook", "Demonic Book", kUncommon, &S::demonicBook,
     [](S& s, bool first) {
       s.demonicChance += FirstOrLater(first, 0.07f, 0.03f);
       s.demonicDamage += FirstOrLater(first, 32, 17);
       s.totalDemonicDamage = s.demonicDamage;
       // Raises the same poison damage that the Poison Needle feeds, so the two items add up.
       s.poisonDamage += 5;
     },
     kNoVisual, kDiscovery},
    {"Item-Crossbow", "Crossbow", kUncommon, &S::crossbow,
     [](S& s, bool first) {
       s.crossbowChance += FirstOrLater(first, 0.04f, 0.025f);
       s.crossbowDamage += FirstOrLater(first, 23, 11);
     },
     kNoVisual, kDiscovery},
    {"Item-Shuriken", "Shuriken", kUncommon, &S::shuriken,
     [](S& s, bool first) {
       s.shurikenChance += FirstOrLater(first, 0.04f, 0.02f);
       s.damageShuriken += FirstOrLater(first, 23, 17);
       s.totalDamageShuriken = s.damageShuriken;
       // The order matters: the bleed bonus grows by 8 and is then added whole. Starting from 0,
       // three pickups add 8, 16 and 24 to bleedDamage, 48 together.
       s.damageBleedShuriken += 8;
       s.bleedDamage += s.damageBleedShuriken;
     },
     kNoVisual, kDiscovery},
    {"Item-Dynamite", "Dynamite", kUncommon, &S::dynamite,
     [](S& s, bool first) { s.dynamiteDamagePercentage = FirstOrLater(first, 50, s.dynamiteDamagePercentage + 50); },
     kNoVisual, kDiscovery},
    {"Item-Anvil", "Anvil", kUncommon, &S::anvil,
     [](S& s, bool first) { s.anvilHeals = FirstOrLater(first, 5, s.anvilHeals + 5); }, kNoVisual, kDiscovery},
    {"Item-DragonTail", "Dragon Tail", kUncommon, &S::dragonTail, [](S&, bool) {}, kNoVisual, kDiscovery},
    {"Item-FrozenBow", "Frozen Bow", kUncommon, &S::frozenBow,
     [](S& s, bool first) {
       s.frozenBowChance = FirstOrLater(first, 10.0f, s.frozenBowChance + 10);
       s.frozenBowDamagePercentage = FirstOrLater(first, 120, s.frozenBowDamagePercentage + 50);
       // The other freezing items write the same field with the same 2, so holding several does
       // not lengthen the freeze.
       s.durFreeze = 2;
     },
     kNoVisual, kDiscovery},
    {"Item-CrystalHourglass", "Crystal Hourglass", kUncommon, &S::crystalHourglass,
     [](S& s, bool first) {
       // Compounds on M2Delay as the Gold Hourglass does on M1Delay, except that the first pickup
       // sets the percentage to 10 whatever it was.
       s.crystalHourglassPercentage = FirstOrLater(first, 10.0f, s.crystalHourglassPercentage + 10);
       s.M2Delay = ShortenedBy(s.M2Delay, s.crystalHourglassPercentage);
     },
     AttachedAt(-0.2f, -0.05f), kDiscovery},

    // ---- Rare ----
    {"Item-WeepingFig", "Weeping Fig", kRare, &S::weepingFig,
     [](S& s, bool first) {
       // The chance runs 5, 8, 11 and the healing 2, 3, 4.
       s.weepingChanceSpawn = FirstOrLater(first, 5, s.weepingChanceSpawn + 3);
       s.weepingFigHealsPerSecond = FirstOrLater(first, 2, s.weepingFigHealsPerSecond + 1);
     },
     kNoVisual, kDiscovery},
    {"Item-Furnace", "Furnace", kRare, &S::furnace,
     [](S& s, bool first) {
       s.furnaceChanceSpawn = FirstOrLater(first, 5, s.furnaceChanceSpawn + 3);
       s.furnaceShieldPerSecond = FirstOrLater(first, 2, s.furnaceShieldPerSecond + 1);
     },
     kNoVisual, kDiscovery},
    {"Item-CurseOfThorns", "Curse Of Thorns", kRare, &S::curseOfThorns,
     [](S& s, bool) {
       s.curseOfThornsAmount += 3;
       // Worked out afresh at each pickup, not added up: a top damage of 95 gives 38. It is 0
       // without an attack and does not follow the attack's growth between pickups.
       s.cursedOfThornsDamage = eng::Percent(AttackMaxDamage(s), 40);
     },
     kAttached, kDiscovery},
    {"Item-BladeWave", "Blade Wave", kRare, &S::bladeWave,
     [](S& s, bool) {
       // The attack's own range grows; the holder's range (and so the next level-up) does not.
       if (PlayerAttack* attack = s.playerAttack.Get()) {
         // Without an attack part this pickup changes no numbers at all.
         attack->minRangeDamage += 8;
         attack->maxRangeDamage += 8;
         attack->IncrementingAttackRange();
       }
     },
     kAttached, kDiscovery},
    {"Item-LegShackle", "Leg Shackle", kRare, &S::legShackle,
     [](S& s, bool first) {
       s.slidingAttack += FirstOrLater(first, 50, 20);
       // Shares knockbackForce with the Iron Gloves and adds its 10 on every pickup, first or
       // later.
       s.knockbackForce += 10;
     },
     {Kind::AttachedAtLegs, {-0.138f, -0.158f}}, kDiscovery},
    {"Item-SoulStealerStaff", "Soul Stealer Staff", kRare, &S::soulStealerStaff,
     [](S& s, bool) {
       s.damageSoulSteal += 7;
       s.healSoulSteal += 2;
     },
     kAttached, kDiscovery},
    {"Item-Ambrosia", "Ambrosia", kRare, &S::ambrosia,
     [](S& s, bool first) {
       // The chance runs 0.2, 0.3, 0.4 and the duration 2, 3, 4.
       s.ambrosiaChance = FirstOrLater(first, 0.2f, s.ambrosiaChance + 0.1f);
       s.ambrosiaDuration = FirstOrLater(first, 2, s.ambrosiaDuration + 1);
     },
     kNoVisual, kDiscovery},
    {"Item-Mjolnir", "Mjolnir", kRare, &S::mjolnir,
     [](S& s, bool first) {
       // The chance is set once and stays at 0.2; later pickups raise only the damage, 200, 300,
       // 400.
       if (first) {
         s.mjolnirChance = 0.2f;
         s.mjolnirDamagePercentage = 200;
       } else {
         s.mjolnirDamagePercentage += 100;
       }
     },
     AttachedAt(0, 0), kDiscovery},
    {"Item-CurseOfDynamite", "Curse Of Dynamite", kRare, &S::curseOfDynamite,
     [](S& s, bool first) {
       // The damage runs 125, 180, 235, while the chance gains 0.3 on every pickup, the first
       // included.
       s.curseOfDynamiteDamagePercentage = FirstOrLater(first, 125, s.curseOfDynamiteDamagePercentage + 55);
       s.curseOfDynamiteChance += 0.3f;
     },
     AttachedAt(-0.1f, 0.05f), kDiscovery},
    {"Item-CurseOfBoreas", "Curse Of Boreas", kRare, &S::curseOfBoreas,
     [](S& s, bool first) {
       s.curseOfBoreasDamagePercentage = FirstOrLater(first, 110, s.curseOfBoreasDamagePercentage + 50);
       s.curseOfBoreasChance += 0.25f;
       s.durFreeze = 2;
     },
     AttachedAt(0.15f, 0), kDiscovery},
    {"Item-FrozenSpear", "Frozen Spear", kRare, &S::frozenSpear,
     [](S& s, bool first) {
       // Adds on the first pickup too, where Curse Of Boreas assigns; from zero both run 110, 160,
       // 210.
       s.frozenSpearDamagePercentage += FirstOrLater(first, 110, 50);
       s.frozenSpearChance += 0.15f;
       s.durFreeze = 2;
     },
     AttachedAt(0, 0), kDiscovery},
}};

}  // namespace

// Gives the same three words that an item definition carries in itemRarity. The views point at
// string literals, so they stay valid for the whole run.
std::string_view RarityWord(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Common:
      return "Common";
    case ItemRarity::Uncommon:
      return "Uncommon";
    case ItemRarity::Rare:
      return "Rare";
  }
  // Reached only by a value outside the three named ones, which then reads as Rare.
  return "Rare";
}

// A view of the table, not a copy; its rows keep the order written above.
std::span<const ItemCatalogueEntry> ItemCatalogue() { return kCatalogue; }

// Compares the whole object name exactly, so "Item-Anvil" finds a row and "Anvil" does not.
// Callers must be ready for null when nothing matches; a pointer to a row stays good as long as
// the table lives.
const ItemCatalogueEntry* FindCatalogueItem(std::string_view objectName) {
  for (const auto& item : kCatalogue)
    if (item.objectName == objectName) return &item;
  return nullptr;
}

}  // namespace game

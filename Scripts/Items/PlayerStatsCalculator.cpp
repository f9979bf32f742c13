/*
 * Holds the character's stats during a run and changes them as items are touched. DeriveStats
 * builds the starting values from the base asset and the saved upgrades. After that, a trigger
 * contact goes to HandleContact, which plays a cue, looks the object's name up in the item
 * catalogue and passes a match to ApplyItem. ApplyItem runs the entry's effect, shows its visual
 * and records the pickup in the preferences and the achievements. An entry may point to a flag
 * member of this class, and that flag decides whether a pickup counts as the first.
 */
#include "Scripts/Items/PlayerStatsCalculator.hpp"

#include <cstddef>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Crystal/CrystalSplatter.hpp"
#include "Scripts/Difficulty.hpp"
#include "Scripts/GameManager.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsMerchant.hpp"
#include "Scripts/MainMenu/AchievementsManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Player/PlayerAttack.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerItemsParticlesEffects.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/SceneNames.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr std::string_view kCrystalPieces = "Crystal-Pieces";
constexpr std::string_view kCueCommon = "SFX-CollideCommon";
constexpr std::string_view kCueUncommon = "SFX-CollideUncommon";
constexpr std::string_view kCueRare = "SFX-CollideRare";
// While fewer common discoveries than this are counted, every Gold Sack counts as one.
constexpr int kGoldSackCommonCountLimit = 19;
// Old Hourglass looks at no more merchant slots than the stage has.
constexpr std::size_t kMerchantSlots = 5;

// The village resource bundles are items too, but the village collects them.
bool IsVillageResource(std::string_view name) {
  // Whole names are compared, so a copy called "Food-Resource 2" would not be recognised as a
  // village bundle.
  return name == "Food-Resource" || name == "Wood-Resource" || name == "Stone-Resource";
}

// A name that is neither common nor uncommon gets the rare cue, the same fallback HandleContact
// uses for items.
std::string_view CueForSparkles(std::string_view name) {
  if (name == "ItemsSparklesSplatter-Common") return kCueCommon;
  if (name == "ItemsSparklesSplatter-Uncommon") return kCueUncommon;
  return kCueRare;
}

// No chosen difficulty gives 0, which CollectCrystalPieces takes as nothing to pay. The return
// after the switch covers a value outside the three cases.
std::int32_t CrystalsForDifficulty(std::optional<Difficulty> difficulty) {
  if (!difficulty) return 0;
  switch (*difficulty) {
    case Difficulty::Normal:
      return 1;
    case Difficulty::Hard:
      return 2;
    case Difficulty::Insane:
      return 5;
  }
  return 0;
}

}  // namespace

void PlayerStatsCalculator::Awake() {
  // The attack object (the character) survives scene loads for the whole run.
  if (PlayerAttack* attack = playerAttack.Get()) world().DontDestroyOnLoad(attack->object().root());
  DeriveStats();
}

// Computes everything afresh from the base and the preferences, so calling it again during a run
// would discard what items and level-ups had added to these fields.
void PlayerStatsCalculator::DeriveStats() {
  // Without a stats asset, the container's own default values serve as the base.
  const BaseStatContainer base = baseStats ? *baseStats : BaseStatContainer{};
  const eng::PreferenceStore& prefs = eng::Prefs();
  // Health and shield upgrades are saved as percentages of the base: a base of 100 with 20 saved
  // gives 120.
  maxHealth = eng::AddWrap(base.maxHealth, eng::Percent(base.maxHealth, prefs.GetInt(prefkeys::kMaxHP)));
  maxShield = eng::AddWrap(base.maxShield, eng::Percent(base.maxShield, prefs.GetInt(prefkeys::kMaxShield)));
  // The attack upgrade is a flat amount added to both ends, so the width of the range stays the
  // same: 10 to 15 with 3 saved becomes 13 to 18.
  const std::int32_t attackBonus = prefs.GetInt(prefkeys::kAttack);
  minDamage = eng::AddWrap(base.minDamage, attackBonus);
  maxDamage = eng::AddWrap(base.maxDamage, attackBonus);
  // The upgrade scales the base chance instead of adding points: a base of 10 with 50 saved gives
  // 15, not 60.
  critChance = base.critChance + base.critChance * static_cast<float>(prefs.GetInt(prefkeys::kCritChance)) / 100;
  // Attack speed shortens the delay, hence the minus: 0.5 with 20 saved gives 0.4.
  delayAttack = base.delayAttack - base.delayAttack * static_cast<float>(prefs.GetInt(prefkeys::kAttackSpeed)) / 100;
  // One jump and one slide are built in and the preferences hold the extra ones, so a saved 1
  // gives a quota of 2.
  jumpQuota = eng::AddWrap(1, prefs.GetInt(prefkeys::kJump));
  slideQuota = eng::AddWrap(1, prefs.GetInt(prefkeys::kSlide));
  moveSpeed = base.moveSpeed;
  healthRegen = base.healthRegen;
  knockbackForce = base.knockbackForce;
  M1Delay = base.M1Delay;
  M2Delay = base.M2Delay;
  // Has to come after delayAttack is computed; placed higher up, it would copy the value from
  // before this call.
  wasDelayAttack = delayAttack;
}

void PlayerStatsCalculator::OnTriggerEnter2D(eng::Collider2D& other) { HandleContact(other.object()); }

// The steps are not exclusive: an object can play a cue for its tag and then still be matched by
// name further down.
void PlayerStatsCalculator::HandleContact(eng::Object& other) {
  if (other.CompareTag(tags::kItems)) {
    // Leaves before the name matching too, so a tagged bundle neither sounds nor takes effect
    // here.
    if (IsVillageResource(other.name())) return;
    // Common is tested first and wins if both flags are set. An object without an Items component
    // still sounds, with the rare cue.
    const Items* item = other.GetComponent<Items>();
    if (item && item->common)
      PlayPickupCue(kCueCommon);
    else if (item && item->uncommon)
      PlayPickupCue(kCueUncommon);
    else
      PlayPickupCue(kCueRare);
  }
  if (other.CompareTag(tags::kItemsSparklesSplatter)) PlayPickupCue(CueForSparkles(other.name()));

  // Matched by name alone: whatever the tag, an object named like an item is that item.
  if (const ItemCatalogueEntry* item = FindCatalogueItem(other.name()))
    ApplyItem(*item);
  else if (other.name() == kCrystalPieces && !other.GetComponent<CrystalSplatter>())
    CollectCrystalPieces();  // a shard pays as it pops on the player, once
}

void PlayerStatsCalculator::ApplyItem(const ItemCatalogueEntry& item) {
  // Has to be read before the flag is set below. An entry without a flag counts as a first pickup
  // every time.
  const bool firstPickup = !item.flag || !(this->*item.flag);
  // The flag is raised only after the effect has run, so an effect that looks at its own flag
  // finds the state from before this pickup.
  item.apply(*this, firstPickup);
  if (item.flag) this->*item.flag = true;
  // The two tests on the kind are opposites, so the visual is handled once: before the record for
  // other kinds, after it for BurstAfterRecord.
  if (item.visual.kind != ItemVisual::Kind::BurstAfterRecord) ShowItemVisual(item, firstPickup);
  RecordPickup(item);
  if (item.visual.kind == ItemVisual::Kind::BurstAfterRecord) ShowItemVisual(item, firstPickup);
}

void PlayerStatsCalculator::ShowItemVisual(const ItemCatalogueEntry& item, bool firstPickup) {
  PlayerItemsParticlesEffects* effects = playerItemsParticlesEffects.Get();
  if (!effects) return;
  const std::string name(item.key);
  eng::Transform& body = transform();
  const ItemVisual& visual = item.visual;
  switch (visual.kind) {
    case ItemVisual::Kind::None:
      return;
    case ItemVisual::Kind::Burst:
    case ItemVisual::Kind::BurstAfterRecord:
      // Bursts ignore firstPickup and so appear on repeated pickups too, with the amount taken
      // from the catalogue entry.
      effects->SpawnItemsParticles(name, false, body, visual.amount);
      return;
    case ItemVisual::Kind::Attached:
      // Attached visuals are made on the first pickup only, so repeats do not add more copies. An
      // entry without a flag would get a new one each time, since its firstPickup is true on every
      // pickup.
      if (firstPickup) effects->SpawnItemsParticles(name, true, body, 1);
      return;
    case ItemVisual::Kind::AttachedAt:
      if (firstPickup) {
        const eng::Vec3 at = body.position();
        effects->SpawnItemsParticles(name, true, body, 1);
        // Comes after the spawn because SlotOf looks up by name the effect that was just made. The
        // offset is added to the character's position and z is set to 0: a body at (4, 2) with an
        // offset of (0, 1) gives (4, 3, 0).
        effects->SetupSpawnedItemsParticlesPosition({at.x + visual.offset.x, at.y + visual.offset.y, 0}, name,
                                                    effects->SlotOf(name));
      }
      return;
    case ItemVisual::Kind::AttachedAtLegs:
      // Without a legs object nothing is shown; there is no fallback to the body's position.
      if (firstPickup && legsPosition) {
        eng::Transform& feet = legsPosition->transform();
        effects->SpawnItemsParticles(name, true, feet, 1);
        const eng::Vec3 at = feet.position();
        effects->SetupSpawnedItemsParticlesPosition({at.x + visual.offset.x, at.y + visual.offset.y, 0}, name,
                                                    effects->SlotOf(name));
      }
      return;
  }
}

void PlayerStatsCalculator::RecordPickup(const ItemCatalogueEntry& item) {
  eng::PreferenceStore& prefs = eng::Prefs();
  // Binding the temporary to a const reference keeps the string alive until the function ends, so
  // it is still valid for SetString below.
  const std::string& objectName = std::string(item.objectName);
  // The preference under the item's key holds the object name once the item has been recorded. It
  // has to be read before the SetString at the end, after which the two would match and no pickup
  // would look new.
  const bool neverPickedUpHere = prefs.GetString(item.key) != objectName;
  eng::Object* trackerObject = world().FindWithTag(tags::kAchievementsManager);
  AchievementsManager* tracker = trackerObject ? trackerObject->GetComponent<AchievementsManager>() : nullptr;
  bool counts = neverPickedUpHere;
  // A Gold Sack that is already recorded still counts while the common counter is below the limit:
  // at 18 it counts, at 19 only an unrecorded one does. The tracker is tested first because the
  // counter is read from it.
  if (item.record == ItemRecordRule::GoldSack && tracker)
    counts = counts || tracker->achievementsCommonCounter < kGoldSackCommonCountLimit;
  if (counts && tracker) tracker->IncrementingToUnlockAchievements(std::string(RarityWord(item.rarity)));
  // Written even when no tracker was found, so that pickup will not look new later on.
  prefs.SetString(item.key, objectName);
}

void PlayerStatsCalculator::CollectCrystalPieces() {
  const std::int32_t crystals = CrystalsForDifficulty(ChosenDifficulty());
  // Skips the tag search when there is nothing to pay.
  if (crystals == 0) return;
  eng::Object* controller = world().FindWithTag(tags::kGameController);
  // A missing controller and a controller without a money part end the same way, with nothing
  // paid.
  if (MoneyManager* money = controller ? controller->GetComponent<MoneyManager>() : nullptr)
    money->IncreasingCrystal(crystals);
}

// The raised maximum is written to this component only; what goes out to the other parts is the
// damage range and a partial heal.
void PlayerStatsCalculator::LevelUpIncrementingStats() {
  minDamage += 3;
  maxDamage += 3;
  // Has to follow both additions, because it sends the two fields as they stand at the call.
  PushDamageRange();
  // The heal below does not include these 10 points. It is 15 percent of the health part's own
  // maximum, cut to a whole number: 90 held there gives 13.5 and so 13.
  maxHealth += 10;
  healthRegen += 0.5f;
  // By the maximum the health part still holds; it caps the health on its next frame.
  if (PlayerHealth* health = healthbarPlayer.Get())
    health->currentHealth =
        eng::AddWrap(health->currentHealth, eng::TruncToInt(0.15f * static_cast<float>(health->maxHealth)));
}

// Without an attack part the new range simply stays in the fields here.
void PlayerStatsCalculator::PushDamageRange() {
  if (PlayerAttack* attack = playerAttack.Get()) attack->SetupDamage(minDamage, maxDamage);
}

// Takes a fifth off the time left on each merchant it reaches: 100 becomes 80, and an entry listed
// twice goes on to 64.
void PlayerStatsCalculator::ShortenMerchantCooldowns() {
  eng::Object* controller = world().FindWithTag(tags::kGameController);
  const GameManager* game = controller ? controller->GetComponent<GameManager>() : nullptr;
  if (!game) return;
  const std::string_view scene = game->sceneName;
  // The hideouts and the tutorial have merchants of their own that the item leaves alone.
  if (scene == scenes::kBluePortal || scene == scenes::kBluePortalFirst || scene == scenes::kPreparationScene) return;
  std::size_t slot = 0;
  for (const auto& entry : game->merchantItemsMerchant) {
    // The count is compared before it is raised, so entries 0 to 4 are handled and a sixth ends
    // the loop.
    if (slot++ == kMerchantSlots) break;
    ItemsMerchant* merchant = entry.Get();
    // An empty entry ends the loop and is not skipped, so merchants listed after it keep their
    // timers.
    if (!merchant) break;
    // A merchant listed twice is cut twice, as the list stands.
    merchant->cooldownTimer -= merchant->cooldownTimer * 20 / 100;
  }
}

// The audio manager is reached through the health part, so without either of them the pickup is
// silent but still takes effect.
void PlayerStatsCalculator::PlayPickupCue(std::string_view cue) {
  PlayerHealth* health = playerHealth.Get();
  if (AudioManager* sounds = health ? health->audioManager.Get() : nullptr) sounds->PlayRandomly(std::string(cue));
}

void PlayerStatsCalculator::Reflect(eng::TypeBuilder<PlayerStatsCalculator>& t) {
  using S = PlayerStatsCalculator;
  // The registered names are strings apart from the member pointers, so renaming a member does not
  // change the name it is registered under.
  t.Field("baseStats", &S::baseStats)
      .Field("healthbarPlayer", &S::healthbarPlayer)
      .Field("playerAttack", &S::playerAttack)
      .Field("playerMovement", &S::playerMovement)
      .Field("playerHealth", &S::playerHealth)
      .Field("playerItemsParticlesEffects", &S::playerItemsParticlesEffects)
      .Field("legsPosition", &S::legsPosition)
      .State("maxHealth", &S::maxHealth)
      .State("maxShield", &S::maxShield)
      .State("minDamage", &S::minDamage)
      .State("maxDamage", &S::maxDamage)
      .State("healthRegen", &S::healthRegen)
      .State("critChance", &S::critChance)
      .State("moveSpeed", &S::moveSpeed)
      .State("delayAttack", &S::delayAttack)
      .State("wasDelayAttack", &S::wasDelayAttack)
      .State("knockbackForce", &S::knockbackForce)
      .State("M1Delay", &S::M1Delay)
      .State("M2Delay", &S::M2Delay)
      .State("goldSack", &S::goldSack)
      .State("goldAmount", &S::goldAmount)
      .State("whetStone", &S::whetStone)
      .State("redGinseng", &S::redGinseng)
      .State("armorPlate", &S::armorPlate)
      .State("handGrip", &S::handGrip)
      .State("wootzSteel", &S::wootzSteel)
      .State("slimePotion", &S::slimePotion)
      .State("slowAmount", &S::slowAmount)
      .State("slowDur", &S::slowDur)
      .State("frozenSigil", &S::frozenSigil)
      .State("durFreeze", &S::durFreeze)
      .State("freezeChance", &S::freezeChance)
      .State("bleedChance", &S::bleedChance)
      .State("bleedDamage", &S::bleedDamage)
      .State("poisonChance", &S::poisonChance)
      .State("poisonDamage", &S::poisonDamage)
      .State("lightArmor", &S::lightArmor)
      .State("moveSpeedIncrements", &S::moveSpeedIncrements)
      .State("herbalBandages", &S::herbalBandages)
      .State("bloodyVeil", &S::bloodyVeil)
      .State("healingAmount", &S::healingAmount)
      .State("ironIngot", &S::ironIngot)
      .State("shieldingAmount", &S::shieldingAmount)
      .State("metalHammer", &S::metalHammer)
      .State("metalHammerShieldingAmount", &S::metalHammerShieldingAmount)
      .State("leechers", &S::leechers)
      .State("leechersHealingAmount", &S::leechersHealingAmount)
      .State("boomerangChance", &S::boomerangChance)
      .State("boomerang", &S::boomerang)
      .State("damageBoomerang", &S::damageBoomerang)
      .State("totalDamageBoomerang", &S::totalDamageBoomerang)
      .State("barberWire", &S::barberWire)
      .State("barbedWirePercentageDamage", &S::barbedWirePercentageDamage)
      .State("honeyPotion", &S::honeyPotion)
      .State("honeyPotionHeals", &S::honeyPotionHeals)
      .State("oldHourglass", &S::oldHourglass)
      .State("oldHourglassCounter", &S::oldHourglassCounter)
      .State("chainmail", &S::chainmail)
      .State("chainmailChance", &S::chainmailChance)
      .State("goldHourglass", &S::goldHourglass)
      .State("goldHourglassPercentage", &S::goldHourglassPercentage)
      .State("medievalScythe", &S::medievalScythe)
      .State("medievalScytheHealsAmount", &S::medievalScytheHealsAmount)
      .State("jumpIncrements", &S::jumpIncrements)
      .State("jumpQuota", &S::jumpQuota)
      .State("slideIncrements", &S::slideIncrements)
      .State("slideQuota", &S::slideQuota)
      .State("shamanTalisman", &S::shamanTalisman)
      .State("shamanTalismanPercentage", &S::shamanTalismanPercentage)
      .State("ankleWeight", &S::ankleWeight)
      .State("damageBoostAW", &S::damageBoostAW)
      .State("damageBoostDurAW", &S::damageBoostDurAW)
      .State("berserkerMask", &S::berserkerMask)
      .State("berserkAmount", &S::berserkAmount)
      .State("berserkDur", &S::berserkDur)
      .State("dynamite", &S::dynamite)
      .State("dynamiteDamagePercentage", &S::dynamiteDamagePercentage)
      .State("anvil", &S::anvil)
      .State("anvilHeals", &S::anvilHeals)
      .State("dragonTail", &S::dragonTail)
      .State("frozenBow", &S::frozenBow)
      .State("frozenBowChance", &S::frozenBowChance)
      .State("frozenBowDamagePercentage", &S::frozenBowDamagePercentage)
      .State("crystalHourglass", &S::crystalHourglass)
      .State("crystalHourglassPercentage", &S::crystalHourglassPercentage)
      .State("stoneCannonChance", &S::stoneCannonChance)
      .State("stoneCannon", &S::stoneCannon)
      .State("stoneCannonDamage", &S::stoneCannonDamage)
      .State("totalStoneCannonDamage", &S::totalStoneCannonDamage)
      .State("demonicChance", &S::demonicChance)
      .State("demonicBook", &S::demonicBook)
      .State("demonicDamage", &S::demonicDamage)
      .State("totalDemonicDamage", &S::totalDemonicDamage)
      .State("crossbowChance", &S::crossbowChance)
      .State("crossbow", &S::crossbow)
      .State("crossbowDamage", &S::crossbowDamage)
      .State("shurikenChance", &S::shurikenChance)
      .State("shuriken", &S::shuriken)
      .State("damageShuriken", &S::damageShuriken)
      .State("totalDamageShuriken", &S::totalDamageShuriken)
      .State("damageBleedShuriken", &S::damageBleedShuriken)
      .State("weepingFig", &S::weepingFig)
      .State("weepingChanceSpawn", &S::weepingChanceSpawn)
      .State("weepingFigHealsPerSecond", &S::weepingFigHealsPerSecond)
      .State("furnace", &S::furnace)
      .State("furnaceChanceSpawn", &S::furnaceChanceSpawn)
      .State("furnaceShieldPerSecond", &S::furnaceShieldPerSecond)
      .State("curseOfThorns", &S::curseOfThorns)
      .State("cursedOfThornsDamage", &S::cursedOfThornsDamage)
      .State("curseOfThornsAmount", &S::curseOfThornsAmount)
      .State("bladeWave", &S::bladeWave)
      .State("legShackle", &S::legShackle)
      .State("slidingAttack", &S::slidingAttack)
      .State("soulStealerStaff", &S::soulStealerStaff)
      .State("damageSoulSteal", &S::damageSoulSteal)
      .State("healSoulSteal", &S::healSoulSteal)
      .State("ambrosia", &S::ambrosia)
      .State("ambrosiaChance", &S::ambrosiaChance)
      .State("ambrosiaDuration", &S::ambrosiaDuration)
      .State("mjolnir", &S::mjolnir)
      .State("mjolnirChance", &S::mjolnirChance)
      .State("mjolnirDamagePercentage", &S::mjolnirDamagePercentage)
      .State("curseOfDynamite", &S::curseOfDynamite)
      .State("curseOfDynamiteChance", &S::curseOfDynamiteChance)
      .State("curseOfDynamiteDamagePercentage", &S::curseOfDynamiteDamagePercentage)
      .State("frozenSpear", &S::frozenSpear)
      .State("frozenSpearChance", &S::frozenSpearChance)
      .State("frozenSpearDamagePercentage", &S::frozenSpearDamagePercentage)
      .Field("crystalHeart", &S::crystalHeart)
      .Field("crystalHeartCounter", &S::crystalHeartCounter)
      .State("curseOfBoreas", &S::curseOfBoreas)
      .State("curseOfBoreasChance", &S::curseOfBoreasChance)
      .State("curseOfBoreasDamagePercentage", &S::curseOfBoreasDamagePercentage)
      .Op("LevelUpIncrementingStats", &S::LevelUpIncrementingStats);
}

}  // namespace game

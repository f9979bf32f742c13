#pragma once
// The player character's stats holder. When it is created it works out the
// run's derived stats from the character's base stats and the upgrades bought
// in the shop. It holds one group of fields per item (a flag that the player
// has it, and its values), which the player, enemy and item parts read in
// play. Its contact handler applies the items the character touches (the
// effects live in the item catalogue), records each pickup in the preference
// store for the items log and the rarity achievements, and collects crystal
// pieces.
#include <cstdint>
#include <string>
#include <string_view>

#include "Engine/Core/Component.hpp"
#include "Scripts/Player/BaseStatContainer.hpp"

namespace game {

class PlayerHealth;
class PlayerAttack;
class PlayerMovement;
class PlayerItemsParticlesEffects;
struct ItemCatalogueEntry;

class PlayerStatsCalculator : public eng::Component {
  ENG_COMPONENT(PlayerStatsCalculator)
 public:
  // ---- References (content) ----
  eng::AssetRef<BaseStatContainer> baseStats;
  eng::Handle<PlayerHealth> healthbarPlayer;  // receives the health changes
  eng::Handle<PlayerAttack> playerAttack;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<PlayerHealth> playerHealth;  // its sound cues play the pickup sounds
  eng::Handle<PlayerItemsParticlesEffects> playerItemsParticlesEffects;
  eng::Handle<eng::Object> legsPosition;  // a point at the character's feet

  // ---- Derived stats ----
  std::int32_t maxHealth = 0;
  std::int32_t maxShield = 0;
  std::int32_t minDamage = 0;
  std::int32_t maxDamage = 0;
  float healthRegen = 0;
  float critChance = 0;  // 0..1
  float moveSpeed = 0;
  float delayAttack = 0;     // seconds; lowered while berserk
  float wasDelayAttack = 0;  // seconds; the delay outside berserk
  float knockbackForce = 0;
  float M1Delay = 0;
  float M2Delay = 0;

  // ---- Item groups. Chances are fractions of 1 unless marked percent. ----
  bool goldSack = false;
  std::int32_t goldAmount = 0;
  bool whetStone = false;
  bool redGinseng = false;
  bool armorPlate = false;
  bool handGrip = false;
  bool wootzSteel = false;
  bool slimePotion = false;
  float slowAmount = 2;
  float slowDur = 3;
  bool frozenSigil = false;
  float durFreeze = 0;
  float freezeChance = 0;
  float bleedChance = 0;
  std::int32_t bleedDamage = 0;
  float poisonChance = 0;
  std::int32_t poisonDamage = 0;
  bool lightArmor = false;
  float moveSpeedIncrements = 0;
  bool herbalBandages = false;
  bool bloodyVeil = false;
  std::int32_t healingAmount = 0;
  bool ironIngot = false;
  std::int32_t shieldingAmount = 0;
  bool metalHammer = false;
  std::int32_t metalHammerShieldingAmount = 0;
  bool leechers = false;
  std::int32_t leechersHealingAmount = 0;
  float boomerangChance = 0;
  bool boomerang = false;
  std::int32_t damageBoomerang = 0;
  std::int32_t totalDamageBoomerang = 0;
  bool barberWire = false;
  float barbedWirePercentageDamage = 0;
  bool honeyPotion = false;
  std::int32_t honeyPotionHeals = 0;
  bool oldHourglass = false;
  std::int32_t oldHourglassCounter = 0;
  bool chainmail = false;
  float chainmailChance = 0;  // percent
  bool goldHourglass = false;
  float goldHourglassPercentage = 0;
  bool medievalScythe = false;
  std::int32_t medievalScytheHealsAmount = 0;
  std::int32_t jumpIncrements = 1;
  std::int32_t jumpQuota = 1;
  std::int32_t slideIncrements = 1;
  std::int32_t slideQuota = 1;
  bool shamanTalisman = false;
  float shamanTalismanPercentage = 0;
  bool ankleWeight = false;
  std::int32_t damageBoostAW = 5;
  std::int32_t damageBoostDurAW = 3;  // seconds
  bool berserkerMask = false;
  float berserkAmount = 0;
  float berserkDur = 2;
  bool dynamite = false;
  std::int32_t dynamiteDamagePercentage = 0;
  bool anvil = false;
  std::int32_t anvilHeals = 0;
  bool dragonTail = false;
  bool frozenBow = false;
  float frozenBowChance = 0;  // percent
  std::int32_t frozenBowDamagePercentage = 0;
  bool crystalHourglass = false;
  float crystalHourglassPercentage = 0;
  float stoneCannonChance = 0;
  bool stoneCannon = false;
  std::int32_t stoneCannonDamage = 0;
  std::int32_t totalStoneCannonDamage = 0;
  float demonicChance = 0;
  bool demonicBook = false;
  std::int32_t demonicDamage = 0;
  std::int32_t totalDemonicDamage = 0;
  float crossbowChance = 0;
  bool crossbow = false;
  std::int32_t crossbowDamage = 0;
  float shurikenChance = 0;
  bool shuriken = false;
  std::int32_t damageShuriken = 0;
  std::int32_t totalDamageShuriken = 0;
  std::int32_t damageBleedShuriken = 0;
  bool weepingFig = false;
  std::int32_t weepingChanceSpawn = 0;  // percent
  std::int32_t weepingFigHealsPerSecond = 0;
  bool furnace = false;
  std::int32_t furnaceChanceSpawn = 0;  // percent
  std::int32_t furnaceShieldPerSecond = 0;
  bool curseOfThorns = false;
  std::int32_t cursedOfThornsDamage = 0;
  std::int32_t curseOfThornsAmount = 0;
  bool bladeWave = false;
  bool legShackle = false;
  std::int32_t slidingAttack = 0;  // percent
  bool soulStealerStaff = false;
  std::int32_t damageSoulSteal = 0;
  std::int32_t healSoulSteal = 0;  // percent
  bool ambrosia = false;
  float ambrosiaChance = 0;
  std::int32_t ambrosiaDuration = 0;  // seconds
  bool mjolnir = false;
  float mjolnirChance = 0;
  std::int32_t mjolnirDamagePercentage = 0;
  bool curseOfDynamite = false;
  float curseOfDynamiteChance = 0;
  std::int32_t curseOfDynamiteDamagePercentage = 0;
  bool frozenSpear = false;
  float frozenSpearChance = 0;
  std::int32_t frozenSpearDamagePercentage = 0;
  bool crystalHeart = false;  // content only: no item grants it
  std::int32_t crystalHeartCounter = 0;
  bool curseOfBoreas = false;
  float curseOfBoreasChance = 0;
  std::int32_t curseOfBoreasDamagePercentage = 0;

  // ---- Behaviour ----
  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // The run's stats from the base stats and the shop upgrades (done when created).
  void DeriveStats();
  // One contact of the character's body with `other` (the trigger handler calls it).
  void HandleContact(eng::Object& other);
  // On each level-up.
  void LevelUpIncrementingStats();

  // Pushes the holder's damage range to the attack.
  void PushDamageRange();
  // Old Hourglass: every listed merchant of the stage opens its market sooner.
  void ShortenMerchantCooldowns();
  // The crystals one crystal pick-up is worth, by difficulty, added to the run's crystals.
  void CollectCrystalPieces();

  static void Reflect(eng::TypeBuilder<PlayerStatsCalculator>& t);

 private:
  void PlayPickupCue(std::string_view cue);
  void ApplyItem(const ItemCatalogueEntry& item);
  void ShowItemVisual(const ItemCatalogueEntry& item, bool firstPickup);
  void RecordPickup(const ItemCatalogueEntry& item);
};

}  // namespace game

#pragma once
// Every preference key the game reads or writes, in one place. The values are
// the literal keys kept in the preference store: changing one loses players'
// progress, so they never change.
#include <string>
#include <string_view>

namespace game::prefkeys {

// Run set-up and controls
inline constexpr std::string_view kCharSelected = "CharSelected";
inline constexpr std::string_view kDifficulty = "Difficulty";
inline constexpr std::string_view kHasPlayed = "HasPlayed";
inline constexpr std::string_view kMovementButton = "MovementButton";
inline constexpr std::string_view kButtonLayoutHUD = "ButtonLayoutHUD";
inline constexpr std::string_view kButtonHUDTransparency = "ButtonHUDTransparency";
inline constexpr std::string_view kHealthbarHUDLayout = "HealthbarHUDLayout";
inline constexpr std::string_view kObjectiveText = "ObjectiveText";  // 2 shown, 1 hidden; written only
// Ours: the HUD buttons' size (the x-scale of the sized buttons).
inline constexpr std::string_view kHudButtonScale = "HUD.ButtonScale";

// Values of "MovementButton"
inline constexpr std::string_view kMovementArrow = "Arrow";
inline constexpr std::string_view kMovementJoystick = "Joystick";

// Currencies
inline constexpr std::string_view kMoneyTotal = "Money-Total";
inline constexpr std::string_view kGoldTotal = "Gold-Total";
inline constexpr std::string_view kCrystalTotal = "Crystal-Total";
inline constexpr std::string_view kWoodTotal = "Wood-Total";
inline constexpr std::string_view kFoodTotal = "Food-Total";
inline constexpr std::string_view kStoneTotal = "Stone-Total";

// Permanent stat upgrades: the owned bonus is kept under K, the levels bought under K + "Up".
inline constexpr std::string_view kUpgradeLevelSuffix = "Up";
inline constexpr std::string_view kMaxHP = "MaxHP";
inline constexpr std::string_view kMaxShield = "MaxShield";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kCritChance = "CritChance";
inline constexpr std::string_view kAttackSpeed = "AttackSpeed";
inline constexpr std::string_view kJump = "Jump";
inline constexpr std::string_view kSlide = "Slide";
inline constexpr std::string_view kGoldPercentage = "GoldPercentage";
inline constexpr std::string_view kInitialMoney = "InitialMoney";
inline std::string UpgradeLevelKey(std::string_view upgradeKey) {
  return std::string(upgradeKey) + std::string(kUpgradeLevelSuffix);
}

// Skins. A character's short name N: "Dual", "Rashidun", "Sojutsu", "Kyudo", "Falchion", "Shair".
inline std::string EquippedSkinKey(std::string_view shortName) { return "Character-" + std::string(shortName); }
inline std::string OwnedSkinKey(std::string_view shortName, int skinIndex) {
  return std::string(shortName) + std::to_string(skinIndex);
}

// Achievements
inline constexpr std::string_view kKills = "Kills";
inline constexpr std::string_view kKillBoss = "KillBoss";
inline constexpr std::string_view kDie = "Die";
inline constexpr std::string_view kJumps = "Jumps";
inline constexpr std::string_view kItems = "Items";
inline constexpr std::string_view kCommon = "Common";
inline constexpr std::string_view kUncommon = "Uncommon";
inline constexpr std::string_view kRare = "Rare";
inline constexpr std::string_view kDamage = "Damage";
inline constexpr std::string_view kClaimed = "Claimed";
inline std::string AchievementClaimKey(std::string_view counterKey, int requiredCount) {
  return std::string(counterKey) + "Claim" + std::to_string(requiredCount);
}

// Run statistics
inline constexpr std::string_view kKillCounter = "KillCounter";
inline constexpr std::string_view kKillCounterOneStage = "KillCounterOneStage";
inline constexpr std::string_view kPlayerKilledByBoss = "PlayerKilledByBoss";
inline constexpr std::string_view kItemsObtained = "Items Obtained";

// Village. B is a building's name, P a product (worker or soldier) type.
inline std::string BuildingHealthKey(std::string_view building) { return std::string(building) + " Health"; }
inline std::string BuildingTimerKey(std::string_view building) { return "Building-" + std::string(building); }
inline std::string SpawnQuotaKey(std::string_view building) { return "Spawn Quota-" + std::string(building); }
inline std::string WorkerCountKey(std::string_view product) { return "Worker-" + std::string(product); }

// Items seen: each item's display name is itself a key holding the item's object name.

}  // namespace game::prefkeys

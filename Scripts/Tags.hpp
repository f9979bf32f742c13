#pragma once
// Every tag the game's code looks objects up by or tests contacts against, in
// one place. The values are the tags content gives its objects
// (Content/Settings/Tags.json lists them all; a test keeps the two in step),
// so they never change on their own.
#include <array>
#include <string_view>

namespace game::tags {

// The character and its parts
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kPlayerBody = "PlayerBody";
inline constexpr std::string_view kPlayerInterract = "PlayerInterract";  // sic: the content's spelling
inline constexpr std::string_view kPlayerProjectiles = "PlayerProjectiles";
inline constexpr std::string_view kM1Collider = "M1Collider";
inline constexpr std::string_view kM2Collider = "M2Collider";

// The run's long-lived objects
inline constexpr std::string_view kGameController = "GameController";
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kCanvas = "Canvas";
inline constexpr std::string_view kAudioManager = "AudioManager";
inline constexpr std::string_view kAchievementsManager = "AchievementsManager";
inline constexpr std::string_view kMoneyManager = "MoneyManager";
inline constexpr std::string_view kFadeInFadeOut = "FadeInFadeOut";
inline constexpr std::string_view kSelectionEffect = "SelectionEffect";  // the marker on the chosen card

// Enemies and what hurts
inline constexpr std::string_view kEnemies = "Enemies";
inline constexpr std::string_view kEnemiesBody = "EnemiesBody";
inline constexpr std::string_view kHitBoxEnemyWeapons = "HitBoxEnemyWeapons";
inline constexpr std::string_view kTroops = "Troops";
inline constexpr std::string_view kDamagingObstacle = "DamagingObstacle";

// The level
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kWall = "Wall";
inline constexpr std::string_view kLedge = "Ledge";
inline constexpr std::string_view kTrampoline = "Trampoline";

// Items and merchants
inline constexpr std::string_view kItems = "Items";
inline constexpr std::string_view kItemsSparklesSplatter = "ItemsSparklesSplatter";
inline constexpr std::string_view kMerchant = "Merchant";

// Item attacks and auras that enemies react to
inline constexpr std::string_view kHealsAura = "HealsAura";
inline constexpr std::string_view kSoulStealStaff = "SoulStealStaff";
inline constexpr std::string_view kBladeWave = "BladeWave";

// Village buildings the player stands by
inline constexpr std::string_view kWeepingFig = "WeepingFig";
inline constexpr std::string_view kFurnace = "Furnace";

// Every constant above, for the test against Tags.json.
inline constexpr std::array kAll = {
    kPlayer,
    kPlayerBody,
    kPlayerInterract,
    kPlayerProjectiles,
    kM1Collider,
    kM2Collider,
    kGameController,
    kMainCamera,
    kCanvas,
    kAudioManager,
    kAchievementsManager,
    kMoneyManager,
    kFadeInFadeOut,
    kSelectionEffect,
    kEnemies,
    kEnemiesBody,
    kHitBoxEnemyWeapons,
    kTroops,
    kDamagingObstacle,
    kGround,
    kWall,
    kLedge,
    kTrampoline,
    kItems,
    kItemsSparklesSplatter,
    kMerchant,
    kHealsAura,
    kSoulStealStaff,
    kBladeWave,
    kWeepingFig,
    kFurnace,
};

}  // namespace game::tags

#pragma once
// The names of the scene objects the game's code looks up by name, in one
// place. The values are the names the scenes and templates give those
// objects, so they never change on their own.
#include <string_view>

namespace game::names {

// The run's long-lived objects
inline constexpr std::string_view kGameManager = "GameManager";      // the gameplay controller's object
inline constexpr std::string_view kCanvasManager = "CanvasManager";  // the gameplay canvas, with the pause menu
inline constexpr std::string_view kHud = "HUD";                      // under "CanvasManager"
inline constexpr std::string_view kAudioManager = "AudioManager";    // the global sound table
inline constexpr std::string_view kMoneyManager = "MoneyManager";    // the main menu's currencies (also its tag)
inline constexpr std::string_view kAchievementsManager = "AchievementsManager";  // the tracker (also its tag)

// Under "HUD": where the bosses put their health bars.
inline constexpr std::string_view kBossHealthbars = "BossHealthbars";

// A scene's fixtures
inline constexpr std::string_view kSpawnPoint = "SpawnPoint";
inline constexpr std::string_view kCrystalPortal = "Crystal-Portal";
inline constexpr std::string_view kMerchantsRestManager = "Merchants-Rest Manager";

// The characters: the root object of each character's template, which the
// code compares against to tell the characters apart
inline constexpr std::string_view kCharacterDual = "Character-Dual";
inline constexpr std::string_view kCharacterRashidun = "Character-Rashidun";
inline constexpr std::string_view kCharacterSojutsu = "Character-Sojutsu";
inline constexpr std::string_view kCharacterKyudo = "Character-Kyudo";
inline constexpr std::string_view kCharacterFalchion = "Character-Falchion";
inline constexpr std::string_view kCharacterShair = "Character-Shair";

// Parts of the character
inline constexpr std::string_view kAttackPosition = "AttackPosition";              // where its strikes and shots start
inline constexpr std::string_view kPlayerBorderCollider = "PlayerBorderCollider";  // the fall-out-of-the-level sensor

// Item pieces that enemies react to by name
inline constexpr std::string_view kHealsAura = "HealsAura";
inline constexpr std::string_view kHealsAuraCart = "HealsAura-Cart";
inline constexpr std::string_view kRevivesAngel = "Revives-Angel";
inline constexpr std::string_view kMerchantShield = "Dead Scene-Aura Shield";
inline constexpr std::string_view kInvisibleMageAura = "Invisible-MageAura";

// HUD buttons
inline constexpr std::string_view kButtonAreaLeft = "Button-Area-Left";
inline constexpr std::string_view kButtonAreaRight = "Button-Area-Right";
inline constexpr std::string_view kButtonAreaInteract = "Button-Area-Interact";
inline constexpr std::string_view kButtonJump = "Button-Jump";

// HUD pieces found by name
inline constexpr std::string_view kLevelFillPlayer = "Level-Fill-Player";  // the experience bar's fill
inline constexpr std::string_view kSlideLoadbar = "Slide Loadbar";         // the slide refill's fill

}  // namespace game::names

#pragma once
// The one way the game reports to the analytics service. Any component
// reaches it through AnalyticsManager::Instance(); events are handed to the
// service as they come (the service holds those logged before it is ready).
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"

namespace game {

// What a failed start-up of the service carries.
struct InitializationFailedEvent {
  std::string error;
};

// The names the game sends, exactly as the analytics side expects them.
namespace analyticsnames {
inline constexpr const char* kPlayerPlayTutorialScene = "Player Play Tutorial Scene";
inline constexpr const char* kPlayerPlayTheGame = "Player Play The Game";
inline constexpr const char* kOpeningItemsLog = "Player Opening Items Log!";
inline constexpr const char* kOpeningUpgradeStatsPanel = "Player Opening Upgrade Stats Panel!";
inline constexpr const char* kOpeningAchievementsPanel = "Player Opening Achievements Panel!";
inline constexpr const char* kOpeningSkinsShop = "Player Opening Skins Shop!";
inline constexpr const char* kCharacterSkins = "Character Skins :";
inline constexpr const char* kDeadDataSceneLoadedCounter = "Dead Data: Scene Loaded Counter";
inline constexpr const char* kEnemiesKilled = "Enemies Killed";
inline constexpr const char* kItemsObtained = "Items Obtained";
inline constexpr const char* kLastPlacePlayerDead = "Last Place Player Dead";
inline constexpr const char* kElapsedGameTime = "Elapsed Game Time";
// Followed directly by the boss's object name (or nothing).
inline constexpr const char* kPlayerKilledByBossPrefix = "Player Killed By Boss :";
inline constexpr const char* kAdsShown = "Ads Shown";
inline constexpr const char* kSkipAds50 = "Skip Ads 50";
inline constexpr const char* kSkipAdsWithHeals = "Skip Ads with Heals";
inline constexpr const char* kHealingAdsParameter = "Healing Ads";
inline constexpr const char* kReviving = "Reviving!";
inline constexpr const char* kTimeSpendParameter = "Time Spend";
}  // namespace analyticsnames

class AnalyticsManager : public eng::Component {
  ENG_COMPONENT(AnalyticsManager)
 public:
  // The live wrapper. When none is known it takes the one in the scene, or
  // makes an object "AnalyticsManager" with one that survives scene loads.
  static AnalyticsManager& Instance();

  // Raised once the service is ready / could not start. The game attaches
  // nothing to the failure and keeps running.
  std::vector<std::function<void()>> OnInitialized;
  std::vector<std::function<void(const InitializationFailedEvent&)>> OnInitializationFailed;

  void OneStringParameterAnalytics(const std::string& text1);
  void IntParameterAnalytics(const std::string& text1, const std::string& text2, int value);
  // The service's standard login, tutorial-begin and level-start events.
  void StartingApplication();
  void TutorialScene();
  void StartingGameScene();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Reflect(eng::TypeBuilder<AnalyticsManager>& t);

 private:
  void OnServiceAnswered(bool ok, const std::string& error);

  static inline eng::Handle<AnalyticsManager> instance;
};

}  // namespace game

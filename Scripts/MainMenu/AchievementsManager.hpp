#pragma once
// The achievements tracker: the lifetime counters behind every achievement
// tier, kept in the preference store and mirrored here. One object, named
// and tagged "AchievementsManager", kept across scene loads; callers find it
// by tag at the moment they call (AchievementsManager::Find).
//
// Developer keys (developer mode only): Delete erases all progress, Space
// writes the "Common" counter and the discovered item-log entries to the log.
#include <string>

#include "Engine/Core/Component.hpp"

namespace game {

class AchievementsManager : public eng::Component {
  ENG_COMPONENT(AchievementsManager)
 public:
  // A hit must deal at least this much to become the "Damage" record.
  static constexpr int kDamageRecordThreshold = 130;

  int achievementsKillsCounter = 0;
  int achievementsKillsBossCounter = 0;
  int achievementsDieCounter = 0;
  int achievementsJumpsCounter = 0;
  int achievementsItemsCounter = 0;
  int achievementsCommonCounter = 0;
  int achievementsUncommonCounter = 0;
  int achievementsRareCounter = 0;
  int achievementsDamageCounter = 0;

  // The tracker of the current world, by tag; null when the scene has none.
  static AchievementsManager* Find();

  // Raises one of "Kills", "KillBoss", "Die", "Jumps", "Items", "Common",
  // "Uncommon", "Rare" by one; any other name does nothing.
  void IncrementingToUnlockAchievements(const std::string& m_achievementsName);
  // Keeps `amount` as the "Damage" record when it is at least the threshold,
  // even when it is smaller than the record before.
  void IncrementingDamageAchievements(int amount);
  // Reloads all nine counters from the store.
  void CheckAchievements();

  void Awake() override;
  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<AchievementsManager>& t);

 private:
  // The field mirroring a counter key, or null for a name that is not a counter.
  int* CounterFor(const std::string& key);
  void LogDiscoveredItems() const;
};

}  // namespace game

/*
 * Holds the lifetime achievement counts as plain ints that mirror the preference store. Awake
 * fills the fields, and the two Incrementing calls write the store first and then read the result
 * back into the matching field. CounterFor ties a store key to its field, while the damage record
 * goes round it. Update polls two developer keys, one of which empties the store and so has to
 * refresh the fields as well.
 */
#include "Scripts/MainMenu/AchievementsManager.hpp"

#include <string_view>

#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Input/InputBindings.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace keys = prefkeys;

namespace {

// Developer keys, looked up by name once: a name lookup runs through the
// platform's whole key table, and the tracker asks every frame.
constexpr std::string_view kEraseProgressKey = "Delete";
constexpr std::string_view kLogAchievementsKey = "Space";

// The static is filled on the first call, not at program start, so the key table is not consulted
// before a frame asks for it.
int EraseProgressKeycode() {
  static const int code = eng::KeycodeFromName(kEraseProgressKey);
  return code;
}
int LogAchievementsKeycode() {
  static const int code = eng::KeycodeFromName(kLogAchievementsKey);
  return code;
}

}  // namespace

void AchievementsManager::Reflect(eng::TypeBuilder<AchievementsManager>& t) {
  t.State("achievementsKillsCounter", &AchievementsManager::achievementsKillsCounter)
      .State("achievementsKillsBossCounter", &AchievementsManager::achievementsKillsBossCounter)
      .State("achievementsDieCounter", &AchievementsManager::achievementsDieCounter)
      .State("achievementsJumpsCounter", &AchievementsManager::achievementsJumpsCounter)
      .State("achievementsItemsCounter", &AchievementsManager::achievementsItemsCounter)
      .State("achievementsCommonCounter", &AchievementsManager::achievementsCommonCounter)
      .State("achievementsUncommonCounter", &AchievementsManager::achievementsUncommonCounter)
      .State("achievementsRareCounter", &AchievementsManager::achievementsRareCounter)
      .State("achievementsDamageCounter", &AchievementsManager::achievementsDamageCounter)
      .Op("IncrementingToUnlockAchievements", &AchievementsManager::IncrementingToUnlockAchievements)
      .Op("IncrementingDamageAchievements", &AchievementsManager::IncrementingDamageAchievements)
      .Op("CheckAchievements", &AchievementsManager::CheckAchievements);
}

// The result is null in three cases: no current world, no tagged object, or a tagged object
// without this component. HasCurrentWorld is asked first because CurrentWorld returns a reference
// and has no way to report a missing world.
AchievementsManager* AchievementsManager::Find() {
  if (!eng::HasCurrentWorld()) return nullptr;
  eng::Object* holder = eng::CurrentWorld().FindWithTag(tags::kAchievementsManager);
  return holder ? holder->GetComponent<AchievementsManager>() : nullptr;
}

// Names must match exactly, case included. The pointer leads into this component and is good only
// while it lives. A new counter needs a line here and one in CheckAchievements.
int* AchievementsManager::CounterFor(const std::string& key) {
  if (key == keys::kKills) return &achievementsKillsCounter;
  if (key == keys::kKillBoss) return &achievementsKillsBossCounter;
  if (key == keys::kDie) return &achievementsDieCounter;
  if (key == keys::kJumps) return &achievementsJumpsCounter;
  if (key == keys::kItems) return &achievementsItemsCounter;
  if (key == keys::kCommon) return &achievementsCommonCounter;
  if (key == keys::kUncommon) return &achievementsUncommonCounter;
  if (key == keys::kRare) return &achievementsRareCounter;
  return nullptr;  // "Damage" is a record, not a counter: it has its own entry
}

// Loading has to come before any counting: increments start from the field, so an unloaded 0 would
// replace a stored 41 with 1.
void AchievementsManager::Awake() { CheckAchievements(); }

void AchievementsManager::Start() { world().DontDestroyOnLoad(&object()); }

void AchievementsManager::CheckAchievements() {
  auto& prefs = eng::Prefs();
  achievementsKillsCounter = prefs.GetInt(keys::kKills);
  achievementsKillsBossCounter = prefs.GetInt(keys::kKillBoss);
  achievementsDieCounter = prefs.GetInt(keys::kDie);
  achievementsJumpsCounter = prefs.GetInt(keys::kJumps);
  achievementsItemsCounter = prefs.GetInt(keys::kItems);
  achievementsCommonCounter = prefs.GetInt(keys::kCommon);
  achievementsUncommonCounter = prefs.GetInt(keys::kUncommon);
  achievementsRareCounter = prefs.GetInt(keys::kRare);
  achievementsDamageCounter = prefs.GetInt(keys::kDamage);
}

// With the "Kills" field at 41, the store is set to 42 and the field then reads 42. An unknown
// name returns before the store is touched, so a misspelled key creates no entry.
void AchievementsManager::IncrementingToUnlockAchievements(const std::string& m_achievementsName) {
  int* counter = CounterFor(m_achievementsName);
  if (!counter) return;
  // From the tracker's own count, then read back, so the store stays the one truth.
  eng::Prefs().SetInt(m_achievementsName, eng::AddWrap(*counter, 1));
  *counter = eng::Prefs().GetInt(m_achievementsName);
}

// With 500 stored, a hit of 129 leaves the record alone and a hit of 130 replaces it with 130. The
// field is refreshed either way.
void AchievementsManager::IncrementingDamageAchievements(int amount) {
  if (amount >= kDamageRecordThreshold) eng::Prefs().SetInt(keys::kDamage, amount);
  achievementsDamageCounter = eng::Prefs().GetInt(keys::kDamage);
}

void AchievementsManager::Update() {
  const eng::Input& input = eng::GetInput();
  if (input.KeyPressedThisFrame(EraseProgressKeycode())) {
    eng::Prefs().DeleteAll();
    eng::Prefs().DeleteKey(keys::kHasPlayed);
    // Without this reload the fields would keep the erased counts, and the next increment would
    // write them back to the store.
    CheckAchievements();
    eng::Log("All progress erased");
  }
  // A separate test, not an else: when both keys go down in one frame, the log shows the counts
  // after the erase.
  if (input.KeyPressedThisFrame(LogAchievementsKeycode())) {
    eng::Log("Achievements Common : {}", achievementsCommonCounter);
    LogDiscoveredItems();
  }
}

void AchievementsManager::LogDiscoveredItems() const {
  // An item-log entry is a text key (the item's display name) holding the item's object name.
  for (const eng::PreferenceEntry& entry : eng::Prefs().Entries()) {
    // get_if gives null for an entry that does not hold text, so numeric counters are skipped.
    const std::string* value = std::get_if<std::string>(&entry.value);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "Item-Ring" passes, "Old Item-Ring" does not.
    if (value && value->rfind("Item-", 0) == 0) eng::Log("{} : {}", entry.key, *value);
  }
}

}  // namespace game

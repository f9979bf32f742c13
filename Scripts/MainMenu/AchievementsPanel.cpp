/*
 * Pages the achievements panel and watches the listed tiers for rewards ready to claim. Both arrow
 * calls go through Turn, which moves the shared index and lets ShowPage apply it to pages and tab
 * labels. Update does not use the index: it works from the tier lists and the preference store
 * alone.
 */
#include "Scripts/MainMenu/AchievementsPanel.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/PrefKeys.hpp"

namespace game {

// When no audio table is found the handle stays as it was, and Turn pages without a sound if it is
// empty.
void AchievementsPanel::Start() {
  if (eng::Object* table = world().Find(names::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  index = 0;
  ShowPage();
}

// Pages and labels are matched by position, so both lists must be in the same order. Empty handles
// are skipped.
void AchievementsPanel::ShowPage() {
  for (std::size_t i = 0; i < achievementsPanel.size(); ++i)
    if (eng::Object* page = achievementsPanel[i].Get()) page->SetActive(static_cast<std::int32_t>(i) == index);
  for (std::size_t i = 0; i < textPageMeshPro.size(); ++i) {
    eng::ui::Text* tab = textPageMeshPro[i].Get();
    if (!tab) continue;
    const bool shown = static_cast<std::int32_t>(i) == index;
    tab->fontSize = shown ? kShownTabFontSize : kOtherTabFontSize;
    tab->color = shown ? redColor : whiteColor;
  }
}

// With 3 pages, a step of 1 from index 2 gives 3, which becomes 0; a step of -1 from 0 gives -1,
// which becomes 2.
void AchievementsPanel::Turn(int step) {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("SFX-ButtonClick");
  const auto pages = static_cast<std::int32_t>(achievementsPanel.size());
  index += step;
  if (index < 0) index = pages - 1;
  if (index >= pages) index = 0;
  ShowPage();
}

void AchievementsPanel::NextPlayer() { Turn(1); }
void AchievementsPanel::PreviousPlayer() { Turn(-1); }

void AchievementsPanel::Update() {
  eng::Object* notification = unclaimedNotification.Get();
  // Switched off first and lit again by a tier that qualifies, so claiming the last one clears it
  // without a separate signal.
  if (notification) notification->SetActive(false);
  const eng::PreferenceStore& store = eng::Prefs();
  // The shorter list sets the bound, so a name without a threshold, or the reverse, is ignored.
  const std::size_t tiers = std::min(achievementsName.size(), achievementsPointRequirements.size());
  if (achievementsChecker.size() < tiers) achievementsChecker.resize(tiers, false);
  for (std::size_t i = 0; i < tiers; ++i) {
    const std::string& key = achievementsName[i];
    const std::int32_t required = achievementsPointRequirements[i];
    // The counter stays at or above the threshold after a claim, so only this record, such as
    // "KillsClaim100", keeps a claimed tier from counting again.
    if (store.GetString(prefkeys::AchievementClaimKey(key, required)) == prefkeys::kClaimed) continue;
    if (store.GetInt(key) < required) continue;
    achievementsChecker[i] = true;
    unclaimedRewards = true;
    if (notification) notification->SetActive(true);
  }
}

void AchievementsPanel::Reflect(eng::TypeBuilder<AchievementsPanel>& t) {
  t.Field("achievementsPanel", &AchievementsPanel::achievementsPanel)
      .Field("textPageMeshPro", &AchievementsPanel::textPageMeshPro)
      .Field("whiteColor", &AchievementsPanel::whiteColor)
      .Field("redColor", &AchievementsPanel::redColor)
      .Field("achievementsName", &AchievementsPanel::achievementsName)
      .Field("achievementsPointRequirements", &AchievementsPanel::achievementsPointRequirements)
      .Field("unclaimedNotification", &AchievementsPanel::unclaimedNotification)
      .State("index", &AchievementsPanel::index)
      .State("achievementsChecker", &AchievementsPanel::achievementsChecker)
      .State("unclaimedRewards", &AchievementsPanel::unclaimedRewards)
      .State("audioManager", &AchievementsPanel::audioManager)
      .Op("NextPlayer", &AchievementsPanel::NextPlayer)
      .Op("PreviousPlayer", &AchievementsPanel::PreviousPlayer);
}

}  // namespace game

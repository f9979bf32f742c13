/*
 * Keeps an index into a list of pages and shows just the page at that index; both arrows click,
 * step the index with wrap-around and call Show again.
 */
#include "Scripts/MainMenu/ItemsLogsNextButton.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void ItemsLogsNextButton::Awake() {
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  // Applies the starting index, so pages left active in the scene are hidden.
  Show();
}

void ItemsLogsNextButton::Show() {
  // Visits every page, hiding as well as showing, so it does not need to know which page was up
  // before.
  for (std::size_t i = 0; i < panel.size(); ++i)
    if (eng::Object* page = panel[i].Get()) page->SetActive(static_cast<std::int32_t>(i) == index);
}

void ItemsLogsNextButton::NextButton() {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-ButtonClick");
  ++index;
  // With four pages, index 3 steps to 4 and wraps to 0.
  if (index >= static_cast<std::int32_t>(panel.size())) index = 0;
  Show();
}

void ItemsLogsNextButton::PreviousButton() {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-ButtonClick");
  --index;
  // With four pages, index 0 steps to -1 and wraps to 3.
  if (index < 0) index = static_cast<std::int32_t>(panel.size()) - 1;
  Show();
}

void ItemsLogsNextButton::Reflect(eng::TypeBuilder<ItemsLogsNextButton>& t) {
  t.Field("panel", &ItemsLogsNextButton::panel)
      .State("index", &ItemsLogsNextButton::index)
      .State("audioManager", &ItemsLogsNextButton::audioManager)
      .Op("NextButton", &ItemsLogsNextButton::NextButton)
      .Op("PreviousButton", &ItemsLogsNextButton::PreviousButton);
}

}  // namespace game

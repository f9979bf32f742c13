/*
 * Opens and closes one tile's description popup by switching its object active, with a click sound
 * each time. Start hides the popup and looks up the audio table that Click uses.
 */
#include "Scripts/User Interface/PauseMenuItemsGUI.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Tags.hpp"

namespace game {

// The table is looked up only here, so one created later is not picked up and the tile stays
// silent.
void PauseMenuItemsGUI::Start() {
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  if (eng::Object* popup = itemDescGUI.Get()) popup->SetActive(false);
}

void PauseMenuItemsGUI::Click() {
  if (AudioManager* table = audioManager.Get()) table->PlayRandomly("SFX-ButtonClick");
}

// The sound does not depend on the popup: with itemDescGUI unset, a press still clicks.
void PauseMenuItemsGUI::OpenItemsDescription() {
  Click();
  if (eng::Object* popup = itemDescGUI.Get()) popup->SetActive(true);
}

void PauseMenuItemsGUI::CloseItemsDescription() {
  Click();
  if (eng::Object* popup = itemDescGUI.Get()) popup->SetActive(false);
}

void PauseMenuItemsGUI::Reflect(eng::TypeBuilder<PauseMenuItemsGUI>& t) {
  t.Field("itemDescGUI", &PauseMenuItemsGUI::itemDescGUI)
      .State("audioManager", &PauseMenuItemsGUI::audioManager)
      .Op("OpenItemsDescription", &PauseMenuItemsGUI::OpenItemsDescription)
      .Op("CloseItemsDescription", &PauseMenuItemsGUI::CloseItemsDescription);
}

}  // namespace game

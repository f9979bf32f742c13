/*
 * Decides whether a log entry counts as discovered and, if so, lets it fill the detail view. Awake
 * sets the entry's look and button once from the stored state, while a press checks that state
 * again. Discovered compares the text stored under this object's name with a name built from the
 * icon's frame, so renaming either one breaks the match.
 */
#include "Scripts/MainMenu/ItemsLogsPanel.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/Button.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/MainMenu/ItemsLogsData.hpp"
#include "Scripts/Tags.hpp"

namespace game {

std::string ItemsLogsPanel::ItemObjectName(const ItemsLogsData& data) {
  // The frame name is read through the icon, so a missing icon has to be handled first.
  if (!data.icons) return "";
  return std::string(kItemObjectPrefix) + data.icons->frameName;
}

bool ItemsLogsPanel::Discovered() const {
  const ItemsLogsData* data = itemsLogsData.get();
  if (!data) return false;
  const std::string objectName = ItemObjectName(*data);
  // An entry without an icon is treated as undiscovered whatever the store holds.
  return !objectName.empty() && eng::Prefs().GetString(object().name()) == objectName;
}

void ItemsLogsPanel::Awake() {
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  buttonImage = GetComponent<eng::ui::Image>();
  button = GetComponent<eng::ui::Button>();
  eng::ui::Button* own = button.Get();
  if (!Discovered()) {
    if (own) own->SetInteractable(false);
    // Black multiplies away the picture's colours but full alpha keeps its outline visible.
    if (eng::ui::Image* image = buttonImage.Get()) image->color = eng::Color{0, 0, 0, 1};
    // Returning here also keeps an undiscovered first entry from filling the detail view.
    return;
  }
  if (own) own->SetInteractable(true);
  // Calls FillDetail directly, not SetupItemsDesc, so the log opens without a click sound.
  if (object().name() == kSelectedFirst) FillDetail();
}

void ItemsLogsPanel::SetupItemsDesc() {
  // A scripted click or a navigation key reaches the button whatever it
  // shows: an undiscovered entry keeps the detail view as it was.
  if (!Discovered()) return;
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("SFX-ButtonClick");
  FillDetail();
}

void ItemsLogsPanel::FillDetail() {
  const ItemsLogsData* data = itemsLogsData.get();
  if (!data) return;
  // The three targets are independent: one left unassigned does not stop the others from being
  // filled.
  if (eng::ui::Text* desc = itemDesc.Get()) desc->text = data->itemsDesc;
  if (eng::ui::Text* title = itemTitle.Get()) title->text = data->itemsName;
  if (eng::ui::Image* icon = itemsIcons.Get()) icon->sprite = data->icons;
}

void ItemsLogsPanel::Reflect(eng::TypeBuilder<ItemsLogsPanel>& t) {
  t.Field("itemsLogsData", &ItemsLogsPanel::itemsLogsData)
      .Field("itemsIcons", &ItemsLogsPanel::itemsIcons)
      .Field("itemTitle", &ItemsLogsPanel::itemTitle)
      .Field("itemDesc", &ItemsLogsPanel::itemDesc)
      .State("buttonImage", &ItemsLogsPanel::buttonImage)
      .State("button", &ItemsLogsPanel::button)
      .State("audioManager", &ItemsLogsPanel::audioManager)
      .Op("SetupItemsDesc", &ItemsLogsPanel::SetupItemsDesc);
}

}  // namespace game

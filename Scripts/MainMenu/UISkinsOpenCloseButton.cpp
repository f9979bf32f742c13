/*
 * Shows or hides one skins panel and plays a random click for it. Start looks up the sound table
 * first, because both operations play through that handle. A missing table or panel only skips its
 * own half of the work.
 */
#include "Scripts/MainMenu/UISkinsOpenCloseButton.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Util/Log.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void UISkinsOpenCloseButton::Start() {
  // Has to precede the close below, which clicks through this handle. If no object has the tag,
  // the handle keeps its earlier value.
  if (eng::Object* table = world().FindWithTag(tags::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
  if (!openPanel)
    CloseSkinsPanel();
  else
    eng::Log("{}", prefkeys::kHasPlayed);
}

void UISkinsOpenCloseButton::OpenSkinsPanel() {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-ButtonClick");
  if (eng::Object* panel = skinsPanel.Get()) panel->SetActive(true);
}

void UISkinsOpenCloseButton::CloseSkinsPanel() {
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("SFX-ButtonClick");
  if (eng::Object* panel = skinsPanel.Get()) panel->SetActive(false);
}

void UISkinsOpenCloseButton::Reflect(eng::TypeBuilder<UISkinsOpenCloseButton>& t) {
  t.Field("skinsPanel", &UISkinsOpenCloseButton::skinsPanel)
      .Field("openPanel", &UISkinsOpenCloseButton::openPanel)
      .State("audioManager", &UISkinsOpenCloseButton::audioManager)
      .Op("OpenSkinsPanel", &UISkinsOpenCloseButton::OpenSkinsPanel)
      .Op("CloseSkinsPanel", &UISkinsOpenCloseButton::CloseSkinsPanel);
}

}  // namespace game

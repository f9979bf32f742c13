/*
 * Shows and hides a warning panel and passes URL to the engine's opener, each as its own reflected
 * operation. Start looks up the sound table once by object name; without it the panel still opens
 * and closes, only silently.
 */
#include "Scripts/MainMenu/UIButtonsOpenUrl.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/UI/OpenURL.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/ObjectNames.hpp"

namespace game {

void UIButtonsOpenUrl::Start() {
  if (eng::Object* table = world().Find(names::kAudioManager)) audioManager = table->GetComponent<AudioManager>();
}

void UIButtonsOpenUrl::OpenWarningPanel() {
  if (eng::Object* panel = warningPanel.Get()) panel->SetActive(true);
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("SFX-ButtonClick");
}

void UIButtonsOpenUrl::CloseWaningPanel() {
  if (eng::Object* panel = warningPanel.Get()) panel->SetActive(false);
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("SFX-ButtonClick");
}

// Leaves the panel as it is and plays no sound; hiding the warning takes a separate
// CloseWaningPanel call.
void UIButtonsOpenUrl::OpenUrl() { eng::OpenURL(URL); }

void UIButtonsOpenUrl::Reflect(eng::TypeBuilder<UIButtonsOpenUrl>& t) {
  t.Field("URL", &UIButtonsOpenUrl::URL)
      .Field("warningPanel", &UIButtonsOpenUrl::warningPanel)
      .State("audioManager", &UIButtonsOpenUrl::audioManager)
      .Op("OpenWarningPanel", &UIButtonsOpenUrl::OpenWarningPanel)
      .Op("CloseWaningPanel", &UIButtonsOpenUrl::CloseWaningPanel)
      .Op("OpenUrl", &UIButtonsOpenUrl::OpenUrl);
}

}  // namespace game

/*
 * Flips the window's fullscreen state and then rewrites a label from the state the engine reports,
 * so the text follows the actual mode rather than the one asked for.
 */
#include "Scripts/User Interface/UIDisplaySettings.hpp"

#include "Engine/App/Display.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

void UIDisplaySettings::ToggleFullscreen() {
  eng::SetFullscreen(!eng::IsFullscreen());
  ShowState();
}

void UIDisplaySettings::ShowState() {
  if (eng::ui::Text* label = fullscreenLabel.Get())
    label->text = eng::IsFullscreen() ? "Fullscreen: on" : "Fullscreen: off";
}

void UIDisplaySettings::Reflect(eng::TypeBuilder<UIDisplaySettings>& t) {
  t.Field("fullscreenLabel", &UIDisplaySettings::fullscreenLabel)
      .Op("ToggleFullscreen", &UIDisplaySettings::ToggleFullscreen);
}

}  // namespace game

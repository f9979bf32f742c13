/*
 * Ties two sliders to the engine's music and effects volumes while the component is enabled:
 * OnEnable copies the current volumes in and then subscribes, and OnDisable takes the
 * subscriptions back, so opening the panel again does not stack listeners.
 */
#include "Scripts/User Interface/UIAudioVolumeSettings.hpp"

#include "Engine/Audio/Audio.hpp"
#include "Engine/UI/Slider.hpp"

namespace game {

void UIAudioVolumeSettings::OnEnable() {
  if (eng::ui::Slider* slider = musicSlider.Get()) {
    slider->SetValueWithoutNotify(eng::MusicVolume());
    musicListener_ = slider->onValueChanged.Add([](float value) { eng::SetMusicVolume(value); });
  }
  if (eng::ui::Slider* slider = effectsSlider.Get()) {
    slider->SetValueWithoutNotify(eng::EffectsVolume());
    effectsListener_ = slider->onValueChanged.Add([](float value) { eng::SetEffectsVolume(value); });
  }
}

void UIAudioVolumeSettings::OnDisable() {
  // An id of 0 stands for no subscription, as when the slider was missing on enable.
  if (eng::ui::Slider* slider = musicSlider.Get(); slider && musicListener_)
    slider->onValueChanged.RemoveListener(musicListener_);
  if (eng::ui::Slider* slider = effectsSlider.Get(); slider && effectsListener_)
    slider->onValueChanged.RemoveListener(effectsListener_);
  musicListener_ = effectsListener_ = 0;
}

void UIAudioVolumeSettings::Reflect(eng::TypeBuilder<UIAudioVolumeSettings>& t) {
  t.Field("musicSlider", &UIAudioVolumeSettings::musicSlider)
      .Field("effectsSlider", &UIAudioVolumeSettings::effectsSlider);
}

}  // namespace game

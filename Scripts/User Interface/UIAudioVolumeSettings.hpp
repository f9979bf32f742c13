#pragma once
// The settings panel's music and effects volume sliders (0..1). Each shows the
// stored volume when the panel opens, without raising a change, and a move
// sets and keeps the volume ("Audio.MusicVolume", "Audio.EffectsVolume").
#include "Engine/Core/Component.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace eng::ui {
class Slider;
}

namespace game {

class UIAudioVolumeSettings : public eng::Component {
  ENG_COMPONENT(UIAudioVolumeSettings)
 public:
  eng::Handle<eng::ui::Slider> musicSlider, effectsSlider;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(eng::TypeBuilder<UIAudioVolumeSettings>& t);

 private:
  eng::ui::UIEventBase::ListenerId musicListener_ = 0, effectsListener_ = 0;
};

}  // namespace game

#pragma once
// The settings panel's fullscreen switch: a press flips the window between
// fullscreen and a window (kept in the store); the label says which is on.
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
}

namespace game {

class UIDisplaySettings : public eng::Component {
  ENG_COMPONENT(UIDisplaySettings)
 public:
  eng::Handle<eng::ui::Text> fullscreenLabel;

  void OnEnable() override { ShowState(); }
  void ToggleFullscreen();

  static void Reflect(eng::TypeBuilder<UIDisplaySettings>& t);

 private:
  void ShowState();
};

}  // namespace game

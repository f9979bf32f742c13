#pragma once
// Opens or closes one character's row of skins in the skins shop. When it
// starts, a close button closes its panel (with the click); an open button
// leaves the panel as the scene set it.
#include "Engine/Core/Component.hpp"

namespace game {

class AudioManager;

class UISkinsOpenCloseButton : public eng::Component {
  ENG_COMPONENT(UISkinsOpenCloseButton)
 public:
  eng::Handle<eng::Object> skinsPanel;
  bool openPanel = false;
  eng::Handle<AudioManager> audioManager;  // run-time: the global table, by tag

  void OpenSkinsPanel();
  void CloseSkinsPanel();

  void Start() override;

  static void Reflect(eng::TypeBuilder<UISkinsOpenCloseButton>& t);
};

}  // namespace game

#pragma once
// One tile of the pause menu's items panel: a press opens the item's
// description popup, the popup's close button shuts it. The popup is hidden
// when the tile starts.
#include "Engine/Core/Component.hpp"

namespace game {

class AudioManager;

class PauseMenuItemsGUI : public eng::Component {
  ENG_COMPONENT(PauseMenuItemsGUI)
 public:
  eng::Handle<eng::Object> itemDescGUI;
  eng::Handle<AudioManager> audioManager;  // the global table, found by tag

  void Start() override;
  void OpenItemsDescription();
  void CloseItemsDescription();

  static void Reflect(eng::TypeBuilder<PauseMenuItemsGUI>& t);

 private:
  void Click();
};

}  // namespace game

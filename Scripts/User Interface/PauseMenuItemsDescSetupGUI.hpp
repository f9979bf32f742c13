#pragma once
// A pause-menu item tile's description popup: while shown, it writes the
// item's name and long description (from its definition) into its labels.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Scripts/Items/BaseItemsContainer.hpp"

namespace eng::ui {
class Text;
}

namespace game {

class PauseMenuItemsDescSetupGUI : public eng::Component {
  ENG_COMPONENT(PauseMenuItemsDescSetupGUI)
 public:
  eng::AssetRef<BaseItemsContainer> baseItemsContainer;
  eng::Handle<eng::ui::Text> itemTitle, itemDesc;

  void Update() override;

  static void Reflect(eng::TypeBuilder<PauseMenuItemsDescSetupGUI>& t);
};

}  // namespace game

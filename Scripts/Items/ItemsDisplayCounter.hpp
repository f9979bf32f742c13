#pragma once
// The count on an items-panel icon: hidden for the first pickup, "x2", "x3"
// … from the second. Each frame the icon renames itself to itemsName
// ("Display" + the item's object name on the HUD's panel). On the HUD the
// count is half transparent; on the pause menu's panel it is opaque over its
// white background in colorToChange.
#include <cstdint>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Text;
}  // namespace eng::ui

namespace game {

class ItemsDisplayCounter : public eng::Component {
  ENG_COMPONENT(ItemsDisplayCounter)
 public:
  static constexpr float kHudCountAlpha = 0.5f;

  std::int32_t itemsCounter = 1;
  eng::Handle<eng::ui::Text> textAmountCounter;  // the first text label among the icon's children
  std::string itemsName;                         // the name the icon gives itself
  eng::Color colorToChange{1, 1, 1, 1};
  eng::Handle<eng::Object> whiteBackground;
  bool pauseMenuItemsPanel = false;

  void Awake() override;
  void Update() override;

  void IncrementItemsCounter(const std::string& m_itemsName);

  static void Reflect(eng::TypeBuilder<ItemsDisplayCounter>& t);
};

}  // namespace game

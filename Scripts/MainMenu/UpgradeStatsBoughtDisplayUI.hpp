#pragma once
// The card that pops up after a stat purchase: the stat's icon and name and
// its bonus before and after. It has no behaviour of its own; its template
// says how it is dismissed.
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class UpgradeStatsBoughtDisplayUI : public eng::Component {
  ENG_COMPONENT(UpgradeStatsBoughtDisplayUI)
 public:
  eng::Handle<eng::ui::Text> upgradeName, upgradeBefore, upgradeAfter;
  eng::Handle<eng::ui::Image> iconUpgrade;

  static void Reflect(eng::TypeBuilder<UpgradeStatsBoughtDisplayUI>& t);
};

}  // namespace game

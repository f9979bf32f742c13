#pragma once
// The HUD's level counter: "Lv " and the character's current level, read
// every frame from the character's level (object tagged "Player").
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Text;
}  // namespace eng::ui

namespace game {

class PlayerLevel;

class UIPlayerLevel : public eng::Component {
  ENG_COMPONENT(UIPlayerLevel)
 public:
  eng::Handle<eng::ui::Text> textLevelCounter;
  eng::Handle<PlayerLevel> playerLevel;  // found each frame while there is none

  void Update() override;

  static void Reflect(eng::TypeBuilder<UIPlayerLevel>& t);
};

}  // namespace game

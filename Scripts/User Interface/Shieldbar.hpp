#pragma once
// The HUD's shield bar: fill and "current / maximum" follow the player's shield.
#include "Engine/Core/Component.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

class PlayerHealth;

class Shieldbar : public eng::Component {
  ENG_COMPONENT(Shieldbar)
 public:
  eng::Handle<PlayerHealth> shieldBar;  // the player's health, found when the bar starts
  eng::Handle<eng::ui::Image> shiedlFill;
  eng::Handle<eng::ui::Text> textMesh;

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<Shieldbar>& t);
};

}  // namespace game

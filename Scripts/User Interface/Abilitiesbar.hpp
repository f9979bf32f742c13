#pragma once
// The two ability buttons' cooldowns: a sweep over each button (an image of
// its disabled look, filled round) that jumps to full when a cooldown starts
// and empties as it runs out, and the seconds left, rounded, shown only while
// it runs. It reads the character's abilities and changes nothing in play.
//
// The character's own ability icons on the buttons join with the rest of the
// HUD; until then the buttons keep their content's pictures.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class PlayerAbilities;

class Abilitiesbar : public eng::Component {
  ENG_COMPONENT(Abilitiesbar)
 public:
  eng::Handle<eng::ui::Image> imageDelayM1, imageDelayM2;  // the sweeps
  eng::Handle<eng::ui::Text> cooldownTextM1, cooldownTextM2;
  eng::Color invisibleColor{1, 1, 1, 0};
  eng::Color visibleColor{1, 1, 1, 1};

  eng::Handle<PlayerAbilities> playerAbilities;  // the character's, on the object tagged "Player"
  float cooldownM1 = 0, cooldownM2 = 0;          // the seconds shown

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<Abilitiesbar>& t);

 private:
  void ShowCooldown(float delay, float initDelay, float& shown, eng::ui::Image* sweep, eng::ui::Text* label) const;
};

}  // namespace game

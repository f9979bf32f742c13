#pragma once
// The two ability buttons' cooldowns: a sweep over each button (an image of
// its disabled look, filled round) that jumps to full when a cooldown starts
// and empties as it runs out, and the seconds left, rounded, shown only while
// it runs. The sweeps run on their own clock (they lose frame time / full
// period each frame once started), so they read smoothly whatever the
// ability's own countdown does. It reads the character's abilities and
// changes nothing in play.
//
// The buttons show the character's own ability icons, chosen by the character
// object's name in the order Dual, Rashidun, Sojutsu, Kyudo, Falchion, Shair;
// another name leaves the content's pictures.
#include <cstddef>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"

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
  eng::Handle<eng::ui::Image> abilitiesImagesM1, abilitiesImagesM2;  // the icons on the buttons
  // Six icons each, by character index (CharacterIconIndex).
  std::vector<eng::AssetRef<eng::Sprite>> M1abilitiesImageArray, M2abilitiesImageArray;
  eng::Color invisibleColor{1, 1, 1, 0};
  eng::Color visibleColor{1, 1, 1, 1};

  eng::Handle<PlayerAbilities> playerAbilities;  // the character's, on the object tagged "Player"
  float cooldownM1 = 0, cooldownM2 = 0;          // the seconds shown

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<Abilitiesbar>& t);

  static constexpr size_t kNoCharacter = static_cast<size_t>(-1);
  // The icon index of a character object's name, kNoCharacter for another name.
  static size_t CharacterIconIndex(std::string_view characterName);

 private:
  void ShowCharacterIcons(std::string_view characterName);
  bool iconsShown = false;  // the icons are chosen once, for the first character found
  void ShowCooldown(float delay, float initDelay, float& shown, eng::ui::Image* sweep, eng::ui::Text* label) const;
};

}  // namespace game

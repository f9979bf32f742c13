#pragma once
// One skin of one character in the skins shop: its price until owned, then
// its equip button. Skin k of character X is owned once "X" + k holds k (so
// skin 0, unset, always is) or when the entry is always owned; "Character-"
// + X holds the equipped index, which the run's character, the selection
// cards and the HUD badge read.
//
// The button buys or equips: an owned skin is equipped (and its card shown);
// a crystal skin bought is owned but not yet equipped; a gold skin bought is
// owned and equipped at once; too little currency pops the shortage notice
// and changes nothing.
#include <string>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Button;
class Text;
}  // namespace eng::ui

namespace game {

class AudioManager;
class MoneyManager;

class UISkinsButtons : public eng::Component {
  ENG_COMPONENT(UISkinsButtons)
 public:
  // ---- Content ----
  std::string characterName;  // "Dual", "Rashidun", ...
  int indexSkin = 0;
  int skinPrice = 0;
  bool buyWithCrystal = false;
  bool alwaysOwned = false;
  eng::Handle<eng::ui::Text> priceText;
  eng::Handle<eng::ui::Button> buyButtons;
  eng::AssetRef<eng::Sprite> buySprite, buyPressedSprite, equipSprite, equippedSprite;
  eng::AssetRef<eng::Template> notEnoughMoneyText;
  eng::Handle<eng::Object> skinsPanel;
  eng::AssetRef<eng::Template> skinsBoughtDisplayPrefabs;
  eng::Handle<eng::Object> skinsBoughtPanel;
  std::string skinsName;
  eng::AssetRef<eng::Sprite> iconsHeadSprite, characterImage;

  // ---- Run-time state ----
  bool haveSkins = false;
  eng::Handle<MoneyManager> moneyManager;
  eng::Handle<AudioManager> audioManager;
  eng::Handle<eng::Object> skinsBoughtDisplayUI;  // the last card made

  void BuySkins();

  void Start() override;
  void Update() override;

  static void Reflect(eng::TypeBuilder<UISkinsButtons>& t);

 private:
  void MarkOwned();
  void ShowCard();
  eng::Object* PopUp(const eng::Template& tmpl, eng::Object& parent, eng::Vec3 at);
};

}  // namespace game

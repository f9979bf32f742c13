#pragma once
// A character card's look: the selected picture while its marker point holds
// the selection marker (ChooseCharacterManager::SpawnSelectionEffect), the
// plain one otherwise, and its description only while its panel point holds
// something.
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Component.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Image;
}

namespace game {

class CharacterPanel : public eng::Component {
  ENG_COMPONENT(CharacterPanel)
 public:
  eng::AssetRef<eng::Sprite> charImages, selectedImages;
  eng::Handle<eng::ui::Image> character;
  eng::Handle<eng::Object> parentPoint, charDesc, panelPoint;

  void Update() override;

  static void Reflect(eng::TypeBuilder<CharacterPanel>& t);
};

}  // namespace game

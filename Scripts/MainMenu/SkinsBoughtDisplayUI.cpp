/*
 * Lists the card's three handles for reflection; UISkinsButtons::ShowCard fills what they point at
 * and skips an empty one.
 */
#include "Scripts/MainMenu/SkinsBoughtDisplayUI.hpp"

#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

void SkinsBoughtDisplayUI::Reflect(eng::TypeBuilder<SkinsBoughtDisplayUI>& t) {
  t.Field("iconHead", &SkinsBoughtDisplayUI::iconHead)
      .Field("characterImage", &SkinsBoughtDisplayUI::characterImage)
      .Field("skinsName", &SkinsBoughtDisplayUI::skinsName);
}

}  // namespace game

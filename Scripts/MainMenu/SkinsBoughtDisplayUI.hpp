#pragma once
// The card shown when a skin is bought or equipped: the skin's head icon,
// the character in it, and the skin's name. No behaviour of its own.
#include "Engine/Core/Component.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class SkinsBoughtDisplayUI : public eng::Component {
  ENG_COMPONENT(SkinsBoughtDisplayUI)
 public:
  eng::Handle<eng::ui::Image> iconHead, characterImage;
  eng::Handle<eng::ui::Text> skinsName;

  static void Reflect(eng::TypeBuilder<SkinsBoughtDisplayUI>& t);
};

}  // namespace game

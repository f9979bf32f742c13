#pragma once
// The description popup over a picked item: its name, its icon and its short
// description, on a small canvas in the world. It removes itself 10 s after
// it was created, so the popups of items picked in quick succession overlap
// for a while.
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace game {

class ItemsDescPopup : public eng::Component {
  ENG_COMPONENT(ItemsDescPopup)
 public:
  static constexpr float kLifetime = 10;  // seconds

  // ---- Content ----
  eng::Handle<eng::ui::Text> itemDesc;
  eng::Handle<eng::ui::Text> itemTitle;
  eng::Handle<eng::ui::Image> itemsImage;

  // ---- Set by the item ----
  std::string textDesc;
  std::string textTitle;

  void Awake() override;
  void Update() override;

  // Shows the item: its short description, its icon and its name.
  void SetupItems(const std::string& m_textDesc, eng::AssetRef<eng::Sprite> m_Image, const std::string& m_textTitle);

  static void Reflect(eng::TypeBuilder<ItemsDescPopup>& t);
};

}  // namespace game

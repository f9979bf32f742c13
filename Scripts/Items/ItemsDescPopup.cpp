/*
 * Fills a popup with an item's texts and icon and times its own removal from the moment it wakes.
 * SetupItems stores the texts and shows them at once; Update then keeps the description label
 * equal to the stored text.
 */
#include "Scripts/Items/ItemsDescPopup.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/UI/Image.hpp"
#include "Engine/UI/Text.hpp"

namespace game {

void ItemsDescPopup::Awake() { world().Destroy(&object(), kLifetime); }

void ItemsDescPopup::Update() {
  // A description written straight to the label is replaced here on the next frame, so change
  // textDesc instead. The title has no such refresh.
  if (eng::ui::Text* label = itemDesc.Get(); label && label->text != textDesc) label->text = textDesc;
}

void ItemsDescPopup::SetupItems(const std::string& m_textDesc, eng::AssetRef<eng::Sprite> m_Image,
                                const std::string& m_textTitle) {
  textDesc = m_textDesc;
  textTitle = m_textTitle;
  if (eng::ui::Image* icon = itemsImage.Get()) icon->sprite = std::move(m_Image);
  if (eng::ui::Text* label = itemDesc.Get()) label->text = textDesc;
  if (eng::ui::Text* label = itemTitle.Get()) label->text = textTitle;
}

void ItemsDescPopup::Reflect(eng::TypeBuilder<ItemsDescPopup>& t) {
  t.Field("itemDesc", &ItemsDescPopup::itemDesc)
      .Field("itemTitle", &ItemsDescPopup::itemTitle)
      .Field("itemsImage", &ItemsDescPopup::itemsImage)
      .State("textDesc", &ItemsDescPopup::textDesc)
      .State("textTitle", &ItemsDescPopup::textTitle);
}

}  // namespace game

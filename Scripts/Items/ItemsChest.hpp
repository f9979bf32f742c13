#pragma once
// A chest standing in a stage. Interacting with it (the character's interact
// trigger touching it) buys it at the item pool's price for its kind: it
// opens for good and throws one capsule of the rarity the pool rolls. Without
// the money it stays shut and floats "Not Enough Money". Its price floats
// over it until it is opened.
//
// Placed in a Tiled map as a copy of Templates/Items/Chest-Random,
// Chest-Uncommon or Chest-Common (the kind is the template's); see
// Content/Maps/README.md.
#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Engine/UI/NamedEnum.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"

namespace eng {
class SpriteRenderer;
}
namespace eng::ui {
class FloatingText;
}

namespace game {

class ItemsChest : public eng::Component {
  ENG_COMPONENT(ItemsChest)
 public:
  // ---- Content ----
  ChestKind chestKind = ChestKind::Random;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::AssetRef<eng::Sprite> openedSprite;
  eng::Handle<eng::ui::FloatingText> priceLabel;
  eng::AssetRef<eng::Template> notEnoughMoneyText;
  eng::Vec3 capsuleOffset{0, 0.8f, 0};  // where the capsule leaves the chest

  // ---- Run time ----
  eng::Handle<ItemsPoolManager> itemsPoolManager;
  bool opened = false;

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // What interacting does: buys and opens the chest, or says the money is short.
  void OpenChest();

  static void Reflect(eng::TypeBuilder<ItemsChest>& t);

 private:
  ItemsPoolManager* Pool();
};

}  // namespace game

namespace eng {
template <>
struct EnumNames<game::ChestKind> {
  static constexpr std::array<std::string_view, 3> names = {"Random", "Uncommon", "Common"};
};
template <>
struct FieldCodec<game::ChestKind> : NamedEnumCodec<game::ChestKind> {};
}  // namespace eng

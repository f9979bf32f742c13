/*
 * Sells a single opening of a chest through the item pool, which supplies the price, judges
 * whether it can be paid and makes the capsule. Update keeps the floating price current, while a
 * touch of the interact trigger leads to OpenChest. Both go through Pool and share the opened
 * flag, which is set once and not cleared here.
 */
#include "Scripts/Items/ItemsChest.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr eng::Vec3 kRefusalAbove{0, 2.1f, 0};  // over the price

}  // namespace

// Gives null while no controller or pool exists; the search is repeated on each call until it
// succeeds, so callers must test the result.
ItemsPoolManager* ItemsChest::Pool() {
  // Found when first needed: the gameplay controller comes from the run-start scene, not the stage.
  if (!itemsPoolManager)
    if (eng::Object* controller = world().FindWithTag(tags::kGameController))
      itemsPoolManager = controller->GetComponent<ItemsPoolManager>();
  return itemsPoolManager.Get();
}

void ItemsChest::Update() {
  eng::ui::FloatingText* label = priceLabel.Get();
  if (!label) return;
  if (opened) {
    if (label->object().activeSelf()) label->object().SetActive(false);
    return;
  }
  if (ItemsPoolManager* pool = Pool()) {
    // Asked for every frame, so a changed price shows at once; the label is written only when its
    // text differs.
    std::string price = std::to_string(pool->PriceOf(chestKind));
    if (label->text != price) label->text = std::move(price);
  }
}

void ItemsChest::OnTriggerEnter2D(eng::Collider2D& other) {
  if (other.object().CompareTag(tags::kPlayerInterract)) OpenChest();
}

void ItemsChest::OpenChest() {
  if (opened) return;
  ItemsPoolManager* pool = Pool();
  if (!pool) return;
  // Read once, so the amount tested is also the amount handed to the pool.
  const std::int32_t price = pool->PriceOf(chestKind);
  if (!pool->CanAfford(price)) {
    // A refusal leaves opened false, so the next touch tries again.
    if (notEnoughMoneyText) world().Instantiate(*notEnoughMoneyText, transform().position() + kRefusalAbove);
    return;
  }
  opened = true;
  if (eng::SpriteRenderer* sprite = spriteRenderer.Get(); sprite && openedSprite) sprite->sprite = openedSprite;
  pool->OpenChest(chestKind, transform().position() + capsuleOffset, price);
}

void ItemsChest::Reflect(eng::TypeBuilder<ItemsChest>& t) {
  t.Field("chestKind", &ItemsChest::chestKind)
      .Field("spriteRenderer", &ItemsChest::spriteRenderer)
      .Field("openedSprite", &ItemsChest::openedSprite)
      .Field("priceLabel", &ItemsChest::priceLabel)
      .Field("notEnoughMoneyText", &ItemsChest::notEnoughMoneyText)
      .Field("capsuleOffset", &ItemsChest::capsuleOffset)
      .State("itemsPoolManager", &ItemsChest::itemsPoolManager)
      .State("opened", &ItemsChest::opened)
      .Op("OpenChest", &ItemsChest::OpenChest);
}

}  // namespace game

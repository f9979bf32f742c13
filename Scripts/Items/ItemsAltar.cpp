/*
 * Offers three drawn items and hands over the one whose slot the player stands on. Start finds the
 * pool manager and the timer, sets the prompt and price and has the slots filled. A contact with
 * the interact tag merely raises collidePlayerInteract; Update turns that request into a sale or a
 * gift. Both create the item by looking it up again in the pool by rarity and name, so the lists
 * filled at the start must stay in slot order. itemHasSpawned closes a merchant altar until its
 * delayed switch-off, while a free one disables itself at once.
 */
#include "Scripts/Items/ItemsAltar.hpp"

#include "Engine/Core/Json.hpp"
#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/UI/FloatingText.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/CollidePlayerChecker.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/MoneyManager.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/Timer.hpp"

namespace game {

namespace {

const eng::OperationName kDeactivating{"ItemsAltar", "DeactivatingItemAltar"};

// The picture an item template shows: the sprite of its root's renderer.
eng::AssetRef<eng::Sprite> TemplateSprite(const eng::Template& item) {
  // Reads the sprite's path from the template's JSON, so no copy of the item has to be created
  // just for its picture. The first SpriteRenderer decides: if it holds no sprite string the
  // result is null, even when a later one does.
  const eng::Json& root = item.json();
  const auto components = root.find("components");
  if (components == root.end() || !components->is_array()) return nullptr;
  for (const eng::Json& c : *components) {
    if (c.value("type", "") != "SpriteRenderer") continue;
    const auto fields = c.find("fields");
    if (fields == c.end() || !fields->contains("sprite") || !(*fields)["sprite"].is_string()) return nullptr;
    std::string error;
    return eng::Assets().Load<eng::Sprite>((*fields)["sprite"].get<std::string>(), error);
  }
  return nullptr;
}

// Content lists may be shorter than kSlots. Slot 2 of a list with two entries gives null, just as
// an empty handle does, so callers need one null check for both.
template <typename T>
T* At(const std::vector<eng::Handle<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

// Acts on a change only, because Update calls it for the arrows every frame; a null object is
// ignored.
void SetActive(eng::Object* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

}  // namespace

// Minute 0 gives 120 and minute 3 gives 120 + 10 * 3 = 150. A negative count is treated like 0.
std::int32_t ItemsAltar::PriceAt(std::int32_t minutes) {
  return minutes >= 1 ? eng::AddWrap(kBasePrice, eng::MulWrap(kPricePerMinute, minutes)) : kBasePrice;
}

// Each bound belongs to the lower rarity: 0.7 is still common, 0.8 is uncommon and 0.96 is rare.
// The tests must stay in rising order, or the wider bound would swallow the common draws.
ItemRarity ItemsAltar::SlotRarity(float r) {
  if (r <= kCommonUpTo) return ItemRarity::Common;
  if (r <= kUncommonUpTo) return ItemRarity::Uncommon;
  return ItemRarity::Rare;
}

// SpawningItems turns this word back into an index, so the two mappings must agree; both take
// whatever is left over as slot 2.
std::string_view ItemsAltar::SlotWord(int slot) {
  if (slot == 0) return "left";
  if (slot == 1) return "middle";
  return "right";
}

// These lower-case words are stored in choosenItemsRarity and compared in CheckingItemPoolManager.
// The capitalised forms of RarityWord would match neither test there and end up as rare.
std::string_view ItemsAltar::RarityLower(ItemRarity rarity) {
  switch (rarity) {
    case ItemRarity::Common:
      return "common";
    case ItemRarity::Uncommon:
      return "uncommon";
    case ItemRarity::Rare:
      break;
  }
  return "rare";
}

eng::Color ItemsAltar::RarityColor(ItemRarity rarity) const {
  switch (rarity) {
    case ItemRarity::Common:
      return commonColor;
    case ItemRarity::Uncommon:
      return uncommonColor;
    case ItemRarity::Rare:
      break;
  }
  return rareColor;
}

// ---- Start ----

void ItemsAltar::Start() {
  if (eng::Object* controller = world().FindWithTag(tags::kGameController)) {
    itemsPoolManager = controller->GetComponent<ItemsPoolManager>();
    if (ItemsPoolManager* pool = itemsPoolManager.Get()) timer = pool->GetComponent<Timer>();
    // Matters when the controller has no pool manager: the price can still follow the run time.
    if (!timer) timer = controller->GetComponent<Timer>();
  }
  if (!audioManager) audioManager = GetComponent<AudioManager>();

  if (altarMerchant) {
    if (eng::ui::FloatingText* prompt = pickText.Get()) prompt->text = kMerchantPrompt;
    const Timer* clock = timer.Get();
    // Counts the minutes already passed once; Update adds the later ones singly. An altar starting
    // at minute 4 asks 160, then 170 after the next minute. Without a timer it starts at 120.
    priceItemsAltar = PriceAt(clock ? clock->timerMinutesCounter : 0);
    for (const auto& effect : auraEffectsAltarMerchant) SetActive(effect.Get(), false);
    ShowPrice();
  } else {
    if (eng::ui::FloatingText* prompt = pickText.Get()) prompt->text = kFreePrompt;
    if (eng::ui::FloatingText* label = price.Get()) label->text = " ";
  }
  // Needs the pool manager looked up above; without it all three slots keep an empty name and no
  // picture.
  SpawningItemsImage();
  for (const auto& glow : auraAltarSpriteRenderer)
    if (eng::SpriteRenderer* sprite = glow.Get()) sprite->SetEnabled(true);
}

void ItemsAltar::SpawningItemsImage() {
  // Sizing the lists to kSlots up front lets the sale and the gift index them by slot, even for a
  // slot that got no item.
  choosenItems.assign(kSlots, "");
  choosenItemsRarity.assign(kSlots, "");
  choosenItemsSprite.assign(kSlots, nullptr);
  ItemsPoolManager* pool = itemsPoolManager.Get();
  for (int slot = 0; slot < kSlots; ++slot) {
    const ItemRarity rarity = SlotRarity(eng::Rng().Value());
    const eng::Template* item = pool ? pool->PickItemTemplate(rarity) : nullptr;
    const auto i = static_cast<size_t>(slot);
    choosenItemsRarity[i] = std::string(RarityLower(rarity));
    // Such a slot keeps its drawn rarity but has no name or sprite, and its aura is not switched
    // on here.
    if (!item) continue;
    choosenItems[i] = item->rootName();
    choosenItemsSprite[i] = TemplateSprite(*item);
    if (eng::SpriteRenderer* picture = At(itemsImageAltar, slot)) picture->sprite = choosenItemsSprite[i];
    SetActive(At(itemAltarAura, slot), true);
    if (eng::SpriteRenderer* glow = At(auraAltar, slot)) glow->color = RarityColor(rarity);
  }
}

// ---- Every frame ----

void ItemsAltar::Update() {
  if (collidePlayerInteract && !itemHasSpawned) {
    if (altarMerchant) {
      ShowPrice();
      HideLabel(pickText);
      const ItemsPoolManager* pool = itemsPoolManager.Get();
      // With no pool manager or money manager this is null, so no sale happens and the request
      // stays pending.
      const MoneyManager* money = pool ? pool->moneyManager.Get() : nullptr;
      // Short of money the request waits: it goes through as soon as the money is there.
      if (money && money->moneyTotal >= priceItemsAltar) {
        const int slot = StandingSlot();
        if (slot < 0) {
          // If the request were kept, it would fire as soon as the player stepped onto a slot,
          // without a new interaction.
          collidePlayerInteract = false;
          return;
        }
        SellMerchant(slot);
      }
    } else {
      const int slot = StandingSlot();
      if (slot < 0) {
        collidePlayerInteract = false;
        return;
      }
      GiveFree(slot);
      // Leaves before the arrow loop: the gift has just hidden the arrows and does not set
      // itemHasSpawned, so the loop would light the one under the player again.
      return;
    }
  }
  if (altarMerchant) {
    if (const Timer* clock = timer.Get(); clock && clock->minutesIncrementing) {
      // Adds once per frame in which the flag is up, so it relies on the timer raising it for a
      // single frame each minute. Two such frames would take 130 to 150 instead of 140.
      priceItemsAltar = eng::AddWrap(priceItemsAltar, kPricePerMinute);
      // ShowPrice also activates the label, which would bring back the price hidden by the sale.
      if (!itemHasSpawned) ShowPrice();
    }
  }
  // A sold altar points at no slot while it waits to switch off.
  if (itemHasSpawned) return;
  for (int slot = 0; slot < kSlots; ++slot) {
    const CollidePlayerChecker* sensor = At(altarCollidePlayer, slot);
    // Several arrows can show at once when sensors overlap, although a request takes just the
    // first of those slots. A slot without a sensor keeps its arrow off.
    SetActive(At(collidePlayerArrow, slot), sensor && sensor->collidePlayer);
  }
}

// With the middle and right sensors both touched this returns 1. A missing sensor counts as nobody
// standing there.
int ItemsAltar::StandingSlot() const {
  for (int slot = 0; slot < kSlots; ++slot)
    if (const CollidePlayerChecker* sensor = At(altarCollidePlayer, slot); sensor && sensor->collidePlayer) return slot;
  return -1;
}

void ItemsAltar::SellMerchant(int slot) {
  SpawningItems(choosenItems[static_cast<size_t>(slot)], std::string(SlotWord(slot)));
  // Charges the same priceItemsAltar that Update has just compared with the money; a minute
  // completing in this frame raises it only afterwards.
  if (ItemsPoolManager* pool = itemsPoolManager.Get())
    if (MoneyManager* money = pool->moneyManager.Get()) money->DecreasingMoney(priceItemsAltar);
  HideLabel(price);
  ClearTheSlots();
  for (const auto& effect : auraEffectsAltarMerchant) SetActive(effect.Get(), true);
  if (eng::SpriteRenderer* altar = spriteRendererAltar.Get(); altar && altarActivatedSprite)
    altar->sprite = altarActivatedSprite;
  HideLabel(pickText);
  // Update keeps running until the delayed switch-off, and this flag is what stops a second sale
  // in those 3 seconds.
  itemHasSpawned = true;
  Invoke(kDeactivating, kMerchantSwitchOff);
}

// Switching the component off at the end ends the frame updates, so unlike the sale this needs no
// flag against a second gift.
void ItemsAltar::GiveFree(int slot) {
  SpawningItems(choosenItems[static_cast<size_t>(slot)], std::string(SlotWord(slot)));
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayRandomly("Spawn");
  ClearTheSlots();
  if (eng::SpriteRenderer* altar = spriteRendererAltar.Get(); altar && altarActivatedSprite)
    altar->sprite = altarActivatedSprite;
  HideLabel(pickText);
  DeactivatingItemAltar();
}

// Clears all three slots, not just the taken one, since one choice uses up the altar. Pictures and
// glows lose their renderer, auras and arrows their whole object; the choosen lists stay filled.
void ItemsAltar::ClearTheSlots() {
  for (const auto& surface : itemAltarColliderGround) SetActive(surface.Get(), false);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (eng::SpriteRenderer* picture = At(itemsImageAltar, slot)) picture->SetEnabled(false);
    SetActive(At(itemAltarAura, slot), false);
    if (eng::SpriteRenderer* glow = At(auraAltar, slot)) glow->SetEnabled(false);
    SetActive(At(collidePlayerArrow, slot), false);
  }
}

void ItemsAltar::SpawningItems(const std::string& itemsName, const std::string& position) {
  // The index picks both the stored rarity and the spawn point: "middle" gives 1. If the rarity
  // list is still too short, as before the slots are filled, "rare" is used.
  const int slot = position == "left" ? 0 : position == "middle" ? 1 : 2;
  CheckingItemPoolManager(choosenItemsRarity.size() > static_cast<size_t>(slot)
                              ? choosenItemsRarity[static_cast<size_t>(slot)]
                              : std::string("rare"),
                          itemsName, slot);
  if (AudioManager* sounds = audioManager.Get()) sounds->PlayForLooping("Buy");
}

void ItemsAltar::CheckingItemPoolManager(const std::string& rarity, const std::string& itemsName, int indexPosition) {
  const ItemsPoolManager* manager = itemsPoolManager.Get();
  if (!manager) return;
  // The word must be the rarity the item was drawn with, because only that one pool is searched; a
  // name from another pool creates nothing.
  const ItemRarity which = rarity == "common"     ? ItemRarity::Common
                           : rarity == "uncommon" ? ItemRarity::Uncommon
                                                  : ItemRarity::Rare;
  const ItemsPool* pool = manager->Pool(which);
  if (!pool) return;
  const eng::Object* point = At(itemSpawnPos, indexPosition);
  // A slot without a spawn point drops its item at the altar's own position.
  const eng::Vec3 at = point ? point->transform().position() : transform().position();
  for (const auto& item : pool->items)
    if (item && item->rootName() == itemsName) world().Instantiate(*item, at);
}

// Disables this component, not the object, so the altar stays in the stage with its activated
// sprite.
void ItemsAltar::DeactivatingItemAltar() { SetEnabled(false); }

// ---- Labels ----

void ItemsAltar::ShowPrice() {
  eng::ui::FloatingText* label = price.Get();
  if (!label) return;
  std::string text = std::to_string(priceItemsAltar);
  // Written only when the number differs, because Update calls this every frame while a merchant's
  // request waits. The label is activated either way, which undoes an earlier HideLabel.
  if (label->text != text) label->text = std::move(text);
  SetActive(&label->object(), true);
}

void ItemsAltar::HideLabel(const eng::Handle<eng::ui::FloatingText>& label) {
  if (eng::ui::FloatingText* text = label.Get()) SetActive(&text->object(), false);
}

// ---- Contacts ----

void ItemsAltar::OnTriggerEnter2D(eng::Collider2D& other) {
  // Only records the request. The slot is looked up in Update, so what counts is where the player
  // stands then, not at the moment of contact.
  if (other.object().CompareTag(tags::kPlayerInterract)) collidePlayerInteract = true;
}

// DeactivatingItemAltar must stay registered under this name: the sale's delayed call reaches it
// through kDeactivating, by its text and not by a pointer.
void ItemsAltar::Reflect(eng::TypeBuilder<ItemsAltar>& t) {
  t.Field("itemSpawnPos", &ItemsAltar::itemSpawnPos)
      .Field("itemAltarAura", &ItemsAltar::itemAltarAura)
      .Field("collidePlayerArrow", &ItemsAltar::collidePlayerArrow)
      .Field("auraAltar", &ItemsAltar::auraAltar)
      .Field("altarCollidePlayer", &ItemsAltar::altarCollidePlayer)
      .Field("itemsImageAltar", &ItemsAltar::itemsImageAltar)
      .Field("auraAltarSpriteRenderer", &ItemsAltar::auraAltarSpriteRenderer)
      .Field("itemAltarColliderGround", &ItemsAltar::itemAltarColliderGround)
      .Field("auraEffectsAltarMerchant", &ItemsAltar::auraEffectsAltarMerchant)
      .Field("commonColor", &ItemsAltar::commonColor)
      .Field("uncommonColor", &ItemsAltar::uncommonColor)
      .Field("rareColor", &ItemsAltar::rareColor)
      .Field("pickText", &ItemsAltar::pickText)
      .Field("price", &ItemsAltar::price)
      .Field("altarMerchant", &ItemsAltar::altarMerchant)
      .Field("altarActivatedSprite", &ItemsAltar::altarActivatedSprite)
      .Field("spriteRendererAltar", &ItemsAltar::spriteRendererAltar)
      .State("itemsPoolManager", &ItemsAltar::itemsPoolManager)
      .State("timer", &ItemsAltar::timer)
      .State("audioManager", &ItemsAltar::audioManager)
      .State("choosenItems", &ItemsAltar::choosenItems)
      .State("choosenItemsRarity", &ItemsAltar::choosenItemsRarity)
      .State("choosenItemsSprite", &ItemsAltar::choosenItemsSprite)
      .State("collidePlayerInteract", &ItemsAltar::collidePlayerInteract)
      .State("itemHasSpawned", &ItemsAltar::itemHasSpawned)
      .State("priceItemsAltar", &ItemsAltar::priceItemsAltar)
      .Op("SpawningItemsImage", &ItemsAltar::SpawningItemsImage)
      .Op("DeactivatingItemAltar", &ItemsAltar::DeactivatingItemAltar);
}

}  // namespace game

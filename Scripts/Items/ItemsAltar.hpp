#pragma once
// An altar in a stage offering three items side by side, left, middle and
// right, each drawn from the item pool on its own (common 70 %, uncommon
// 25 %, rare 5 %; the same item may show twice). The player stands on a
// slot and interacts to take that slot's item; standing on two slots at once
// takes the leftmost. A free altar gives it away and switches off at once. A
// merchant altar (`altarMerchant`) sells it for 120 money plus 10 for every
// minute of the run (the price rises as each minute completes) and switches
// off 3 s after the sale. Each altar serves one choice.
//
// A merchant's request short of money stays pending: the sale goes through
// by itself the moment the money reaches the price while the player stands
// on a slot (off every slot, the request drops then). A request off every
// slot drops at once.
//
// Placed in a Tiled map as a copy of Templates/Items/ItemsAltar (free) or
// Templates/Items/ItemsAltar-Merchant; see Content/Maps/README.md.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"

namespace eng {
class SpriteRenderer;
class Template;
namespace ui {
class FloatingText;
}
}  // namespace eng

namespace game {

class AudioManager;
class CollidePlayerChecker;
class ItemsPoolManager;
class Timer;

class ItemsAltar : public eng::Component {
  ENG_COMPONENT(ItemsAltar)
 public:
  static constexpr int kSlots = 3;  // left, middle, right
  static constexpr std::int32_t kBasePrice = 120;
  static constexpr std::int32_t kPricePerMinute = 10;
  static constexpr float kMerchantSwitchOff = 3;  // seconds from the sale
  static constexpr float kCommonUpTo = 0.7f;      // a slot's draw r: common up to here,
  static constexpr float kUncommonUpTo = 0.95f;   // uncommon up to here, rare above
  static constexpr const char* kMerchantPrompt = "choose one, e to buy";
  static constexpr const char* kFreePrompt = "choose one, e to interact";

  // ---- Content, per slot (left, middle, right) ----
  std::vector<eng::Handle<eng::Object>> itemSpawnPos;                 // where the chosen item appears
  std::vector<eng::Handle<eng::Object>> itemAltarAura;                // on once the slot is filled
  std::vector<eng::Handle<eng::Object>> collidePlayerArrow;           // shown while the player stands there
  std::vector<eng::Handle<eng::SpriteRenderer>> auraAltar;            // the rarity glow
  std::vector<eng::Handle<CollidePlayerChecker>> altarCollidePlayer;  // the player on the slot
  std::vector<eng::Handle<eng::SpriteRenderer>> itemsImageAltar;      // the offered item's picture

  // ---- Content, the altar ----
  std::vector<eng::Handle<eng::SpriteRenderer>> auraAltarSpriteRenderer;  // its glow, on from the start
  std::vector<eng::Handle<eng::Object>> itemAltarColliderGround;          // its standing surfaces
  std::vector<eng::Handle<eng::Object>> auraEffectsAltarMerchant;         // a sale's effects
  eng::Color commonColor{1, 1, 1, 1}, uncommonColor{0.4f, 0.7f, 1, 1}, rareColor{1, 0.8f, 0.3f, 1};
  eng::Handle<eng::ui::FloatingText> pickText;  // the prompt
  eng::Handle<eng::ui::FloatingText> price;     // the price, on a merchant altar
  bool altarMerchant = false;
  eng::AssetRef<eng::Sprite> altarActivatedSprite;  // the used altar's look
  eng::Handle<eng::SpriteRenderer> spriteRendererAltar;

  // ---- Run-time state ----
  eng::Handle<ItemsPoolManager> itemsPoolManager;  // on the object tagged "GameController"
  eng::Handle<Timer> timer;                        // the run timer, on the pool manager's object
  eng::Handle<AudioManager> audioManager;          // its own
  std::vector<std::string> choosenItems;           // the offered items' template names
  std::vector<std::string> choosenItemsRarity;     // "common", "uncommon" or "rare"
  std::vector<eng::AssetRef<eng::Sprite>> choosenItemsSprite;
  bool collidePlayerInteract = false;  // an interact request is pending
  bool itemHasSpawned = false;         // the merchant altar has sold its item
  std::int32_t priceItemsAltar = 0;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  // ---- Operations ----
  // Creates the slot's item ("left", "middle", anything else the right) and plays "Buy".
  void SpawningItems(const std::string& itemsName, const std::string& position);
  // A copy of every template of that rarity's pool named `itemsName`, at the slot's point.
  void CheckingItemPoolManager(const std::string& rarity, const std::string& itemsName, int indexPosition);
  // Fills the three slots.
  void SpawningItemsImage();
  // Switches the altar's behaviour off.
  void DeactivatingItemAltar();

  // The price at a run's minute count (before later rises).
  static std::int32_t PriceAt(std::int32_t minutes);
  // The rarity a slot's draw r in [0, 1] gives.
  static ItemRarity SlotRarity(float r);
  // The slot the player stands on, testing left, then middle, then right; -1 for none.
  int StandingSlot() const;

  static void Reflect(eng::TypeBuilder<ItemsAltar>& t);

 private:
  static std::string_view SlotWord(int slot);
  static std::string_view RarityLower(ItemRarity rarity);
  eng::Color RarityColor(ItemRarity rarity) const;
  void ShowPrice();
  void HideLabel(const eng::Handle<eng::ui::FloatingText>& label);
  void ClearTheSlots();
  void SellMerchant(int slot);
  void GiveFree(int slot);
};

}  // namespace game

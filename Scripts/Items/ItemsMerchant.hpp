#pragma once
// A stage merchant selling item capsules. This piece holds the merchant's
// data (the Old Hourglass item shortens its cooldown); its market, prices and
// departure join it with the item pool.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class ItemsMerchant : public eng::Component {
  ENG_COMPONENT(ItemsMerchant)
 public:
  eng::Handle<eng::Object> merchantIcons;  // "open" marker
  eng::Handle<eng::Object> cooldownIcons;  // cooldown marker
  eng::Handle<eng::Object> teleportEffects;
  eng::AssetRef<eng::Template> notEnoughText;

  std::int32_t priceRandom = 0;
  std::int32_t priceUncommon = 0;
  std::int32_t priceCommon = 0;
  std::int32_t priceGamble = 0;
  float cooldownTimer = 0;  // seconds until the market opens
  bool collideWithEnemy = false;
  bool marketOpen = true;
  bool random = false;
  bool uncommon = false;
  bool common = false;
  bool merchantsGambleTotem = false;
  bool collideWithCamera = false;  // the player is near

  eng::AssetRef<eng::Template> failedTextPopup;
  std::int32_t gambleSuccessCounter = 0;
  float gambleSuccessChance = 0.2f;
  std::vector<std::string> gambleFailedListText;
  eng::AssetRef<eng::Template> despawnWhenBoughtEffect;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Color transparentColor{1, 1, 1, 0};
  eng::AssetRef<eng::Sprite> destroyedSprite;
  std::int32_t buyQuota = 0;  // sales left before an ordinary merchant leaves
  eng::Handle<eng::Object> activatedTotemAuraEffects;
  eng::Handle<eng::Object> player;  // distance reference
  float distanceToPlayer = 0;
  std::int32_t oldCrystalAmount = 0;  // Old Hourglass count when the merchant was created

  static void Reflect(eng::TypeBuilder<ItemsMerchant>& t);
};

}  // namespace game

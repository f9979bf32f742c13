#include "Scripts/Items/ItemsMerchant.hpp"

#include "Engine/Render/SpriteRenderer.hpp"

namespace game {

void ItemsMerchant::Reflect(eng::TypeBuilder<ItemsMerchant>& t) {
  t.Field("merchantIcons", &ItemsMerchant::merchantIcons)
      .Field("cooldownIcons", &ItemsMerchant::cooldownIcons)
      .Field("teleportEffects", &ItemsMerchant::teleportEffects)
      .Field("notEnoughText", &ItemsMerchant::notEnoughText)
      .Field("priceRandom", &ItemsMerchant::priceRandom)
      .Field("priceUncommon", &ItemsMerchant::priceUncommon)
      .Field("priceCommon", &ItemsMerchant::priceCommon)
      .Field("priceGamble", &ItemsMerchant::priceGamble)
      .State("cooldownTimer", &ItemsMerchant::cooldownTimer)
      .State("collideWithEnemy", &ItemsMerchant::collideWithEnemy)
      .Field("marketOpen", &ItemsMerchant::marketOpen)
      .Field("random", &ItemsMerchant::random)
      .Field("uncommon", &ItemsMerchant::uncommon)
      .Field("common", &ItemsMerchant::common)
      .Field("merchantsGambleTotem", &ItemsMerchant::merchantsGambleTotem)
      .State("collideWithCamera", &ItemsMerchant::collideWithCamera)
      .Field("failedTextPopup", &ItemsMerchant::failedTextPopup)
      .State("gambleSuccessCounter", &ItemsMerchant::gambleSuccessCounter)
      .Field("gambleSuccessChance", &ItemsMerchant::gambleSuccessChance)
      .Field("gambleFailedListText", &ItemsMerchant::gambleFailedListText)
      .Field("despawnWhenBoughtEffect", &ItemsMerchant::despawnWhenBoughtEffect)
      .Field("spriteRenderer", &ItemsMerchant::spriteRenderer)
      .Field("transparentColor", &ItemsMerchant::transparentColor)
      .Field("destroyedSprite", &ItemsMerchant::destroyedSprite)
      .Field("buyQuota", &ItemsMerchant::buyQuota)
      .Field("activatedTotemAuraEffects", &ItemsMerchant::activatedTotemAuraEffects)
      .State("player", &ItemsMerchant::player)
      .State("distanceToPlayer", &ItemsMerchant::distanceToPlayer)
      .State("oldCrystalAmount", &ItemsMerchant::oldCrystalAmount);
}

}  // namespace game

#include "Scripts/Player/PlayerHealth.hpp"

#include <algorithm>

#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/IntMath.hpp"
#include "Scripts/Audios/AudioManager.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {

void PlayerHealth::Start() {
  spriteRenderer = GetComponent<eng::SpriteRenderer>();
  // The character's sound table sits on the character or on a child of it; a
  // reference set in content wins.
  if (!audioManager) audioManager = object().root()->GetComponentInChildren<AudioManager>(true);
  currentHealth = DerivedMaxHealth();
  currentShield = DerivedMaxShield();
  damaged = false;
  if (playerStats) healthRegen = playerStats->healthRegen;
}

std::int32_t PlayerHealth::DerivedMaxHealth() const { return playerStats ? playerStats->maxHealth : maxHealth; }
std::int32_t PlayerHealth::DerivedMaxShield() const { return playerStats ? playerStats->maxShield : maxShield; }

void PlayerHealth::Healing(float healAmount) {
  if (isDead) return;
  currentHealth = std::min(eng::AddWrap(currentHealth, eng::TruncToInt(healAmount)), DerivedMaxHealth());
}

void PlayerHealth::Shielding(std::int32_t shieldAmount) {
  if (isDead) return;
  currentShield = std::min(eng::AddWrap(currentShield, shieldAmount), DerivedMaxShield());
}

float PlayerHealth::GetHealthValue() const {
  return maxHealth == 0 ? 0.0f : static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}
float PlayerHealth::GetShieldValue() const {
  return maxShield == 0 ? 0.0f : static_cast<float>(currentShield) / static_cast<float>(maxShield);
}

void PlayerHealth::Reflect(eng::TypeBuilder<PlayerHealth>& t) {
  t.Field("playerStats", &PlayerHealth::playerStats)
      .Field("playerMovement", &PlayerHealth::playerMovement)
      .Field("spriteRenderer", &PlayerHealth::spriteRenderer)
      .Field("audioManager", &PlayerHealth::audioManager)
      .Field("maxHealth", &PlayerHealth::maxHealth)
      .Field("currentHealth", &PlayerHealth::currentHealth)
      .Field("maxShield", &PlayerHealth::maxShield)
      .Field("currentShield", &PlayerHealth::currentShield)
      .Field("healthRegen", &PlayerHealth::healthRegen)
      .Field("delayRegen", &PlayerHealth::delayRegen)
      .Field("initDelayRegen", &PlayerHealth::initDelayRegen)
      .Field("immune", &PlayerHealth::immune)
      .Field("damaged", &PlayerHealth::damaged)
      .Field("isDead", &PlayerHealth::isDead)
      .Field("wasDead", &PlayerHealth::wasDead)
      .Field("crystalHeartCounter", &PlayerHealth::crystalHeartCounter)
      .Field("redColor", &PlayerHealth::redColor)
      .Field("playerCol", &PlayerHealth::playerCol)
      .Field("bloodSplatter", &PlayerHealth::bloodSplatter)
      .Field("damagePopupText", &PlayerHealth::damagePopupText)
      .Field("healsTextPopup", &PlayerHealth::healsTextPopup)
      .Field("reviveEffects", &PlayerHealth::reviveEffects)
      .Field("ambrosiaEffect", &PlayerHealth::ambrosiaEffect)
      .Field("deadSceneMerchants", &PlayerHealth::deadSceneMerchants)
      .Field("deadSceneMerchantsSpawned", &PlayerHealth::deadSceneMerchantsSpawned)
      .Field("chainmailSprite", &PlayerHealth::chainmailSprite)
      .Field("healWeepingFig", &PlayerHealth::healWeepingFig)
      .Field("shieldFurnace", &PlayerHealth::shieldFurnace)
      .Field("initDelayWeepingFig", &PlayerHealth::initDelayWeepingFig)
      .Field("delayWeepingFig", &PlayerHealth::delayWeepingFig)
      .Field("initDelayFurnace", &PlayerHealth::initDelayFurnace)
      .Field("delayFurnace", &PlayerHealth::delayFurnace)
      .Field("collideWeepingFig", &PlayerHealth::collideWeepingFig)
      .Field("collideFurnace", &PlayerHealth::collideFurnace)
      .Field("initDelayAnvil", &PlayerHealth::initDelayAnvil)
      .Field("initDelayHoneyPotion", &PlayerHealth::initDelayHoneyPotion)
      .Field("initDurLightArmor", &PlayerHealth::initDurLightArmor)
      .Field("durLightArmor", &PlayerHealth::durLightArmor)
      .Op("Healing", &PlayerHealth::Healing)
      .Op("Shielding", &PlayerHealth::Shielding);
}

}  // namespace game

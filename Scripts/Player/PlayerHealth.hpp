#pragma once
// The character's health and shield. This piece holds their data and the
// entries the item and level code use (heal, shield, the fractions the health
// bar shows); taking hits, regeneration, the auras, death and revival join it
// with the rest of the character.
#include <cstdint>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
class CapsuleCollider2D;
}  // namespace eng

namespace game {

class PlayerStatsCalculator;
class PlayerMovement;
class AudioManager;

class PlayerHealth : public eng::Component {
  ENG_COMPONENT(PlayerHealth)
 public:
  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;  // same object, taken at start
  eng::Handle<AudioManager> audioManager;           // the character's sound cues (on the character or a child)

  std::int32_t maxHealth = 0;
  std::int32_t currentHealth = 0;
  std::int32_t maxShield = 0;
  std::int32_t currentShield = 0;
  float healthRegen = 0;  // health per regeneration tick
  float delayRegen = 5;
  float initDelayRegen = 5;  // seconds between regeneration ticks
  bool immune = false;
  bool damaged = false;  // a hit landed since the last frame
  bool isDead = false;
  bool wasDead = false;
  std::int32_t crystalHeartCounter = 0;

  eng::Color redColor{1, 0, 0, 1};                // hurt tint
  eng::Handle<eng::CapsuleCollider2D> playerCol;  // the body enemies hit
  eng::AssetRef<eng::Template> bloodSplatter, damagePopupText, healsTextPopup, reviveEffects, ambrosiaEffect,
      deadSceneMerchants;
  eng::Handle<eng::Object> deadSceneMerchantsSpawned;
  std::vector<eng::AssetRef<eng::Sprite>> chainmailSprite;

  std::int32_t healWeepingFig = 0;  // per tick of the aura being touched
  std::int32_t shieldFurnace = 0;
  float initDelayWeepingFig = 0.3f;
  float delayWeepingFig = 0;
  float initDelayFurnace = 0.5f;
  float delayFurnace = 0;
  bool collideWeepingFig = false;
  bool collideFurnace = false;
  float initDelayAnvil = 3;
  float initDelayHoneyPotion = 3;
  float initDurLightArmor = 2;
  float durLightArmor = 0;

  void Start() override;

  // Ignored while dead; the amount is truncated, and health never passes the derived maximum.
  void Healing(float healAmount);
  // Ignored while dead; never past the derived maximum shield.
  void Shielding(std::int32_t shieldAmount);
  // currentHealth / maxHealth and currentShield / maxShield (0 when the maximum is 0).
  float GetHealthValue() const;
  float GetShieldValue() const;

  static void Reflect(eng::TypeBuilder<PlayerHealth>& t);

 private:
  std::int32_t DerivedMaxHealth() const;
  std::int32_t DerivedMaxShield() const;
};

}  // namespace game

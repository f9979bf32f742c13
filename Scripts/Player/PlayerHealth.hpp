#pragma once
// The character's health and shield. Hits go to the shield first at half
// rate, then to health; immune windows ignore them. Health regenerates on a
// period that every hit restarts. Death is noticed in the frame update (so a
// killing hit is seen on the next frame) and opens the dead menu 5 s later;
// the rewarded-ad flow revives through ReviveMehanics.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/Render/Sprite.hpp"

namespace eng {
class SpriteRenderer;
class CapsuleCollider2D;
class Animator;
}  // namespace eng

namespace game {

class PlayerStatsCalculator;
class PlayerMovement;
class AudioManager;
class PlayerStatus;
class PlayerStatusGUI;
class UIPauseMenu;
class PlayerAbilities;
class PlayerItemsParticlesEffects;
class GameManager;
class CameraShake;

class PlayerHealth : public eng::Component {
  ENG_COMPONENT(PlayerHealth)
 public:
  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;          // same object, taken at start
  eng::Handle<AudioManager> audioManager;                   // the character's sound cues (on the character or a child)
  eng::Handle<PlayerStatus> playerStatus;                   // same object, taken at start
  eng::Handle<PlayerStatusGUI> playerStatusGUI;             // the icons over the character (same object by default)
  eng::Handle<PlayerAbilities> playerAbilities;             // same object, taken at start
  eng::Handle<PlayerItemsParticlesEffects> itemsParticles;  // on the character or a child, taken at start
  eng::Handle<GameManager> gameManager;                     // on the object tagged "GameController"
  eng::Handle<CameraShake> cameraShake;                     // on the object tagged "MainCamera", looked up per hit
  eng::Handle<eng::Animator> anim;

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
  eng::AssetRef<eng::Template> crystalHeart;  // effect of the Crystal Heart's save

  // The last player damage popup asked for, and how many (tests and the runner read them).
  std::string lastDamagePopup;
  std::int32_t damagePopupsShown = 0;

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

  // Seconds from death to the dead menu.
  static constexpr float kDeadMenuDelay = 5;
  static constexpr float kReviveImmuneSeconds = 7;
  static constexpr float kCrystalHeartImmuneSeconds = 3;
  static constexpr float kHurtTintSeconds = 0.3f;
  static constexpr const char* kTestDamageKey = "T";  // developer mode only

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // A hit: shield first at half rate, then health; ignored while immune or dead.
  void TakeDamage(std::int32_t damageAmount, bool burn, bool freezing);
  // Immune at once for `dur` seconds of game time. Windows may overlap; the
  // first to end clears `immune`.
  void ResetImmuneDuration(float dur);
  // Only while dead: full health and shield, alive again, immune for 7 s.
  void ReviveMehanics();
  void SetupHealthRegen(float tempHealthRegen);
  void SetupMaxHealth(std::int32_t incMaxHealth);
  // Called from the character's death animation.
  void SpawningDeadSceneMerchant();
  void ReactivateBodyCollider();
  void ResetDeadAnimationBoolean();
  void ResetHurtEffect();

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
  void Die();
  void Regenerate();
  void TouchAuras();
  void AfterHit();
  void LightArmorBoost();
  bool TryChainmailBlock();
  bool TryCrystalHeart(std::int32_t damageAmount);
  void Burst(const std::string& itemsName, std::int32_t amount);
  void Attach(const std::string& itemsName);
  // The player's damage number, or "Immune!", or `textInstead` when given.
  void ShowDamagePopup(std::int32_t damage, bool immune, const std::string& textInstead = "");
  void ShowHealsPopup(float xOffset, const std::string& text, bool shield);
  void ShowStatus(const std::string& name, float seconds);
  void PlayCue(const std::string& cue, bool looping);
  eng::Object* Spawn(const eng::AssetRef<eng::Template>& tmpl);
  // A scene object under "CanvasManager", found by name even while hidden.
  eng::Object* FindOnCanvas(std::string_view name) const;
  // The run's pause menu, on "CanvasManager" (none outside a run).
  UIPauseMenu* PauseMenu() const;

  eng::RoutineId deadSceneRoutine{};

  eng::Routine ImmuneWindow(float dur);
  eng::Routine DeadScene(float wait);
  eng::Routine DelayedShield(float wait, std::int32_t amount);
  eng::Routine DelayedHeal(float wait, std::int32_t amount);
};

}  // namespace game

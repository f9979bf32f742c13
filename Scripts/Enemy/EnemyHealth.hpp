#pragma once
// An enemy's health. Every blow on an enemy comes through TakeDamage: it
// starts the blow's status effects, interrupts the enemy's attack, rolls the
// player's on-hit items, pushes the enemy back, shows the damage number and,
// at zero health, kills the enemy and pays the player.
//
// A killed enemy pays money and experience (unless the blow says `noExp`),
// counts the kill, and goes 2 s later, leaving the after-effects of the
// player's items. Between blows it regenerates 5 % of its maximum every
// `initRegenDelay` seconds. It also takes the blows of the player's
// abilities (M1 and M2, resolved by the character's object name), of the
// blade wave and of the soul stealer staff, and reacts to heal auras and the
// revive angel.
#include <cstdint>
#include <string_view>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class Animator;
class CapsuleCollider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyStatus;
class EnemyBehaviour;
class EnemyBodyCollider;
class PlayerStatsCalculator;
class PlayerAttack;
class PlayerAbilities;
class PlayerHealth;
class PlayerLevel;
class AudioManager;
class CameraShake;
class PlayerItemsParticlesEffects;

class EnemyHealth : public eng::Component {
  ENG_COMPONENT(EnemyHealth)
 public:
  std::int32_t maxHealth = 0;
  std::int32_t currentHealth = 0;
  std::int32_t initMaxHealth = 0;  // kept while a weakening totem holds the enemy
  std::int32_t weakenedCount = 0;  // the weakening totems holding it
  bool isDead = false;             // set once, never cleared
  bool damaged = false;            // in the 0.5 s hit window after a blow
  float initRegenDelay = 7;        // seconds between regeneration steps
  float regenDelay = 0;
  bool isNightWaveArmy = false;

  eng::Handle<EnemyStatus> enemyStatus;
  eng::Handle<EnemyBehaviour> enemyBehaviour;  // none for a static enemy
  eng::Handle<EnemyBodyCollider> bodyCollider;

  // ---- Content ----
  eng::AssetRef<eng::Template> damagePopup, bloodSplatter, iceSplatter, money;
  eng::AssetRef<eng::Template> thorns, furnace, weepingFig, curseOfDynamiteCorpse, curseOfBoreasCorpse, bossCorpse;
  eng::Handle<eng::CapsuleCollider2D> enemyCollider;  // the solid body

  // ---- Found when the enemy starts ----
  eng::Handle<PlayerStatsCalculator> playerStats;  // on the object tagged "PlayerBody"
  eng::Handle<PlayerAttack> playerAttack;          // on the object tagged "Player"
  eng::Handle<PlayerAbilities> playerAbilities;
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<PlayerLevel> playerLevel;
  eng::Handle<AudioManager> audioManager;  // the enemy's own sound table
  eng::Handle<CameraShake> cameraShake;    // on the object tagged "MainCamera"
  // The night wave that sent this enemy; its count of living enemies joins
  // with the village mode (set by the wave, read nowhere yet).
  eng::Handle<eng::Object> crystalPortalNightWave;

  // ---- Written in play ----
  std::int32_t healAmount = 0;    // the last Bloody Veil heal
  float expAmount = 0;            // paid at death
  std::int32_t damageStored = 0;  // the last blow after the critical multiplier
  float damagedDur = 0.1f;        // countdown of the continuous M2 damage
  bool collideWithSoulStealerStaff = false;
  float delayDamagedSoulStealStaff = 0;
  float initDelayDamagedSoulSteal = 1;

  static constexpr float kLifetimeSeconds = 200;
  static constexpr float kHitWindowSeconds = 0.5f;
  static constexpr float kSecondsToRemove = 2;
  static constexpr float kContinuousM2Period = 0.1f;
  static constexpr float kLiftForce = 250;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  // One blow on this enemy; name only what it carries:
  // `health->TakeDamage({.damage = d, .poison = true, .dps = true})`.
  // `poison`, `bleed`, `slow` and `freeze` start those effects; `dps` marks a
  // damage-over-time tick; `noExp` a death that pays nothing; `directDamage`
  // a blow straight from the player's weapon or ability.
  struct Blow {
    std::int32_t damage = 0;
    bool crit = false;
    bool poison = false;
    bool bleed = false;
    bool slow = false;
    bool freeze = false;
    bool dps = false;
    float knockbackForce = 0;
    bool noExp = false;
    bool directDamage = false;
  };
  // The single entry for every blow on this enemy.
  void TakeDamage(const Blow& blow);
  // The same entry as the game's ten-argument operation, in Blow's order.
  void TakeDamage(std::int32_t damage, bool crit, bool poison, bool bleed, bool slow, bool freeze, bool dps,
                  float knockbackForce, bool noExp, bool directDamage);
  // Raises the maximum; an enemy at full health stays at full health.
  void IncrementingEnemyHealth(std::int32_t maxHealthIncrementer);
  // Counts a kill in the preference store and the achievements.
  void KilledCounter();
  void EnemyCameraShake();
  bool CheckDamaged() const { return damaged; }
  void SetupHeals(std::int32_t heals);

  // One ability blow of the table, resolved by the character's object name.
  struct AbilityBlow {
    bool blow = false;  // false: no blow (the M2 keeps its contact for the continuous damage)
    std::int32_t damage = 0;
    float knockback = 0;
    bool forceSlow = false;
    bool lift = false;
  };
  // `abilityDamage` is the abilities' damage, `arrowDamage` the entering
  // projectile's, `maxRangeDamage` and `knockbackForce` the player's.
  static AbilityBlow ResolveAbilityBlow(std::string_view character, bool m2, std::int32_t abilityDamage,
                                        std::int32_t arrowDamage, std::int32_t maxRangeDamage, float knockbackForce);

  static void Reflect(eng::TypeBuilder<EnemyHealth>& t);

 private:
  bool IsStatic() const;
  bool IsBossByBehaviour() const;
  bool IsBossByStatus() const;
  bool IsFrozen() const;
  eng::Animator* HitAnimator() const;
  eng::Rigidbody2D* Body() const;
  eng::SpriteRenderer* Sprite() const;
  void SetDamagedPose(bool on);
  void StartBlowEffects(const Blow& blow);
  void DirectHitRewards(bool crit);
  void LoseHealth(std::int32_t damage, bool crit);
  void ShowHitPose(const Blow& blow);
  void Splatter(const Blow& blow);
  void KnockBack(float knockbackForce);
  void Die(bool noExp);
  void PayRewards();
  void ItemParticles(const char* itemsName, bool onBody);
  void AbilityContact(eng::Object& other, bool m2);
  void ContinuousM2Damage(float dt);
  void DragWithSojutsu();
  void KeepHitPoseAndRegenerate(float dt);
  void DrainBySoulStealer(float dt);
  void ExecuteByShamanTalisman();
  void StartShake();
  eng::Object* Spawn(const eng::AssetRef<eng::Template>& tmpl, eng::Vec3 at);

  eng::Routine EnemyDespawnLifeDur();
  eng::Routine ResetStun();
  eng::Routine DestroyingObject(float durToDestroy);

  eng::Handle<eng::Animator> ownAnimator;                   // a static enemy's hit pose
  eng::Handle<PlayerItemsParticlesEffects> itemsParticles;  // the player's
};

}  // namespace game

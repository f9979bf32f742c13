#pragma once
// The character's basic attack: a hit on every enemy inside a circle in
// front of the character, with one damage roll shared by the enemies and a
// fresh roll of the modifiers (critical, poison, bleed, freeze; slow from the
// Slime Potion) for each of them. A press is buffered and fires as soon as
// the cooldown has run out; touching a wall holds both the attack and the
// cooldown. Ranged characters also shoot a projectile from their attack
// animation, which repeats the area hit where it lands. The Leg Shackle
// turns slides into hits, and the on-hit item projectiles are rolled here.
// A successful roll plays its cue and makes its template's copy, turned the
// way the character looks (the falling strikes high above the character); a
// homing copy is handed its damage, a launcher told its facing.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class PlayerStatsCalculator;
class PlayerMovement;
class PlayerHealth;
class PlayerStatus;
class PlayerStatusGUI;
class PlayerAbilities;
class CharacterAttackStance;
class CharacterController2D;
class CameraShake;
struct ItemProjectileRoll;

class PlayerAttack : public eng::Component {
  ENG_COMPONENT(PlayerAttack)
 public:
  static constexpr float kMeleePush = 25;                             // along the facing, with each swing
  static constexpr float kRangedPush = -20;                           // a shot pushes the shooter back
  static constexpr float kArrowForce = 130;                           // the archer's straight shot
  static constexpr eng::Vec2 kLobForce{40, 10};                       // every other ranged shot, x along the facing
  static constexpr float kItemStrikeHeight = 8;                       // Mjolnir and the Frozen Spear fall from here
  static constexpr const char* kLauncherFacingRight = "FacingRight";  // a launcher animation's parameter

  // One enemy struck by the latest area hit, as it was struck.
  struct Blow {
    std::string target;  // the struck object's name
    std::int32_t damage = 0;
    bool crit = false, poison = false, bleed = false, slow = false, freeze = false;
    static void Reflect(eng::RecordBuilder<Blow>& r) {
      r.Field("target", &Blow::target)
          .Field("damage", &Blow::damage)
          .Field("crit", &Blow::crit)
          .Field("poison", &Blow::poison)
          .Field("bleed", &Blow::bleed)
          .Field("slow", &Blow::slow)
          .Field("freeze", &Blow::freeze);
    }
  };

  eng::Handle<PlayerStatsCalculator> playerStats;
  eng::Handle<PlayerMovement> playerMovement;
  eng::Handle<PlayerStatusGUI> playerStatusGUI;  // the icons over the character (same object by default)
  eng::Handle<PlayerAbilities> playerAbilities;
  eng::Handle<CharacterAttackStance> charAttackStance;
  eng::Handle<CharacterController2D> characterController;
  eng::Handle<PlayerHealth> playerHealth;  // same object, taken at start
  eng::Handle<CameraShake> cameraShake;    // on the main camera, looked up on every attack frame

  float delayAttack = 0;      // cooldown left, seconds
  float initDelayAttack = 0;  // cooldown after each attack
  bool attackButton = false;  // buffered attack request

  eng::Handle<eng::Object> attackPos;     // "AttackPosition", in front of the character
  eng::Handle<eng::Object> bodyCollider;  // centre of the slide attack
  float attackRange = 0;
  bool characterRangeAttack = false;
  eng::AssetRef<eng::Template> projectilesRangeAttack;
  std::uint32_t whatIsEnemies = 0;  // layer mask

  std::int32_t minRangeDamage = 0;
  std::int32_t maxRangeDamage = 0;
  std::int32_t totalDamage = 0;
  bool crit = false;
  bool poison = false;
  bool bleed = false;
  bool slow = false;
  bool freeze = false;

  // Item projectiles.
  eng::AssetRef<eng::Template> bladeWaveEffect, boomerang, shuriken, demonicWisp, wispCrossbow, stoneCannon, mjolnir,
      frozenSpear, frozenArrow;

  // What the attack has done, for the run report.
  std::vector<Blow> lastBlows;  // the latest area hit
  std::int32_t blowsDealt = 0;  // every enemy struck so far

  void Start() override;
  void Update() override;

  // The attack press, forwarded by the gameplay controller.
  void AttackButton();
  void SetupDamage(std::int32_t tempMinDamage, std::int32_t tempMaxDamage);
  // One area hit around `col`'s position on everything on the enemy layers.
  void ApplyBasicAttack(eng::Object& col, std::int32_t damage, float m_knockbackForce);
  // Rolls poison, bleed, freeze and critical again into the result fields.
  void ApplyAttackModifier();
  // The ranged shot, at the release frame of the attack animations.
  void SpawningProjectiles();
  // On-hit item projectile rolls, called by an enemy's health for every direct hit.
  void ProjectilesBoomerang();
  void ProjectilesShuriken();
  void ProjectilesCannonBall();
  void ProjectilesDemonicWisp();
  void ProjectilesHomingArrow();
  void ProjectilesFrozenArrow();
  void ProjectilesMjolnir();
  void ProjectilesFrozenSpear();
  // Blade Wave: a longer reach, and the attack point pushed a little further out.
  void IncrementingAttackRange();

  static void Reflect(eng::TypeBuilder<PlayerAttack>& t);

 private:
  void AttackStep();
  void Attack();
  void SlideAttack();
  std::int32_t RollDamage() const;
  bool Dead() const;
  bool AbilityActive() const;
  bool FacingRight() const;
  eng::Object& AttackPoint() const;
  void PlayCue(const char* cue) const;
  void RollItemProjectile(const ItemProjectileRoll& roll);
  void LaunchBladeWave();

  eng::Handle<PlayerStatus> playerStatus;  // same object
};

}  // namespace game

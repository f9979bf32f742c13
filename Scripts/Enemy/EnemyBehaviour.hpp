#pragma once
// The brain of every moving enemy: it senses the player with a zone ahead
// and a zone behind, patrols when nobody is near, chases along the ground,
// attacks when close enough and then cools down. Editor flags choose the
// kind (melee, ranged, mage, healer, charger, boss, ...).
//
// Pieces of other areas it works with but does not depend on: the boss
// portal (the component "CrystalPortalBosses" on the object named
// "Crystal-Portal", its `fightingBossDone`), the village mode
// ("VillageModeManager" beside the gameplay controller, its
// `villageGameMode`, `villageNightWave` and `villageNightWaveFromEast`) and
// the ghost trail ("EnemyGhostEffect", operation "MakeGhost"). They are
// found by kind name and field name; while a scene has none of them, the
// enemy behaves as outside village mode with the boss fight not yet won.
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Routine.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace eng {
class Animator;
class Rigidbody2D;
class CapsuleCollider2D;
}  // namespace eng

namespace game {

class AudioManager;
class EnemyBackCollider;
class EnemyBodyCollider;
class EnemyFrontCollider;
class EnemyHealth;
class EnemyStatus;
class EnemyWallCheck;
class EnemyWeaponCollider;
class GameManager;
class PlayerHealth;

class EnemyBehaviour : public eng::Component {
  ENG_COMPONENT(EnemyBehaviour)
 public:
  eng::Handle<eng::Animator> anim;
  eng::Handle<eng::Rigidbody2D> rigidbody;
  bool isFacingRight = true;
  bool enemiesBoss = false;
  bool enemiesMage = false;
  bool isCharging = false;
  std::int32_t minEnemyDamage = 0;
  std::int32_t maxEnemyDamage = 0;
  float initDelayAttack = 1;
  float moveSpeed = 1;
  float initMoveSpeed = 1;

  // Line of sight.
  eng::Handle<eng::Object> rayCast;  // origin of the ray
  std::uint32_t rayCastMask = 0;
  float rayCastLength = 1;
  float attackDistance = 1;

  float timer = 1;  // cool-down after an attack, counting down
  float intTimer = 1;

  // This enemy's parts (editor-set; the missing ones are looked up on the enemy when it is created).
  eng::Handle<EnemyHealth> enemyHealth;
  eng::Handle<EnemyBackCollider> enemyBackCollider;
  eng::Handle<EnemyFrontCollider> enemyFrontCollider;
  eng::Handle<EnemyWeaponCollider> enemyWeaponCollider;  // melee hit box or charge weapon; none for shooters
  eng::Handle<EnemyStatus> enemyStatus;
  eng::Handle<EnemyWallCheck> enemyWallCheck;
  eng::Handle<EnemyBodyCollider> enemyBodyCollider;
  eng::Handle<AudioManager> audioManager;  // the enemy sound table
  // What SpawningProjectiles copies: a projectile carrying an EnemyWeaponCollider.
  eng::AssetRef<eng::Template> projectiles;

  // Taken when the enemy is created or starts.
  eng::Handle<eng::Component> enemyGhostEffect;
  eng::Handle<eng::CapsuleCollider2D> enemyCollider;
  eng::Handle<PlayerHealth> healthbarPlayer;
  eng::Handle<eng::Component> crystalPortalBosses;
  eng::Handle<GameManager> gameManager;
  eng::Handle<eng::Component> villageModeManager;

  bool attacking = false;
  bool cooling = false;
  bool chasing = false;
  bool idle = false;
  bool patrol = false;
  bool canAttack = false;
  bool canWalk = true;
  std::int32_t enemyDamage = 0;

  float delayAttack = 0;  // countdown to the next attack chance

  bool enemiesHealer = false;
  bool enemiesRange = false;
  bool enemiesFireType = false;
  bool enemiesBossStomping = false;
  bool enemiesCharging = false;
  bool enemiesPounce = false;
  bool enemiesMortar = false;
  bool enemiesTeleport = false;

  eng::Vec2 enemiesBossProjectilePosition;
  std::vector<eng::AssetRef<eng::Template>> spawnedEnemies;

  float delayTeleport = 0;
  float teleportDuration = 0;
  float initDelayTeleport = 2;

  std::string bossName;
  eng::AssetRef<eng::Template> bossHealthbarUIPrefabs;
  eng::Handle<eng::Object> parentHealthbarHUD;

  eng::Handle<eng::Object> hit;     // what the last line-of-sight ray hit; empty: nothing
  eng::Handle<eng::Object> target;  // what the enemy chases and attacks
  float distance = 0;
  std::int32_t indexNum = 0;  // melee combo step, 1 to 6

  float delayPatrol = 0;
  float initDelayPatrol = 3;
  float durationPatrol = 0;
  float minDurationPatrol = 5;
  float maxDurationPatrol = 10;

  float delayFloating = 0;
  float initDelayFloating = 3;

  float delayJump = 0;
  float initDelayJump = 0.4f;
  float jumpForce = 0;

  std::uint32_t m_WhatIsGround = 0;
  eng::Handle<eng::Object> m_GroundCheck;
  float k_GroundedRadius = 0.1f;
  bool m_Grounded = false;

  float lifetimesEnemies = 30;  // seconds of patrolling before a non-boss vanishes
  eng::ui::ClickEvent OnLandEvent;
  eng::AssetRef<eng::Template> despawnEffect;

  // The hit box's window when the enemy strikes away from the player's view.
  static constexpr float kMeleeHitboxSeconds = 0.2f;
  static constexpr float kStunSeconds = 2;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Interrupts the current attack and runs the cool-down.
  void Cooldown();
  void Flip();
  void OnLanding();
  void AudioEnemiesRanged();
  void ActivateCanWalk();
  void DeactivateCanWalk();
  void Patrol();
  void PatrolMoveDirection();
  void Attack();
  // A blow's knock-back: the feet come loose until its slide is spent.
  void KnockedBack() { LoosenFeet(); }

  // Animation events.
  void SpawningProjectiles();
  void SpawningEnemies();
  void Pouncing();
  void NotPouncing();
  void Stomping();
  // The strike frame: the hit box is on for 0.2 s.
  void AttackMeleeHitbox();

  bool IsDead() const;
  bool InHitWindow() const;
  bool PlayerSideNear() const;  // the player or a troop in either zone
  bool WallAhead() const;
  bool VillageMode() const;
  bool VillageNightWave() const;
  bool FightingBossDone() const;

  static void Reflect(eng::TypeBuilder<EnemyBehaviour>& t);

 private:
  // An enemy walks by its body's velocity, set each physics step from the
  // walk its last frame chose; the physics step carries it along, so walls
  // and bodies stop it and it never jumps through anything.
  //
  // The player's walk renews its speed every physics step, so an enemy whose
  // feet are loose is shoved along at walking pace (into pits, piled against
  // walls) instead of blocking the way. A living enemy that is not walking
  // has its feet planted (no horizontal give to contacts) except while a
  // knock-back or pounce slides it: that ends once the slide has stopped or
  // something starts pushing it faster than the slide was going, and until
  // then the slide, not the walk, moves the body.
  void LoosenFeet();
  void MoveBody();
  bool Sliding(const eng::Rigidbody2D& body);
  void Walk(float speed);                 // along x, units per second, for this frame
  void WalkTowards(eng::Vec2 goal);       // in 2D at moveSpeed, for this frame
  float SpeedTowards(float goalX) const;  // moveSpeed towards x, without overshooting it
  // A healer looks for its allies this often, and in the frame after it turned.
  static constexpr float kAllySensePeriod = 0.1f;
  float allySenseWait = 0;
  bool walking = false;      // the last frame walked
  bool walkingFree = false;  // ... in 2D, not only along x
  eng::Vec2 walkVelocity;
  bool feetLoose = false;
  bool slideStarting = false;  // the force is applied in the coming physics step
  float slideSpeed = 0;

  void TakeParts();
  PlayerHealth* Player();
  bool PlayerDead();
  bool PlayerInFront() const;
  bool PlayerBehind() const;
  // Steps of a frame, in the order Update takes them.
  void LieDead();
  bool PatrolAndAge(float dt);
  void KeepCharging();
  void TeleportStep(float dt);
  void ShowRunning();
  void JumpUpSlopes(float dt);
  void DropLostTarget();
  void MageBehaviour();
  void HealerBehaviour();
  void NonHealerBehaviour();
  void BossBehaviour();
  void NonHealerLogic();
  void HealerLogic();
  void BossLogic();
  void Move();
  void PatrolPause();
  void CastLineOfSight();
  void AttackChance();
  void Charging();
  void Despawn();
  void DieWithTheBossFight();
  void SetWeaponActive(bool active);
  std::int32_t RollDamage() const;
  void SetRun(bool run);
  void Trigger(const std::string& name);
  bool ChargeBlockedByPlayer();

  eng::Routine Stunned(float dur);
  eng::Routine WalkLittleBit(float dur);
  eng::Routine MeleeHitboxWindow(float dur);
  eng::Routine StompingLanding(float wait);
};

}  // namespace game

#pragma once
// An enemy's body trigger, on a child of its root: it turns the player's
// item projectiles and troop blows into EnemyHealth::TakeDamage, notes the
// ability colliders and auras touching the enemy, slings it from
// trampolines and hides it when it is far from the player.
//
// Its contacts are also heard by the components of the enemy's root (the
// trigger belongs to the root's body), and the engine calls this child's
// components first: so the notes it takes (`collideWithM1`, `collideWithM2`)
// are already set when the root's health reads them in the same contact.
//
// Item projectiles and troop hits are told apart by their exact object names
// (the table in the .cpp). The damage of a homing projectile and of a
// soldier's hit box is read from the components "ProjectilesHoming" and
// "TroopsSoldierHitbox" by their field "damage"; while those kinds do not
// exist such a blow does 0 damage.
#include <cstdint>
#include <string>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Animator;
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class EnemyBehaviour;
class EnemyHealth;
class EnemyStatus;
class PlayerStatsCalculator;

class EnemyBodyCollider : public eng::Component {
  ENG_COMPONENT(EnemyBodyCollider)
 public:
  bool enemiesStatic = false;  // an immobile target without a behaviour
  bool enemiesBoss = false;
  bool collideWithM1 = false;
  bool collideWithM2 = false;
  bool collideWithHealer = false;
  bool collideWithCart = false;
  bool collideWithInvisibleAura = false;
  bool collideWithMerchantShield = false;
  bool collideWithCamera = false;  // within nearPlayerDistance of the player
  float distanceToPlayer = 0;
  // Nearer than this the enemy is shown and animated. The templates set it a
  // little past the camera's half-width, so nobody on screen is hidden.
  float nearPlayerDistance = 6.5f;

  eng::Handle<eng::Rigidbody2D> rigidbody;  // the enemy's body, for trampolines
  eng::Handle<EnemyHealth> enemyHealth;
  eng::Handle<EnemyBehaviour> enemyBehaviour;
  eng::Handle<EnemyStatus> enemyStatus;
  bool trampoline = false;
  eng::Color transparentColor{1, 1, 1, 0};
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::Collider2D> col;
  eng::Handle<PlayerStatsCalculator> playerStats;  // the player's stats object, for the distance

  static constexpr float kInvisibleAuraAlpha = 0.3f;
  static constexpr std::int32_t kCrystalObstaclePercent = 20;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<EnemyBodyCollider>& t);

 private:
  bool Frozen() const;
  bool Dead() const;
  eng::Animator* EnemyAnimator() const;
  void UpdateVisibility();
  void Sling(eng::Object& trampolineObject);
  void PlayerProjectileHit(eng::Object& projectile);
};

}  // namespace game

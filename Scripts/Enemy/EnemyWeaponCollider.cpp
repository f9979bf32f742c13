/*
 * Delivers an enemy's damage to the player and to soldiers on contact, and manages the object that
 * carries it. Flags set by content choose its role: a held weapon draws its damage from its owner
 * whenever it is enabled, while other kinds can be given theirs through SetupDamageProjectiles.
 * Start launches, places or times the object, and the trigger callbacks then deal the damage.
 * SetupDirection has to be called before Start, which reads the direction once for the launch.
 */
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"

#include "Engine/Core/MemberNames.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyBehaviour.hpp"
#include "Scripts/Enemy/LateBoundParts.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The soldier component is found and called by these names instead of through its class, so they
// must match the names it is registered under.
const eng::KindName kSoldier{"TroopsSoldierBehaviour"};
const eng::OperationName kSoldierTakeDamage{"TroopsSoldierBehaviour", "TroopsSoldierTakeDamage"};
}  // namespace

void EnemyWeaponCollider::OnEnable() {
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) playerHealth = player->GetComponent<PlayerHealth>();
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  // Each enabling makes a new draw, so a weapon switched on for every blow varies from blow to
  // blow. A minimum of 5 and a maximum of 8 give 5, 6 or 7, as the upper end is left out. Without
  // an owner the damage stays as it was.
  if (IsHeldWeapon()) {
    if (eng::Object* parent = object().parent()) enemyBehaviour = parent->GetComponentInParent<EnemyBehaviour>();
    if (EnemyBehaviour* owner = enemyBehaviour.Get())
      damageAmount = eng::Rng().Range(owner->minEnemyDamage, owner->maxEnemyDamage);
  }
}

void EnemyWeaponCollider::OnDisable() {
  delayDamagingPlayer = 0;
  collidePlayer = false;
}

void EnemyWeaponCollider::Start() {
  forceAmountInit = forceAmount;
  // A teleporting projectile gets no push, since it is placed on its target further down.
  if (projectiles && !teleportingProjectiles && addingForce) {
    const bool right = direction == 1;
    Face(transform(), right);
    if (eng::Rigidbody2D* body = rigidbody2D.Get()) body->AddForce({right ? forceAmount : -forceAmount, 0});
  }
  // The removal is scheduled at once and takes effect after timeToDestroy seconds, which bounds
  // the life of a shot that hits nothing.
  if (projectiles || teleportingProjectiles || explosions) world().Destroy(&object(), timeToDestroy);
  if (playerObstacle) BreakObstacle(kObstacleLifetime);
  if (teleportingProjectiles) {
    if (const eng::Object* player = world().FindWithTag(tags::kPlayer)) {
      // The player's position is read once, so the projectile does not follow. With the player at
      // height 2 and a positionAmount of 3 it appears at height 5.
      eng::Vec3 at = player->transform().position();
      if (repositionProjectiles) at.y += positionAmount;
      transform().SetPosition(at);
    }
  }
}

void EnemyWeaponCollider::Update() {
  if (delayDamagingPlayer > 0) delayDamagingPlayer -= world().time().deltaTime;
}

void EnemyWeaponCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  eng::Object& o = other.object();
  const bool isPlayer = o.CompareTag(tags::kPlayer);
  if (isPlayer || o.CompareTag(tags::kTroops)) {
    eng::Component* soldier = late_bound::FindKind(&o, kSoldier);
    // A worker is no target: the weapon passes it by.
    if (!isPlayer && !soldier) return;
    inRange = true;
    collidePlayer = true;
    if (soldier) soldier->CallOperation(kSoldierTakeDamage, damageAmount, *this);
    // With a wait of 0.5 seconds, a contact at 0 hurts, one at 0.3 does not, and one at 0.6 hurts
    // again. Staying in contact does no further damage, as only entry is handled.
    if (isPlayer && delayDamagingPlayer <= 0) {
      // Fallback for when OnEnable found no player health; the search goes up from the object that
      // was hit.
      if (!playerHealth) playerHealth = o.GetComponentInParent<PlayerHealth>();
      if (PlayerHealth* health = playerHealth.Get()) health->TakeDamage(damageAmount, fireHitbox, iceHitbox);
      delayDamagingPlayer = initDelayDamagingPlayer;
    }
    // A plain projectile is spent on the contact even when the wait kept it from hurting the
    // player. Piercing ones fly on, and explosions last until their scheduled removal.
    if (projectiles && !explosions && !projectilesPiercing)
      world().Destroy(&object());
    else if (playerObstacle)
      BreakObstacle(0);
  }
  // A projectile that meets a wall sticks there: both axes are frozen and its speed is cleared. It
  // is not destroyed here but stays until the removal scheduled in Start.
  if (projectiles && o.CompareTag(tags::kWall)) {
    if (eng::Rigidbody2D* body = rigidbody2D.Get()) {
      body->SetFreezeX(true);
      body->SetFreezeY(true);
      body->SetVelocity({0, 0});
    }
  }
}

void EnemyWeaponCollider::OnTriggerExit2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kPlayer)) return;
  inRange = false;
  collidePlayer = false;
}

void EnemyWeaponCollider::BreakObstacle(float dur) {
  if (breaking_) return;
  breaking_ = true;
  StartRoutine(DestroyingObstacle(dur));
}

eng::Routine EnemyWeaponCollider::DestroyingObstacle(float dur) {
  co_await eng::WaitSeconds{dur};
  // The splatters come before the removal because they take this object's position; without a
  // template the object just disappears.
  if (obstacleSplatter)
    for (int i = 0; i < kObstacleSplatters; ++i) world().Instantiate(*obstacleSplatter, transform().position());
  world().Destroy(&object());
}

// breaking_ is left out, so it is known only inside this class.
void EnemyWeaponCollider::Reflect(eng::TypeBuilder<EnemyWeaponCollider>& t) {
  t.State("damageAmount", &EnemyWeaponCollider::damageAmount)
      .State("direction", &EnemyWeaponCollider::direction)
      .Field("forceAmount", &EnemyWeaponCollider::forceAmount)
      .State("forceAmountInit", &EnemyWeaponCollider::forceAmountInit)
      .State("enemyBehaviour", &EnemyWeaponCollider::enemyBehaviour)
      .State("playerHealth", &EnemyWeaponCollider::playerHealth)
      .State("inRange", &EnemyWeaponCollider::inRange)
      .State("collidePlayer", &EnemyWeaponCollider::collidePlayer)
      .Field("projectiles", &EnemyWeaponCollider::projectiles)
      .Field("explosions", &EnemyWeaponCollider::explosions)
      .Field("teleportingProjectiles", &EnemyWeaponCollider::teleportingProjectiles)
      .Field("playerObstacle", &EnemyWeaponCollider::playerObstacle)
      .Field("projectilesPiercing", &EnemyWeaponCollider::projectilesPiercing)
      .Field("obstacleSplatter", &EnemyWeaponCollider::obstacleSplatter)
      .State("collideWall", &EnemyWeaponCollider::collideWall)
      .State("delayDamagingPlayer", &EnemyWeaponCollider::delayDamagingPlayer)
      .Field("initDelayDamagingPlayer", &EnemyWeaponCollider::initDelayDamagingPlayer)
      .Field("addingForce", &EnemyWeaponCollider::addingForce)
      .Field("timeToDestroy", &EnemyWeaponCollider::timeToDestroy)
      .Field("repositionProjectiles", &EnemyWeaponCollider::repositionProjectiles)
      .Field("positionAmount", &EnemyWeaponCollider::positionAmount)
      .Field("fireHitbox", &EnemyWeaponCollider::fireHitbox)
      .Field("iceHitbox", &EnemyWeaponCollider::iceHitbox)
      .Field("rigidbody2D", &EnemyWeaponCollider::rigidbody2D)
      .Field("boxCollider", &EnemyWeaponCollider::boxCollider)
      .Op("SetupDamageProjectiles", &EnemyWeaponCollider::SetupDamageProjectiles)
      .Op("SetupDirection", &EnemyWeaponCollider::SetupDirection);
}

}  // namespace game

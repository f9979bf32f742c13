/*
 * Throws its object with two forces at start and turns the first touch of ground or a wall into a
 * spawned obstacle with puffs, after which the object destroys itself. Solid and trigger contacts
 * both end in Touch, where the landed flag lets one of them through. The damage is read at that
 * moment, so whoever sets it has to do so before the landing.
 */
#include "Scripts/Enemy/EnemyObstacleSpawner.hpp"

#include <string>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyWeaponCollider.hpp"
#include "Scripts/Tags.hpp"

namespace game {
namespace {

constexpr const char* kFireName = "Fire";
constexpr const char* kIceName = "Ice";

}  // namespace

void EnemyObstacleSpawner::Awake() {
  // A body already assigned in the content is kept; the lookup just fills an empty handle.
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
}

void EnemyObstacleSpawner::Start() {
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) {
    body->AddForce({0, upForce});
    // The minus sign turns the drawn strength towards negative x: with the default 20 and 60 the
    // force lies between -60 and -20.
    body->AddForce({-eng::Rng().Range(minForce, maxForce), 0});
  }
  if (!notEnemiesTrap) world().Destroy(&object(), kTrapLifetime);
}

void EnemyObstacleSpawner::OnCollisionEnter2D(const eng::Collision2D& collision) { Touch(collision.object()); }

void EnemyObstacleSpawner::OnTriggerEnter2D(eng::Collider2D& other) { Touch(other.object()); }

void EnemyObstacleSpawner::Touch(const eng::Object& other) {
  if (landed || !(other.CompareTag(tags::kGround) || other.CompareTag(tags::kWall))) return;
  landed = true;
  const eng::Vec3 at = transform().position();
  if (obstacleToSpawned) {
    if (eng::Object* obstacle = world().Instantiate(*obstacleToSpawned, {at.x, at.y + kObstacleAbove, 0})) {
      if (!notEnemiesTrap)
        if (auto* weapon = obstacle->GetComponentInChildren<EnemyWeaponCollider>(true)) weapon->damageAmount = damage;
      if (fire) obstacle->SetName(kFireName);
      // Set after the fire name, so an obstacle with both flags ends up as "Ice".
      if (ice) obstacle->SetName(kIceName);
    }
  }
  // The puffs do not depend on the obstacle: they also appear when no obstacle template is set.
  if (explosionsEffects)
    for (int i = 0; i < kPuffs; ++i) world().Instantiate(*explosionsEffects, {at.x, at.y + kPuffsAbove, 0});
  world().Destroy(&object());
}

void EnemyObstacleSpawner::Reflect(eng::TypeBuilder<EnemyObstacleSpawner>& t) {
  t.Field("obstacleToSpawned", &EnemyObstacleSpawner::obstacleToSpawned)
      .Field("explosionsEffects", &EnemyObstacleSpawner::explosionsEffects)
      .Field("rigidbody2D", &EnemyObstacleSpawner::rigidbody2D)
      .Field("fire", &EnemyObstacleSpawner::fire)
      .Field("ice", &EnemyObstacleSpawner::ice)
      .Field("notEnemiesTrap", &EnemyObstacleSpawner::notEnemiesTrap)
      .Field("minForce", &EnemyObstacleSpawner::minForce)
      .Field("maxForce", &EnemyObstacleSpawner::maxForce)
      .Field("upForce", &EnemyObstacleSpawner::upForce)
      .State("damage", &EnemyObstacleSpawner::damage)
      .State("landed", &EnemyObstacleSpawner::landed);
}

}  // namespace game

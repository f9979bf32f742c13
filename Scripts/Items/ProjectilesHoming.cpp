/*
 * Flies one projectile through physics steps and trigger contacts. Awake adds the starting push
 * and starts the timer that raises `canCollideEnemies`; each FixedUpdate then opens the collider
 * if allowed, has ChooseTarget fill `target`, lets Steer turn the body towards it, and counts the
 * lifetime down. Contacts that count go through LoseLife. The last life lost, a run-out lifetime
 * and a vanished tracked target all end in DestroyProjectile, whose `destroyed_` flag stops later
 * steps and contacts.
 */
#include "Scripts/Items/ProjectilesHoming.hpp"

#include <algorithm>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Tags.hpp"

namespace game {

namespace {
// The sideways push of a homing projectile's start: a whole number of this range, the top excluded.
constexpr std::int32_t kSidewaysPushMin = -3;
constexpr std::int32_t kSidewaysPushEnd = 3;
constexpr float kTooCloseToSteer = 0.00001f;
}  // namespace

void ProjectilesHoming::Awake() {
  if (!rb2d) rb2d = GetComponent<eng::Rigidbody2D>();
  colliderProjectiles = GetComponent<eng::BoxCollider2D>();
  // A projectile that does not home gets neither push nor timer, so its collider is not switched
  // on here unless `canCollideEnemies` is set from outside.
  if (!homingProjectiles) return;
  if (eng::Rigidbody2D* body = rb2d.Get())
    body->AddForce({static_cast<float>(eng::Rng().Range(kSidewaysPushMin, kSidewaysPushEnd)), 0});
  StartRoutine(CanCollideEnemies(kEnemiesIgnoredSeconds));
}

eng::Routine ProjectilesHoming::CanCollideEnemies(float dur) {
  co_await eng::WaitSeconds{dur};
  canCollideEnemies = true;
}

void ProjectilesHoming::FixedUpdate() {
  if (destroyed_) return;
  // The timer only raises the flag; the collider is opened here, ahead of the `unDestroyable`
  // exit, so such a projectile gets it too.
  if (canCollideEnemies)
    if (eng::BoxCollider2D* box = colliderProjectiles.Get(); box && !box->enabled()) box->SetEnabled(true);
  if (unDestroyable) return;
  if (homingProjectiles) {
    if (!ChooseTarget()) return;
    Steer();
  }
  // The test comes before the subtraction: with steps of 0.02 s, 0.01 s left passes, drops to
  // -0.01, and the next step destroys the projectile. Without `destroyObjectsInSeconds` the value
  // just runs below zero.
  if (durToDestroy < 0 && destroyObjectsInSeconds) {
    DestroyProjectile();
    return;
  }
  durToDestroy -= eng::Time().fixedDeltaTime;
}

// The cases are tried in order: aimed at the player, tracking a given object, hunting, then
// chasing a given target. When the player or a chased target can't be found, `target` keeps its
// last point and the projectile steers on to that.
bool ProjectilesHoming::ChooseTarget() {
  eng::Rigidbody2D* body = rb2d.Get();
  if (projectilesToPlayer) {
    if (!player) player = world().FindWithTag(tags::kPlayer);
    if (const eng::Object* p = player.Get()) {
      const eng::Vec3 at = p->transform().position();
      target = {at.x, at.y};
    }
  } else if (crystalEnemiesTracker) {
    const eng::Object* given = enemy.Get();
    if (!given) {
      DestroyProjectile();
      return false;
    }
    const eng::Vec3 at = given->transform().position();
    target = {at.x, at.y};
  } else if (!projectileChasingTarget) {
    enemy = NearestEnemy();
    // A hunter never times out: it is spent on an enemy, the ground or a wall.
    durToDestroy = eng::Time().deltaTime;
    const eng::Object* prey = enemy.Get();
    if (!prey) {
      if (body) {
        body->SetFreezeRotation(true);
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
      }
      return false;
    }
    target = AimPoint(*prey);
  } else if (const eng::Object* given = enemy.Get()) {
    target = AimPoint(*given);
  }
  // Lifts the freeze a hunter got while it had no prey; without this it could not turn again.
  if (body) body->SetFreezeRotation(false);
  return true;
}

eng::Vec2 ProjectilesHoming::AimPoint(const eng::Object& prey) {
  // An enemy stands on its feet: aiming there would put the shot in the ground first.
  if (const EnemyHealth* health = prey.GetComponent<EnemyHealth>())
    if (const eng::CapsuleCollider2D* capsule = health->enemyCollider.Get()) return capsule->bounds().center();
  const eng::Vec3 at = prey.transform().position();
  return {at.x, at.y};
}

eng::Object* ProjectilesHoming::NearestEnemy() const {
  const eng::Vec3 from = transform().position();
  struct Candidate {
    float distance;
    eng::Object* enemy;
  };
  std::vector<Candidate> candidates;
  for (eng::Object* o : world().FindAllWithTag(tags::kEnemies))
    if (o->activeInHierarchy()) candidates.push_back({(o->transform().position() - from).SqrLength(), o});
  // The nearest first; only the winner's health is looked at, as a corpse is rarely the nearest.
  while (!candidates.empty()) {
    auto nearest = std::min_element(candidates.begin(), candidates.end(),
                                    [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // An enemy without a health part counts as living. A dead one is dropped and the next nearest
    // sought, so null means that no active living enemy is left.
    const EnemyHealth* health = nearest->enemy->GetComponent<EnemyHealth>();
    if (!health || !health->isDead) return nearest->enemy;
    candidates.erase(nearest);
  }
  return nullptr;
}

void ProjectilesHoming::Steer() {
  eng::Rigidbody2D* body = rb2d.Get();
  if (!body) return;
  const eng::Vec2 from = body->position();
  eng::Vec2 towards = target - from;
  // Normalising a near-zero vector would divide by almost nothing; a zero direction gives no turn
  // and the body flies straight on.
  towards = towards.Length() < kTooCloseToSteer ? eng::Vec2{} : towards.Normalized();
  // Example: with the nose up (0, 1) and the target to the right (1, 0), the cross product is 1 *
  // 1 - 0 * 0 = 1, and the minus makes it -rotateSpeed, a clockwise turn.
  const eng::Vec3 up3 = body->transform().up();
  const eng::Vec2 up{up3.x, up3.y};
  // The cross product's sign says which way to turn; it fades as the nose lines up.
  body->SetAngularVelocity(rotateSpeed * -(towards.x * up.y - towards.y * up.x));
  body->SetVelocity(up * speed);
}

void ProjectilesHoming::OnTriggerEnter2D(eng::Collider2D& other) {
  if (unDestroyable || destroyed_) return;
  const eng::Object& touched = other.object();
  if (projectilesToPlayer || notCollideEnemies) {
    if (touched.CompareTag(tags::kPlayer)) LoseLife();
    return;
  }
  if (touched.CompareTag(tags::kEnemiesBody) && canCollideEnemies && homingProjectiles) {
    LoseLife();
    return;
  }
  if (touched.CompareTag(tags::kGround) || touched.CompareTag(tags::kWall)) LoseLife();
}

void ProjectilesHoming::LoseLife() {
  // With 3 lives the first two hits leave 2 and 1, and the third destroys; a count of 0 goes at
  // the first hit, like 1.
  if (projectileLifes <= 1) {
    DestroyProjectile();
    return;
  }
  projectileLifes -= 1;
}

// Does not look at `unDestroyable`: a direct call removes such a projectile as well. The flag is
// set first, so a second call leaves no second impact effect.
void ProjectilesHoming::DestroyProjectile() {
  if (destroyed_) return;
  destroyed_ = true;
  if (impactfulProjectiles && impactEffects) world().Instantiate(*impactEffects, transform().position());
  world().Destroy(&object());
}

void ProjectilesHoming::Reflect(eng::TypeBuilder<ProjectilesHoming>& t) {
  t.Field("rb2d", &ProjectilesHoming::rb2d)
      .Field("spriteRenderer", &ProjectilesHoming::spriteRenderer)
      .Field("speed", &ProjectilesHoming::speed)
      .Field("rotateSpeed", &ProjectilesHoming::rotateSpeed)
      .Field("homingProjectiles", &ProjectilesHoming::homingProjectiles)
      .Field("projectilesToPlayer", &ProjectilesHoming::projectilesToPlayer)
      .Field("projectileChasingTarget", &ProjectilesHoming::projectileChasingTarget)
      .Field("crystalEnemiesTracker", &ProjectilesHoming::crystalEnemiesTracker)
      .Field("impactfulProjectiles", &ProjectilesHoming::impactfulProjectiles)
      .Field("impactEffects", &ProjectilesHoming::impactEffects)
      .Field("notCollideEnemies", &ProjectilesHoming::notCollideEnemies)
      .Field("destroyObjectsInSeconds", &ProjectilesHoming::destroyObjectsInSeconds)
      .Field("durToDestroy", &ProjectilesHoming::durToDestroy)
      .Field("unDestroyable", &ProjectilesHoming::unDestroyable)
      .Field("projectileLifes", &ProjectilesHoming::projectileLifes)
      .Field("damage", &ProjectilesHoming::damage)
      .Field("target", &ProjectilesHoming::target)
      .Field("enemy", &ProjectilesHoming::enemy)
      .State("canCollideEnemies", &ProjectilesHoming::canCollideEnemies)
      .State("colliderProjectiles", &ProjectilesHoming::colliderProjectiles)
      .State("player", &ProjectilesHoming::player)
      .Op("DestroyProjectile", &ProjectilesHoming::DestroyProjectile);
}

}  // namespace game

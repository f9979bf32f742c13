/*
 * Wakes a falling strike on its first contact with an object tagged as ground. Both contact
 * callbacks lead to Touched, which sets the strike on top of the ground and calls ActivateScript;
 * that stops the body, times the removal and switches on the effect parts. The `grounded` flag is
 * shared by both steps and keeps the waking to one time. ActivateScript is also registered as an
 * operation, and called that way it leaves the position alone.
 */
#include "Scripts/Items/ItemsSpawnedActivateOnGrounded.hpp"

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/SpawnObjectsAfterSeconds.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void ItemsSpawnedActivateOnGrounded::Awake() {
  if (!projectilesHoming) projectilesHoming = GetComponent<ProjectilesHoming>();
  // The damage set on this component replaces whatever the projectile part held.
  if (ProjectilesHoming* projectile = projectilesHoming.Get()) projectile->damage = damage;
  world().Destroy(&object(), maxFallSeconds);
}

void ItemsSpawnedActivateOnGrounded::OnTriggerEnter2D(eng::Collider2D& other) { Touched(other); }

void ItemsSpawnedActivateOnGrounded::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.collider) Touched(*collision.collider);
}

void ItemsSpawnedActivateOnGrounded::Touched(const eng::Collider2D& other) {
  if (grounded || !other.object().CompareTag(tags::kGround)) return;
  // A fast fall is heard a step late, partly inside the ground: it stands on top instead.
  if (const eng::Collider2D* own = GetComponent<eng::Collider2D>()) {
    eng::Vec3 at = transform().position();
    // Shifts by the signed gap between the ground's top and the strike's bottom: a top at 2.0 and
    // a bottom at 1.7 raise it by 0.3, while a bottom at 2.1 lowers it by 0.1.
    at.y += other.bounds().max.y - own->bounds().min.y;
    transform().SetPosition(at);
  }
  ActivateScript();
}

void ItemsSpawnedActivateOnGrounded::ActivateScript() {
  // A strike lying on the ground touches it again as it settles: one explosion only.
  if (grounded) return;
  // Set before the parts are switched on, so a further contact or call finds the strike already
  // awake.
  grounded = true;
  // A kinematic body is free of gravity but still moves by its velocity, so both steps are needed
  // to hold the strike still.
  if (eng::Rigidbody2D* falling = body.Get()) {
    falling->SetVelocity({0, 0});
    falling->SetBodyType(eng::RigidbodyType2D::Kinematic);
  }
  world().Destroy(&object(), lingerAfterLanding);
  if (eng::Animator* a = animator.Get()) a->SetEnabled(true);
  if (eng::ParticleSystem* particles = effectParticles.Get()) {
    particles->SetEnabled(true);
    particles->Play();
  }
  if (SpawnObjectsAfterSeconds* spawner = spawnObjectsAfterSeconds.Get()) spawner->SetEnabled(true);
}

void ItemsSpawnedActivateOnGrounded::Reflect(eng::TypeBuilder<ItemsSpawnedActivateOnGrounded>& t) {
  t.Field("effectParticles", &ItemsSpawnedActivateOnGrounded::effectParticles)
      .Field("animator", &ItemsSpawnedActivateOnGrounded::animator)
      .Field("spawnObjectsAfterSeconds", &ItemsSpawnedActivateOnGrounded::spawnObjectsAfterSeconds)
      .Field("projectilesHoming", &ItemsSpawnedActivateOnGrounded::projectilesHoming)
      .Field("damage", &ItemsSpawnedActivateOnGrounded::damage)
      .Field("body", &ItemsSpawnedActivateOnGrounded::body)
      .Field("lingerAfterLanding", &ItemsSpawnedActivateOnGrounded::lingerAfterLanding)
      .Field("maxFallSeconds", &ItemsSpawnedActivateOnGrounded::maxFallSeconds)
      .State("grounded", &ItemsSpawnedActivateOnGrounded::grounded)
      .Op("ActivateScript", &ItemsSpawnedActivateOnGrounded::ActivateScript);
}

}  // namespace game

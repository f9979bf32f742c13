/*
 * Sends an orb particle off through BurstOut as it wakes, and removes one marked expSplatter when
 * it meets the ground or a wall. Trigger and collision contacts both end in Touched, so either
 * collider setup behaves the same.
 */
#include "Scripts/Items/OrbsParticles.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Items/HealingOrbs.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void OrbsParticles::Awake() {
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) BurstOut(*body);
  // Taken once at waking and not refreshed here as the player moves; with no player found it keeps
  // its earlier value.
  if (eng::Object* player = world().FindWithTag(tags::kPlayer)) targetPlayer = player->transform().position();
}

void OrbsParticles::Touched(const eng::Object& other) {
  if (!expSplatter || !canCollide) return;
  if (other.CompareTag(tags::kGround) || other.CompareTag(tags::kWall)) {
    // Cleared first, so touching ground and wall together asks for removal only once.
    canCollide = false;
    world().Destroy(&object());
  }
}

void OrbsParticles::OnTriggerEnter2D(eng::Collider2D& other) { Touched(other.object()); }
void OrbsParticles::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.collider) Touched(collision.collider->object());
}

void OrbsParticles::Reflect(eng::TypeBuilder<OrbsParticles>& t) {
  t.Field("expSplatter", &OrbsParticles::expSplatter)
      .Field("healthSplatter", &OrbsParticles::healthSplatter)
      .Field("rigidbody2D", &OrbsParticles::rigidbody2D)
      .State("targetPlayer", &OrbsParticles::targetPlayer)
      .State("canCollide", &OrbsParticles::canCollide);
}

}  // namespace game

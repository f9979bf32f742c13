/*
 * Answers a trigger contact by spawning effects at this object's own position, not at the contact
 * point; an unset template is skipped without affecting the other, and each ground collider
 * entered spawns a new set.
 */
#include "Scripts/Player/ObjectStompingGround.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void ObjectStompingGround::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kGround)) return;
  const eng::Vec3 at = transform().position();
  if (dustParticle) world().Instantiate(*dustParticle, at);
  if (groundSplatter)
    for (int i = 0; i < kSplatters; ++i) world().Instantiate(*groundSplatter, at);
}

void ObjectStompingGround::Reflect(eng::TypeBuilder<ObjectStompingGround>& t) {
  t.Field("dustParticle", &ObjectStompingGround::dustParticle)
      .Field("groundSplatter", &ObjectStompingGround::groundSplatter);
}

}  // namespace game

#pragma once
// A falling strike (Mjolnir, the Frozen Spear) dropped from above the
// character: it falls inert and comes alive where it lands on the ground,
// switching on its animation, its particles and the delayed spawner that
// makes its explosion. A platform tagged as a wall does not wake it. A
// strike stops where it lands and goes `lingerAfterLanding` seconds later;
// one that never lands (off the edge of the stage) goes after `maxFallSeconds`.
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
class Rigidbody2D;
class ParticleSystem;
}  // namespace eng

namespace game {

class ProjectilesHoming;
class SpawnObjectsAfterSeconds;

class ItemsSpawnedActivateOnGrounded : public eng::Component {
  ENG_COMPONENT(ItemsSpawnedActivateOnGrounded)
 public:
  // ---- Content (the parts start switched off) ----
  eng::Handle<eng::ParticleSystem> effectParticles;
  eng::Handle<eng::Animator> animator;
  eng::Handle<SpawnObjectsAfterSeconds> spawnObjectsAfterSeconds;  // makes the strike's explosion
  eng::Handle<ProjectilesHoming> projectilesHoming;
  std::int32_t damage = 0;
  eng::Handle<eng::Rigidbody2D> body;
  float lingerAfterLanding = 0.6f;
  float maxFallSeconds = 6;

  // ---- Run-time state ----
  bool grounded = false;

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;

  // The landing's awakening; a strike wakes once however often it is called.
  void ActivateScript();

  static void Reflect(eng::TypeBuilder<ItemsSpawnedActivateOnGrounded>& t);

 private:
  void Touched(const eng::Collider2D& other);
};

}  // namespace game

/*
 * Makes a crystal piece hop at a steady interval until the player's body touches it, then bursts
 * it into particles and destroys it. The first ground contact sets grounded, which nothing here
 * clears, so the countdown in Update runs from then on, in the air too. The pickup trigger ends it
 * through pickedUp.
 */
#include "Scripts/Enemy/InterimCrystalPieces.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void InterimCrystalPieces::Awake() {
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  delayMove = initDelayMove;
}

void InterimCrystalPieces::Update() {
  if (!grounded || pickedUp) return;
  delayMove -= world().time().deltaTime;
  if (delayMove > 0) return;
  delayMove = initDelayMove;
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) body->AddForce({0, kHopForce});
}

void InterimCrystalPieces::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.object().CompareTag(tags::kGround)) grounded = true;
}

void InterimCrystalPieces::OnTriggerEnter2D(eng::Collider2D& other) {
  if (pickedUp || !other.object().CompareTag(tags::kPlayerBody)) return;
  // Set before the destroy, because a destroyed object stays until the frame ends: a second
  // trigger in that time returns at the guard above and the particles are not spawned twice.
  pickedUp = true;
  if (crystalParticles)
    for (int i = 0; i < kPickupParticles; ++i) world().Instantiate(*crystalParticles, transform().position());
  world().Destroy(&object());
}

void InterimCrystalPieces::Reflect(eng::TypeBuilder<InterimCrystalPieces>& t) {
  t.Field("crystalParticles", &InterimCrystalPieces::crystalParticles)
      .Field("rigidbody2D", &InterimCrystalPieces::rigidbody2D)
      .Field("initDelayMove", &InterimCrystalPieces::initDelayMove)
      .State("grounded", &InterimCrystalPieces::grounded)
      .State("delayMove", &InterimCrystalPieces::delayMove)
      .State("pickedUp", &InterimCrystalPieces::pickedUp);
}

}  // namespace game

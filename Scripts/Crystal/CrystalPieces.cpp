/*
 * Makes a dropped piece hop on a timer once it has landed, until the player's body enters its
 * trigger and it is destroyed. The collision callback only raises grounded, which Update waits
 * for, and pickedUp ends both the hopping and any further pickup.
 */
#include "Scripts/Crystal/CrystalPieces.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void CrystalPieces::Awake() {
  if (!rigidbody2D) rigidbody2D = GetComponent<eng::Rigidbody2D>();
  delayMove = initDelayMove;
}

void CrystalPieces::Update() {
  if (!grounded || pickedUp) return;
  delayMove -= world().time().deltaTime;
  if (delayMove > 0) return;
  // The wait restarts in full, so time past zero is not carried into the next hop.
  delayMove = initDelayMove;
  if (eng::Rigidbody2D* body = rigidbody2D.Get()) body->AddForce({0, kHopForce});
}

void CrystalPieces::OnCollisionEnter2D(const eng::Collision2D& collision) {
  if (collision.object().CompareTag(tags::kGround)) grounded = true;
}

void CrystalPieces::OnTriggerEnter2D(eng::Collider2D& other) {
  if (pickedUp || !other.object().CompareTag(tags::kPlayerBody)) return;
  // Raised before the destroy, so another body collider entering meanwhile cannot release the
  // particles twice.
  pickedUp = true;
  if (crystalParticles)
    for (int i = 0; i < kPickupParticles; ++i) world().Instantiate(*crystalParticles, transform().position());
  world().Destroy(&object());
}

void CrystalPieces::Reflect(eng::TypeBuilder<CrystalPieces>& t) {
  t.Field("crystalParticles", &CrystalPieces::crystalParticles)
      .Field("rigidbody2D", &CrystalPieces::rigidbody2D)
      .Field("initDelayMove", &CrystalPieces::initDelayMove)
      .State("grounded", &CrystalPieces::grounded)
      .State("delayMove", &CrystalPieces::delayMove)
      .State("pickedUp", &CrystalPieces::pickedUp);
}

}  // namespace game

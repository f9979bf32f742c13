/*
 * Watches what the interact trigger enters and leaves, and starts the teleport-out on
 * PlayerInteract when it enters an activated crystal portal.
 */
#include "Scripts/Player/PlayerInteractCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerInteract.hpp"

namespace game {

// Activation is read only at the moment of entry, so each entry starts at most one teleport, and a
// portal not yet activated leaves collideWithPortal unchanged.
void PlayerInteractCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& entering = other.object();
  if (entering.name() != names::kCrystalPortal) return;
  const CrystalPortal* portal = entering.GetComponent<CrystalPortal>();
  if (!portal || !portal->crystalPortalActivated) return;
  collideWithPortal = true;
  if (PlayerInteract* interact = playerInteract.Get()) interact->Teleporting();
}

void PlayerInteractCollider::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.object().name() == names::kCrystalPortal) collideWithPortal = false;
}

void PlayerInteractCollider::Reflect(eng::TypeBuilder<PlayerInteractCollider>& t) {
  t.Field("playerInteract", &PlayerInteractCollider::playerInteract)
      .State("collideWithPortal", &PlayerInteractCollider::collideWithPortal);
}

}  // namespace game

#include "Scripts/Player/PlayerInteractCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Player/PlayerInteract.hpp"

namespace game {

void PlayerInteractCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  const eng::Object& entering = other.object();
  if (entering.name() != CrystalPortal::kObjectName) return;
  const CrystalPortal* portal = entering.GetComponent<CrystalPortal>();
  if (!portal || !portal->crystalPortalActivated) return;
  collideWithPortal = true;
  if (PlayerInteract* interact = playerInteract.Get()) interact->Teleporting();
}

void PlayerInteractCollider::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.object().name() == CrystalPortal::kObjectName) collideWithPortal = false;
}

void PlayerInteractCollider::Reflect(eng::TypeBuilder<PlayerInteractCollider>& t) {
  t.Field("playerInteract", &PlayerInteractCollider::playerInteract)
      .State("collideWithPortal", &PlayerInteractCollider::collideWithPortal);
}

}  // namespace game

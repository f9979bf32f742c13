#pragma once
// On the character's interact trigger: interacting at a rebuilt crystal
// portal ("Crystal-Portal" with its `crystalPortalActivated`) teleports the
// player out, as the portal sends the run on (the portal itself loads the
// next stage). `collideWithPortal` follows the trigger touching the portal.
#include "Engine/Core/Component.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class PlayerInteract;

class PlayerInteractCollider : public eng::Component {
  ENG_COMPONENT(PlayerInteractCollider)
 public:
  // ---- Content ----
  eng::Handle<PlayerInteract> playerInteract;

  // ---- Run-time state ----
  bool collideWithPortal = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<PlayerInteractCollider>& t);
};

}  // namespace game

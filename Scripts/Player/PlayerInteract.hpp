#pragma once
// The character's side of interacting: holding the interact control switches
// on a small trigger (tagged "PlayerInterract") that portals, altars,
// merchants and buildings react to. The teleport-out effect joins it with the
// portals.
#include "Engine/Core/Component.hpp"

namespace game {

class PlayerInteract : public eng::Component {
  ENG_COMPONENT(PlayerInteract)
 public:
  eng::Handle<eng::Object> interractTrigger;  // inactive until interact is held

  // Interact pressed / released.
  void InterractThings();
  void NotInterractThings();

  static void Reflect(eng::TypeBuilder<PlayerInteract>& t);
};

}  // namespace game

#pragma once
// The character's side of interacting: holding the interact control switches
// on a small trigger (tagged "PlayerInterract") that portals, altars,
// merchants and buildings react to, each in its own way; the trigger meets
// what it is switched on inside of as well as what comes into it.
//
// A press while the character is frozen is dropped: the trigger stays off for
// the rest of that hold, even once the freeze ends, until interact is let go
// and pressed again (the held control calls InterractThings every frame).
//
// The teleport-out effect that portals use (Teleporting): the character
// vanishes in a flash ("SFX-Despawn"), cannot be hit or touch anything, the
// HUD goes and the screen fades to black; the body is held where it stood
// (without its capsule it would fall through the floor) until the next scene,
// whose spawn intro shows the character and the HUD again.
#include <cstddef>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {
class SpriteRenderer;
}

namespace game {

class PlayerHealth;

class PlayerInteract : public eng::Component {
  ENG_COMPONENT(PlayerInteract)
 public:
  static constexpr float kFadeDelay = 0.5f;
  static constexpr int kCrystalShards = 10;
  static constexpr const char* kDespawnCue = "SFX-Despawn";
  static constexpr const char* kCrystalTeleportTrigger = "CrystalTeleport";

  // ---- Content ----
  eng::Handle<eng::Object> interractTrigger;  // inactive until interact is held
  eng::AssetRef<eng::Template> crystalSplatter;
  eng::AssetRef<eng::Template> playerTeleportEffects;

  // ---- Run-time state ----
  eng::Handle<PlayerHealth> playerHealth;
  eng::Handle<eng::SpriteRenderer> spriteRenderer;
  eng::Handle<eng::Object> uIPauseMenu;  // the gameplay canvas, found when a teleport-out starts
  bool teleportingCrystal = false;
  bool pressDropped = false;  // this hold began while frozen
  bool bodyHeld = false;      // teleported out: the body waits for the next scene
  std::size_t heldInScene = 0;

  void Awake() override;
  void Update() override;

  // Interact pressed (every frame while held) / released.
  void InterractThings();
  void NotInterractThings();
  void Teleporting();
  void PlayerTeleportEffects();
  // The character's animation event: crystal shards burst from the character.
  void CharacterCrystalTeleport();

  static void Reflect(eng::TypeBuilder<PlayerInteract>& t);

 private:
  bool Frozen() const;
  void HoldBody(bool held);
};

}  // namespace game

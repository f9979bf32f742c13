#pragma once
// A trigger the player walks into. A leaving teleporter fades the screen to
// black and, 1 s after the contact, has the stage's crystal portal load the
// next stage. Any other teleporter puts the player back at `spawnPoint` at
// once (under a pit, say), with no fade.
//
// A put-back teleporter under a pit also returns to `spawnPoint`, at rest,
// what the player would have picked up (an item, a capsule, a healing orb, a
// crystal piece) and enemies: otherwise a drop that rolls into the pit lies on
// its floor out of reach (or falls for ever where the pit has none), and an
// enemy knocked in lives on down there, where nobody can reach it, so the
// crystal that released it never shatters. Coins need nothing, as they home
// in on the player wherever they are; everything else falls on.
//
// The pause menu's fade and the crystal portal's load are reached by
// operation name on their objects, "CanvasManager" and "Crystal-Portal".
#include "Engine/Core/Component.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class Teleporter : public eng::Component {
  ENG_COMPONENT(Teleporter)
 public:
  static constexpr float kFadeDelay = 0.1f;
  static constexpr float kLeaveAfter = 1;

  // ---- Content ----
  eng::Handle<eng::Object> spawnPoint;  // where a put-back teleporter sends the player
  bool teleportingToNextScene = false;

  // ---- Found when it starts ----
  eng::Handle<eng::Object> uiPauseMenu;
  eng::Handle<eng::Object> crystalPortal;

  // Whether `object` (a body's object) comes back out of a pit: a pick-up or an enemy.
  static bool ReturnsFromPit(const eng::Object& object);

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void TeleportToNextScene();

  static void Reflect(eng::TypeBuilder<Teleporter>& t);

 private:
  void PutBack(eng::Collider2D& other);
};

}  // namespace game

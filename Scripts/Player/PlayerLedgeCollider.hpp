#pragma once
// A small trigger on the character, near its top front, that notices the
// top of a wall (objects tagged "Ledge"). A climbing character that reaches
// one is lifted a little so it can hop over, and a jump press against the
// wall while the ledge is in reach hops it up.
#include "Engine/Core/Component.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class PlayerMovement;
class CharacterController2D;

class PlayerLedgeCollider : public eng::Component {
  ENG_COMPONENT(PlayerLedgeCollider)
 public:
  static constexpr float kLiftOnReach = 0.2f;

  bool collideWithLedge = false;
  eng::Handle<PlayerMovement> playerMovement;                // from the parents, at creation
  eng::Handle<CharacterController2D> characterController2D;  // from the parents, at creation

  void Awake() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<PlayerLedgeCollider>& t);
};

}  // namespace game

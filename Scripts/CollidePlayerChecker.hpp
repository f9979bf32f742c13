#pragma once
// A trigger that tells its owner (an altar, the boss portal, a totem, the
// village) whether the player is inside it.
//
// The player is several colliders (the character and its body). When one of
// them leaves, the flag drops and the trigger is switched off and on again,
// so any part still inside enters afresh at the next physics step and sets
// the flag back.
#include "Engine/Core/Component.hpp"

namespace eng {
class Collider2D;
}

namespace game {

class CollidePlayerChecker : public eng::Component {
  ENG_COMPONENT(CollidePlayerChecker)
 public:
  bool collidePlayer = false;

  void OnTriggerEnter2D(eng::Collider2D& other) override;
  void OnTriggerExit2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<CollidePlayerChecker>& t);

 private:
  static bool IsPlayerPart(const eng::Collider2D& collider);
};

}  // namespace game

#pragma once
// The player's body trigger, on a child of the character: the player's side
// of a catapult launch. A ready catapult the body touches takes one jump and
// slings the character straight up; Rashidun in the middle of an ability
// passes over it (the catapult still fires and reloads on its own side).
#include "Engine/Core/Component.hpp"

namespace eng {
class CapsuleCollider2D;
class Collider2D;
}  // namespace eng

namespace game {

class CharacterController2D;
class PlayerAbilities;
class PlayerMovement;
class CatapultTrampoline;

class PlayerBodyCollider : public eng::Component {
  ENG_COMPONENT(PlayerBodyCollider)
 public:
  eng::Handle<CharacterController2D> characterController2D;  // from the parents, at start
  eng::Handle<PlayerAbilities> playerAbilities;              // from the parents, at start
  eng::Handle<eng::CapsuleCollider2D> capsuleCollider;       // its own
  eng::Handle<PlayerMovement> playerMovement;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;

  static void Reflect(eng::TypeBuilder<PlayerBodyCollider>& t);

 private:
  // Rashidun's abilities move the body themselves (the charge, the rise and
  // stomp); a launch in the middle would throw the stomp off its landing.
  bool RidesThroughCatapults() const;
  void SlingFrom(const CatapultTrampoline& catapult);
};

}  // namespace game

/*
 * Tracks whether the trigger is touching a ledge and nudges a wall-touching character upward on
 * contact. Awake finds the parent components, and the trigger callbacks keep collideWithLedge up
 * to date for other code to read.
 */
#include "Scripts/Player/PlayerLedgeCollider.hpp"

#include "Engine/Physics/Collider2D.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void PlayerLedgeCollider::Awake() {
  playerMovement = GetComponentInParent<PlayerMovement>();
  characterController2D = GetComponentInParent<CharacterController2D>();
}

// The lift happens once per entry and only while the controller reports a wall; collideWithLedge
// is set either way, so a ledge reached without wall contact still counts.
void PlayerLedgeCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kLedge)) return;
  if (CharacterController2D* controller = characterController2D.Get())
    if (controller->isTouchingWall) controller->transform().Translate({0, kLiftOnReach, 0});
  collideWithLedge = true;
}

void PlayerLedgeCollider::OnTriggerExit2D(eng::Collider2D& other) {
  if (other.object().CompareTag(tags::kLedge)) collideWithLedge = false;
}

void PlayerLedgeCollider::Reflect(eng::TypeBuilder<PlayerLedgeCollider>& t) {
  t.State("collideWithLedge", &PlayerLedgeCollider::collideWithLedge)
      .State("playerMovement", &PlayerLedgeCollider::playerMovement)
      .State("characterController2D", &PlayerLedgeCollider::characterController2D);
}

}  // namespace game

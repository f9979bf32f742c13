/*
 * Slings the character upwards when this trigger enters a ready catapult. Start finds the
 * controller and abilities on the parents; a trigger entry then passes the tag, ability and
 * readiness tests before SlingFrom acts on the controller's rigid body.
 */
#include "Scripts/Player/PlayerBodyCollider.hpp"

#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/CatapultTrampoline.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/CharacterController2D.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerMovement.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void PlayerBodyCollider::Start() {
  characterController2D = GetComponentInParent<CharacterController2D>();
  playerAbilities = GetComponentInParent<PlayerAbilities>();
  capsuleCollider = GetComponent<eng::CapsuleCollider2D>();
}

bool PlayerBodyCollider::RidesThroughCatapults() const {
  const eng::Object* character = object().parent();
  // Without a parent or an abilities component the answer is no, so the catapult slings as usual.
  if (!character || character->name() != names::kCharacterRashidun || !playerAbilities) return false;
  return playerAbilities->activeM1 || playerAbilities->activeM2;
}

void PlayerBodyCollider::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.object().CompareTag(tags::kTrampoline)) return;
  auto* catapult = other.object().GetComponentInParent<CatapultTrampoline>();
  // Readiness is tested only on entry: a catapult that becomes ready while the body is already
  // inside does not sling it from here.
  if (!catapult || RidesThroughCatapults() || !catapult->readyToSling) return;
  SlingFrom(*catapult);
}

void PlayerBodyCollider::SlingFrom(const CatapultTrampoline& catapult) {
  // The jump is taken before the body is looked up, so it is spent even if there is none to
  // launch.
  if (playerMovement) playerMovement->jumpQuota -= 1;
  eng::Rigidbody2D* body = characterController2D ? characterController2D->rigidbody.Get() : nullptr;
  if (!body) return;
  // Clearing the velocity first keeps a fall or a run from altering the launch.
  body->SetVelocity({0, 0});
  body->AddForce({0, catapult.slingPower});
}

void PlayerBodyCollider::Reflect(eng::TypeBuilder<PlayerBodyCollider>& t) {
  t.Field("characterController2D", &PlayerBodyCollider::characterController2D)
      .Field("playerAbilities", &PlayerBodyCollider::playerAbilities)
      .State("capsuleCollider", &PlayerBodyCollider::capsuleCollider)
      .Field("playerMovement", &PlayerBodyCollider::playerMovement);
}

}  // namespace game

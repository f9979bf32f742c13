/*
 * Plays the attack animations in turn and pushes the body with each. Awake() fills in references
 * left unset, Attack() fires the next trigger and raises `attacking`, and LateUpdate() lowers it
 * once the animator reports "Idle".
 */
#include "Scripts/Player/CharacterAttackStance.hpp"

#include <string>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Player/CharacterController2D.hpp"

namespace game {

void CharacterAttackStance::Awake() {
  if (!animator) animator = GetComponentInChildren<eng::Animator>(true);
  if (!characterController) characterController = GetComponent<CharacterController2D>();
  // The controller's own body is preferred; if its handle is still empty, the lookup on this
  // object takes over.
  if (!rigidbody)
    if (CharacterController2D* controller = characterController.Get()) rigidbody = controller->rigidbody;
  if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody2D>();
}

// After the animation step: an attack started in this frame's update has
// already left "Idle" by then, so it is not taken for over before it begins.
void CharacterAttackStance::LateUpdate() {
  const eng::Animator* anim = animator.Get();
  if (attacking && anim && anim->GetCurrentAnimatorStateInfo().IsName("Idle")) attacking = false;
}

void CharacterAttackStance::Attack(float force) {
  // Runs 1 to 6 and wraps: 0 gives "Atk1", 5 gives "Atk6", and 6 gives "Atk1" again.
  indexNum = indexNum < kAttackAnimations ? indexNum + 1 : 1;
  if (eng::Animator* anim = animator.Get()) anim->SetTrigger("Atk" + std::to_string(indexNum));
  const CharacterController2D* controller = characterController.Get();
  // Without a controller the facing is read from the transform instead.
  const bool facingRight = controller ? controller->m_FacingRight : IsFacingRight(transform());
  if (eng::Rigidbody2D* body = rigidbody.Get()) body->AddForce({facingRight ? force : -force, 0});
  attacking = true;
}

void CharacterAttackStance::Reflect(eng::TypeBuilder<CharacterAttackStance>& t) {
  t.Field("attacking", &CharacterAttackStance::attacking)
      .Field("indexNum", &CharacterAttackStance::indexNum)
      .Field("animator", &CharacterAttackStance::animator)
      .Field("characterController", &CharacterAttackStance::characterController)
      .Field("rigidbody", &CharacterAttackStance::rigidbody);
}

}  // namespace game

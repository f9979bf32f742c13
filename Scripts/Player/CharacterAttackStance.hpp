#pragma once
// The look and feel of the basic attack: each attack plays the next of the
// six attack animations (the cycle never restarts, so pauses do not bring
// back the first swing) and nudges the character along its facing. The
// character counts as attacking until its animator is back in "Idle".
#include <cstdint>

#include "Engine/Core/Component.hpp"

namespace eng {
class Animator;
class Rigidbody2D;
}  // namespace eng

namespace game {

class CharacterController2D;

class CharacterAttackStance : public eng::Component {
  ENG_COMPONENT(CharacterAttackStance)
 public:
  static constexpr std::int32_t kAttackAnimations = 6;  // triggers "Atk1" .. "Atk6"

  bool attacking = false;
  std::int32_t indexNum = 0;  // the attack animation used last; 0 before the first
  eng::Handle<eng::Animator> animator;
  eng::Handle<CharacterController2D> characterController;
  eng::Handle<eng::Rigidbody2D> rigidbody;

  void Awake() override;
  void LateUpdate() override;

  // The next attack animation, and a push of `force` along the facing
  // (a negative force pushes the character backwards).
  void Attack(float force);

  static void Reflect(eng::TypeBuilder<CharacterAttackStance>& t);
};

}  // namespace game

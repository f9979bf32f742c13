#pragma once
// The physics side of the character's motor: ground and wall probes, wall
// slide and climb, air drag and the jump force. This piece holds its data,
// which the gameplay controller and the touch controls keep a reference to;
// the physics step joins it with the motor.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {
class Rigidbody2D;
}

namespace game {

class PlayerMovement;

class CharacterController2D : public eng::Component {
  ENG_COMPONENT(CharacterController2D)
 public:
  float m_MovementSmoothing = 0.05f;  // seconds of horizontal velocity smoothing
  bool m_AirControl = false;
  std::uint32_t m_WhatIsGround = 0;  // layer masks
  std::uint32_t m_WhatIsWall = 0;
  eng::Handle<eng::Object> m_GroundCheck;
  float k_GroundedRadius = 0.1f;
  eng::Handle<eng::Object> wallCheck;
  float wallCheckDistance = 0;
  eng::Handle<PlayerMovement> playerMovement;
  bool m_Grounded = false;
  bool isTouchingWall = false;
  bool isWallSliding = false;
  bool isWallClimbing = false;
  float wallSlideSpeed = 0;
  float airDragMultiplier = 0.95f;  // per physics step, airborne with no input
  float variableJumpHeightMultiplier = 0;
  eng::Handle<eng::Rigidbody2D> rigidbody;
  bool m_FacingRight = true;
  eng::Vec3 m_Velocity{};

  static void Reflect(eng::TypeBuilder<CharacterController2D>& t);
};

}  // namespace game

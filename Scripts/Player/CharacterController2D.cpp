#include "Scripts/Player/CharacterController2D.hpp"

#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {

void CharacterController2D::Reflect(eng::TypeBuilder<CharacterController2D>& t) {
  t.Field("m_MovementSmoothing", &CharacterController2D::m_MovementSmoothing)
      .Field("m_AirControl", &CharacterController2D::m_AirControl)
      .Field("m_WhatIsGround", &CharacterController2D::m_WhatIsGround)
      .Field("m_WhatIsWall", &CharacterController2D::m_WhatIsWall)
      .Field("m_GroundCheck", &CharacterController2D::m_GroundCheck)
      .Field("k_GroundedRadius", &CharacterController2D::k_GroundedRadius)
      .Field("wallCheck", &CharacterController2D::wallCheck)
      .Field("wallCheckDistance", &CharacterController2D::wallCheckDistance)
      .Field("playerMovement", &CharacterController2D::playerMovement)
      .Field("m_Grounded", &CharacterController2D::m_Grounded)
      .Field("isTouchingWall", &CharacterController2D::isTouchingWall)
      .Field("isWallSliding", &CharacterController2D::isWallSliding)
      .Field("isWallClimbing", &CharacterController2D::isWallClimbing)
      .Field("wallSlideSpeed", &CharacterController2D::wallSlideSpeed)
      .Field("airDragMultiplier", &CharacterController2D::airDragMultiplier)
      .Field("variableJumpHeightMultiplier", &CharacterController2D::variableJumpHeightMultiplier)
      .Field("rigidbody", &CharacterController2D::rigidbody)
      .Field("m_FacingRight", &CharacterController2D::m_FacingRight)
      .Field("m_Velocity", &CharacterController2D::m_Velocity);
}

}  // namespace game

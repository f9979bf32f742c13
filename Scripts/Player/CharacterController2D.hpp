#pragma once
// The physics side of the character's motor. Each physics step it keeps the
// wall slide and wall climb states, caps the wall slide's fall, drags the
// character in the air, then probes for a wall ahead and for ground under
// the feet, raising the landing event when the feet find ground again, and
// lets the feet grip the ground they stand on. It
// offers the smoothed horizontal move (which also turns the character), the
// jump force, the climb step and the slide impulse; the control side
// (PlayerMovement) and the abilities call them.
#include <cstdint>

#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"
#include "Engine/UI/UIEvent.hpp"

namespace eng {
class Rigidbody2D;
class Animator;
class Collider2D;
}  // namespace eng

namespace game {

class PlayerMovement;

class CharacterController2D : public eng::Component {
  ENG_COMPONENT(CharacterController2D)
 public:
  // Air jumps and wall jumps push this much harder than a jump from the ground.
  static constexpr float kAirJumpFactor = 1.15f;
  // The slide's speed per unit of move speed and slide power; doubled in the air.
  static constexpr float kSlideSpeedFactor = 0.03f;
  // How far a wall jump first steps away from the wall.
  static constexpr float kWallJumpStepAway = 0.15f;

  // The defaults below are the shipped tuning, which the character templates
  // may override: a jump rises about 3 units, a quick second jump takes the
  // character about 5 up, a wall slide falls at most 2 units a second, and
  // the wall probe reaches 0.1 past a 0.6-wide body from its middle.
  float m_MovementSmoothing = 0.05f;  // seconds of horizontal velocity smoothing
  bool m_AirControl = true;
  std::uint32_t m_WhatIsGround = 0;  // layer masks
  std::uint32_t m_WhatIsWall = 0;
  eng::Handle<eng::Object> m_GroundCheck;
  float k_GroundedRadius = 0.1f;
  eng::Handle<eng::Object> wallCheck;
  float wallCheckDistance = 0.4f;
  eng::Handle<PlayerMovement> playerMovement;
  bool m_Grounded = false;
  bool isTouchingWall = false;
  bool isWallSliding = false;
  bool isWallClimbing = false;
  float wallSlideSpeed = 2;                  // fastest fall while wall sliding
  float airDragMultiplier = 0.95f;           // per physics step, airborne with no input
  float variableJumpHeightMultiplier = 390;  // the jump force, pushing for one physics step
  // How hard the feet grip the ground, mixed with the ground's own friction
  // as two surfaces mix (the square root of the product). The grip is the
  // motor's, not the body's: the body itself is smooth (its template gives it
  // no friction), so walls, step faces, corners and ceilings never hold it,
  // and on the ground the feet brake the character as a rough body would (a
  // slide runs out after about four units, a walk within half of one).
  float footFriction = 35;
  eng::Handle<eng::Rigidbody2D> rigidbody;
  bool m_FacingRight = true;
  // The side of the wall the probe last touched; a wall jump leaves it from
  // this side even when the walk has turned the character in the same frame.
  bool wallOnRight = true;
  eng::Vec3 m_Velocity{};  // the smoothing's rate
  eng::ui::ClickEvent OnLandEvent;

  void Awake() override;
  void FixedUpdate() override;

  // Smoothed horizontal move towards moveAmount x 10 units per second, and
  // the turn when it points the other way. Airborne without air control (and
  // not wall sliding) it does nothing.
  void Move(float moveAmount);
  // From the ground: the jump force. In the air: the velocity first goes to
  // zero, then the force is kAirJumpFactor times larger.
  void JumpWithMultiplier();
  // Rises at climbSpeed plus the frame time, keeping the horizontal velocity.
  void WallClimbing(float climbSpeed);
  // Against a wall (climbing or sliding): a wall jump. Otherwise the slide's
  // horizontal burst along the facing, twice as fast in the air.
  void Sliding(float moveSpeed, float slidePower);
  void Flip();

  // One step of the critically damped smoothing from current to target over
  // smoothTime, with its rate state; stops at the target rather than passing it.
  static eng::Vec3 SmoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& rate, float smoothTime, float deltaTime);

  static void Reflect(eng::TypeBuilder<CharacterController2D>& t);

 private:
  void ApplyMovement();
  // On the ground, one physics step of the feet's friction: the horizontal
  // velocity, relative to the ground the body stands on, loses at most the
  // mixed friction times what that ground pushes back this step (gravity's
  // pull and any fall it stops; nothing once a jump lifts the body off it).
  // In the air, nothing.
  void GripTheGround();
  void ProbeWall();
  void ProbeGround(bool wasGrounded);
  bool BelongsToCharacter(const eng::Object& other) const;
  bool LedgeHanging() const;
  eng::Animator* CharacterAnimator() const;

  // The ground the body stands on, or comes down on within a fall of `fall`
  // this step (none in the air or beside a wall), how it moves, and how far
  // into the step the feet reach it (0 when they stand on it).
  struct Foothold {
    eng::Collider2D* ground = nullptr;
    eng::Vec2 velocity{};
    float reachedAt = 0;
  };
  Foothold FindFoothold(float fall) const;
  // The rest of a landing's grip, put on at the start of the step after it.
  void CarryTheLanding();

  // How far below the body the physics step still makes a contact (the skin
  // it keeps around box shapes).
  static constexpr float kContactReach = 0.01f;
  eng::Handle<eng::Collider2D> feet;  // the body's solid capsule
  float landingCarry = 0;
};

}  // namespace game

#include "Scripts/Player/CharacterController2D.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Engine/Anim/Animator.hpp"
#include "Engine/Core/Time.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Facing.hpp"
#include "Scripts/Player/PlayerMovement.hpp"

namespace game {
namespace {

constexpr float kMoveScale = 10;  // a move amount becomes this many units per second

void KeepOnlyRotationFrozen(eng::Rigidbody2D& body) {
  body.SetFreezeX(false);
  body.SetFreezeY(false);
  body.SetFreezeRotation(true);
}

}  // namespace

void CharacterController2D::Awake() {
  rigidbody = GetComponent<eng::Rigidbody2D>();
  m_FacingRight = true;
  for (const auto& c : object().components())
    if (auto* shape = dynamic_cast<eng::CapsuleCollider2D*>(c.get()); shape && !shape->isTrigger()) {
      feet = shape;
      break;
    }
}

// ---- The physics step ----

void CharacterController2D::FixedUpdate() {
  CarryTheLanding();
  isWallSliding = isTouchingWall && !m_Grounded && !LedgeHanging();
  ApplyMovement();
  const bool wasGrounded = m_Grounded;
  m_Grounded = false;
  ProbeWall();
  ProbeGround(wasGrounded);
  GripTheGround();
}

void CharacterController2D::GripTheGround() {
  eng::Rigidbody2D* body = rigidbody.Get();
  if (!m_Grounded || !body || body->bodyType() != eng::RigidbodyType2D::Dynamic) return;
  // The step ahead adds gravity and the forces pushing this step (a jump, a
  // swing's lunge) before the ground answers: the grip acts on what the
  // velocity is about to be, as the rough body's friction did.
  const float step = eng::Time().fixedDeltaTime;
  const eng::Vec2 kick = body->pendingForce() * (step / body->mass());
  const float pull = -eng::Physics2D::gravity().y * body->gravityScale() * step;
  const eng::Vec2 v = body->velocity();
  const eng::Vec2 ahead{v.x + kick.x, v.y + kick.y - pull};
  // The ground pushes back as much as it stops the body sinking into it.
  const float push = std::max(0.0f, -ahead.y);
  const Foothold foothold = FindFoothold(push * step);
  if (!foothold.ground) return;
  const float most = std::sqrt(footFriction * foothold.ground->friction()) * push;
  const float slip = ahead.x - foothold.velocity.x;
  const float gripped = std::fabs(slip) <= most ? foothold.velocity.x : ahead.x - std::copysign(most, slip);
  // Feet that come down on the ground partway through the step keep their
  // speed until they touch it: this step goes at the mean of the two speeds,
  // and the next one starts from the gripped speed.
  const float mean = foothold.reachedAt * ahead.x + (1 - foothold.reachedAt) * gripped;
  landingCarry = gripped - mean;
  body->SetVelocity({mean - kick.x, v.y});
}

void CharacterController2D::CarryTheLanding() {
  if (landingCarry == 0) return;
  if (eng::Rigidbody2D* body = rigidbody.Get()) {
    const eng::Vec2 v = body->velocity();
    body->SetVelocity({v.x + landingCarry, v.y});
  }
  landingCarry = 0;
}

CharacterController2D::Foothold CharacterController2D::FindFoothold(float fall) const {
  Foothold found;
  const eng::Collider2D* shape = feet.Get();
  if (!shape) return found;
  // The lowest point of the body, and just below it as far as the physics
  // step's contacts reach: ground there is what the body stands on. A wall
  // beside the feet is no foothold, and neither is a one-way platform the
  // body is still passing through.
  const eng::Bounds2D box = shape->bounds();
  const eng::Vec2 sole{box.center().x, box.min.y - kContactReach};
  const eng::Vec2 heel{sole.x, box.min.y + box.extents().x};
  auto holds = [&](const eng::Collider2D& ground) {
    return !ground.isTrigger() && !BelongsToCharacter(ground.object()) &&
           !(ground.oneWay() && ground.OverlapPoint(heel));
  };
  auto take = [&](eng::Collider2D* ground) {
    if (found.ground && ground->friction() <= found.ground->friction()) return;
    found.ground = ground;
    const eng::Rigidbody2D* carrier = ground->attachedRigidbody();
    found.velocity = carrier ? carrier->velocity() : eng::Vec2{};
  };
  for (eng::Collider2D* ground : eng::Physics2D::OverlapPointAll(sole, m_WhatIsGround))
    if (holds(*ground)) take(ground);
  if (found.ground || fall <= 0) return found;
  // Not there yet: ground that the fall reaches within this step.
  for (const eng::RaycastHit2D& hit : eng::Physics2D::RaycastAll(sole, {0, -1}, fall, m_WhatIsGround)) {
    if (!holds(*hit.collider)) continue;
    take(hit.collider);
    found.reachedAt = std::clamp(hit.distance / fall, 0.0f, 1.0f);
    break;
  }
  return found;
}

void CharacterController2D::ApplyMovement() {
  eng::Rigidbody2D* body = rigidbody.Get();
  if (!body) return;
  const PlayerMovement* movement = playerMovement.Get();
  const bool sliding = movement && movement->isSliding;
  const bool hanging = LedgeHanging();
  const float horizontalMove = movement ? movement->horizontalMove : 0;

  if (isWallSliding && !isWallClimbing && !sliding && !hanging) {
    eng::Vec2 v = body->velocity();
    if (v.y < -wallSlideSpeed) body->SetVelocity({v.x, -wallSlideSpeed});
  }
  if (hanging) isWallSliding = false;
  if (!m_Grounded && !isWallSliding && horizontalMove == 0) {
    eng::Vec2 v = body->velocity();
    body->SetVelocity({v.x * airDragMultiplier, v.y});
  }
  if (isWallClimbing) {
    body->SetGravityScale(0);
    KeepOnlyRotationFrozen(*body);
  } else {
    body->SetGravityScale(1);
  }
  if (isWallClimbing) {
    isWallSliding = false;
  } else if (isWallSliding) {
    // A wall slide keeps the climb off and leaves the rest of the movement
    // alone; the probes below still run, or the slide would never end.
    isWallClimbing = false;
    return;
  }
  if (!isTouchingWall || m_Grounded) isWallClimbing = false;
}

void CharacterController2D::ProbeWall() {
  const eng::Object* origin = wallCheck.Get();
  if (!origin) {
    isTouchingWall = false;
    return;
  }
  const eng::Vec3 from = origin->transform().position();
  const eng::Vec2 ahead{m_FacingRight ? 1.0f : -1.0f, 0};
  isTouchingWall = static_cast<bool>(eng::Physics2D::Raycast({from.x, from.y}, ahead, wallCheckDistance, m_WhatIsWall));
  if (isTouchingWall) wallOnRight = m_FacingRight;
}

void CharacterController2D::ProbeGround(bool wasGrounded) {
  const eng::Object* feet = m_GroundCheck.Get();
  if (!feet) return;
  const eng::Vec3 at = feet->transform().position();
  const std::vector<eng::Collider2D*> touching =
      eng::Physics2D::OverlapCircleAll({at.x, at.y}, k_GroundedRadius, m_WhatIsGround);
  for (eng::Collider2D* ground : touching) {
    if (BelongsToCharacter(ground->object())) continue;
    m_Grounded = true;
    // Once per ground collider: landing across two of them lands twice.
    if (!wasGrounded) OnLandEvent.Invoke();
  }
}

bool CharacterController2D::BelongsToCharacter(const eng::Object& other) const {
  return &other == &object() || other.IsChildOf(&object());
}

bool CharacterController2D::LedgeHanging() const {
  const PlayerMovement* movement = playerMovement.Get();
  return movement && movement->ledgeHanging;
}

eng::Animator* CharacterController2D::CharacterAnimator() const {
  if (const PlayerMovement* movement = playerMovement.Get())
    if (eng::Animator* animator = movement->anim.Get()) return animator;
  return GetComponent<eng::Animator>();
}

// ---- Movement ----

eng::Vec3 CharacterController2D::SmoothDamp(eng::Vec3 current, eng::Vec3 target, eng::Vec3& rate, float smoothTime,
                                            float deltaTime) {
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const eng::Vec3 d = current - target;
  const eng::Vec3 t = (rate + d * omega) * deltaTime;
  rate = (rate - t * omega) * k;
  eng::Vec3 result = target + (d + t) * k;
  // Passing the target (the result lies beyond it, seen from where we started) stops there.
  const eng::Vec3 toTarget = target - current;
  const eng::Vec3 beyond = result - target;
  if (toTarget.x * beyond.x + toTarget.y * beyond.y + toTarget.z * beyond.z > 0) {
    result = target;
    rate = {};
  }
  return result;
}

void CharacterController2D::Move(float moveAmount) {
  if (!m_Grounded && !m_AirControl && !isWallSliding) return;
  if (eng::Rigidbody2D* body = rigidbody.Get()) {
    const eng::Vec2 v = body->velocity();
    const eng::Vec3 target{moveAmount * kMoveScale, v.y, 0};
    const eng::Vec3 smoothed =
        SmoothDamp({v.x, v.y, 0}, target, m_Velocity, m_MovementSmoothing, eng::Time().deltaTime);
    body->SetVelocity({smoothed.x, smoothed.y});
  }
  if ((moveAmount > 0 && !m_FacingRight) || (moveAmount < 0 && m_FacingRight)) Flip();
}

void CharacterController2D::Flip() {
  if (m_FacingRight) {
    TurnAround(transform());
    m_FacingRight = false;
  } else {
    Face(transform(), true);
    m_FacingRight = true;
  }
}

void CharacterController2D::JumpWithMultiplier() {
  eng::Rigidbody2D* body = rigidbody.Get();
  if (!body) return;
  if (m_Grounded) {
    body->AddForce({0, variableJumpHeightMultiplier}, eng::ForceMode2D::Force);
  } else {
    body->SetVelocity({0, 0});
    body->AddForce({0, variableJumpHeightMultiplier * kAirJumpFactor}, eng::ForceMode2D::Force);
  }
}

void CharacterController2D::WallClimbing(float climbSpeed) {
  if (eng::Rigidbody2D* body = rigidbody.Get())
    body->SetVelocity({body->velocity().x, climbSpeed + eng::Time().deltaTime});
  isWallClimbing = true;
}

void CharacterController2D::Sliding(float moveSpeed, float slidePower) {
  eng::Rigidbody2D* body = rigidbody.Get();
  if (isWallClimbing || isWallSliding) {
    // Away from the wall: a character already turned away by this frame's
    // walk is not turned back into it.
    if (m_FacingRight == wallOnRight) Flip();
    const eng::Vec3 at = transform().position();
    transform().SetPosition({at.x + (wallOnRight ? -kWallJumpStepAway : kWallJumpStepAway), at.y, 0});
    if (body) {
      body->SetVelocity({0, 0});
      body->AddForce({0, variableJumpHeightMultiplier * kAirJumpFactor}, eng::ForceMode2D::Force);
    }
    if (eng::Animator* animator = CharacterAnimator()) animator->SetTrigger("DoubleJump");
    return;
  }
  if (!body) return;
  const float direction = m_FacingRight ? 1.0f : -1.0f;
  const float airFactor = m_Grounded ? 1.0f : 2.0f;
  body->SetVelocity({direction * moveSpeed * slidePower * airFactor * kSlideSpeedFactor, 0});
}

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
      .State("m_Grounded", &CharacterController2D::m_Grounded)
      .State("isTouchingWall", &CharacterController2D::isTouchingWall)
      .State("isWallSliding", &CharacterController2D::isWallSliding)
      .State("isWallClimbing", &CharacterController2D::isWallClimbing)
      .Field("wallSlideSpeed", &CharacterController2D::wallSlideSpeed)
      .Field("airDragMultiplier", &CharacterController2D::airDragMultiplier)
      .Field("variableJumpHeightMultiplier", &CharacterController2D::variableJumpHeightMultiplier)
      .Field("footFriction", &CharacterController2D::footFriction)
      .Field("rigidbody", &CharacterController2D::rigidbody)
      .Field("m_FacingRight", &CharacterController2D::m_FacingRight)
      .Field("wallOnRight", &CharacterController2D::wallOnRight)
      .State("m_Velocity", &CharacterController2D::m_Velocity)
      .Op("Flip", &CharacterController2D::Flip);
  eng::ui::EventField(t, "OnLandEvent", &CharacterController2D::OnLandEvent);
}

}  // namespace game

/*
 * Turns side-on objects by local rotation about the vertical axis. Face sets a direction whatever
 * the present one, while TurnAround multiplies a half turn onto it, so calling it twice restores
 * the pose.
 */
#include "Scripts/Facing.hpp"

namespace game {
namespace {

constexpr float kHalfTurnDegrees = 180;
constexpr eng::Vec3 kVertical{0, 1, 0};

}  // namespace

eng::Quat FacingRotation(bool right) {
  return right ? eng::Quat::Identity() : eng::Quat::AngleAxis(kHalfTurnDegrees, kVertical);
}

void Face(eng::Transform& transform, bool right) { transform.SetLocalRotation(FacingRotation(right)); }

void TurnAround(eng::Transform& transform) {
  transform.SetLocalRotation(transform.localRotation() * FacingRotation(false));
}

bool IsFacingRight(const eng::Transform& transform) { return !transform.IsMirrored(); }

}  // namespace game

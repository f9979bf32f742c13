/*
 * Finds the player once at start, then moves the camera a share of the way toward the player plus
 * offset on each physics step. Without a target the camera stays where it is.
 */
#include "Scripts/CameraFollows.hpp"

#include "Engine/Core/World.hpp"
#include "Scripts/Tags.hpp"

namespace game {

void CameraFollows::Start() {
  eng::Object* player = world().FindWithTag(tags::kPlayer);
  target = player;
  character = player;
}

eng::Vec3 CameraFollows::FollowStep(eng::Vec3 current, eng::Vec3 desired, float smoothSpeed, float maxHeight) {
  // At a share of 0.125, a camera at x 0 heading for 8 goes to 1, then to 1.875, so it slows as it
  // closes in.
  eng::Vec3 next = current + (desired - current) * eng::Clamp01(smoothSpeed);
  if (next.y >= maxHeight) next.y = maxHeight;
  return next;
}

void CameraFollows::FixedUpdate() {
  if (!target) return;
  desiredPosition = target->transform().position() + offset;
  transform().SetPosition(FollowStep(transform().position(), desiredPosition, smoothSpeed, maxHeight));
}

void CameraFollows::Reflect(eng::TypeBuilder<CameraFollows>& t) {
  t.State("target", &CameraFollows::target)
      .State("character", &CameraFollows::character)
      .Field("smoothSpeed", &CameraFollows::smoothSpeed)
      .Field("offset", &CameraFollows::offset)
      .Field("maxHeight", &CameraFollows::maxHeight)
      .State("desiredPosition", &CameraFollows::desiredPosition);
}

}  // namespace game

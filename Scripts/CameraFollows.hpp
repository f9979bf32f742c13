#pragma once
// Keeps the scene's main camera on the player with a smoothed lag, never
// above the scene's height limit. The follow runs on the physics step, so the
// lag is the same whatever the frame rate.
#include "Engine/Core/Component.hpp"
#include "Engine/Math/Vec.hpp"

namespace game {

class CameraFollows : public eng::Component {
  ENG_COMPONENT(CameraFollows)
 public:
  eng::Handle<eng::Object> target;     // the player, found when the camera starts
  eng::Handle<eng::Object> character;  // the same player
  float smoothSpeed = 0.125f;          // share of the remaining distance closed per physics step
  eng::Vec3 offset;                    // camera position relative to the player
  float maxHeight = 0;                 // highest camera y
  eng::Vec3 desiredPosition;           // player position + offset, as of the last step

  void Start() override;
  void FixedUpdate() override;

  // One physics step of the follow: from `current` toward `desired` by the
  // smoothing share (kept within 0..1), then held at or below `maxHeight`.
  static eng::Vec3 FollowStep(eng::Vec3 current, eng::Vec3 desired, float smoothSpeed, float maxHeight);

  static void Reflect(eng::TypeBuilder<CameraFollows>& t);
};

}  // namespace game

/*
 * Shakes the camera by adding a random offset each frame, sized by a strength curve. A shake
 * starts when Update sees the start flag or when another component runs Shaking itself. Each
 * running shake keeps its own elapsed time and base position, while duration and curve are shared.
 */
#include "Scripts/CameraShake.hpp"

#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/CameraFollows.hpp"

namespace game {

float CameraShake::StrengthCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (time <= b.time) {
      // With keys (0, 0) and (0.5, 1), time 0.25 is halfway along the span and gives 0.5.
      float span = b.time - a.time;
      return span > 0 ? eng::Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
  }
  return keys.back().value;
}

void CameraShake::Awake() { cameraFollows = GetComponent<CameraFollows>(); }

void CameraShake::Update() {
  if (!start) return;
  // Cleared first, so that one request starts one shake rather than one every frame.
  start = false;
  StartRoutine(Shaking());
}

eng::Routine CameraShake::Shaking() {
  // The shake usually runs on the caller's component, which may outlive the
  // camera (a scene load): after each wait the camera is reached only through this.
  eng::Handle<CameraShake> self = this;
  eng::Vec3 base = transform().position();
  float elapsed = 0;
  // A duration of 0 never enters the loop, which also keeps the division below from dividing by
  // zero.
  while (self && elapsed < self->duration) {
    eng::Transform& camera = self->transform();
    base = camera.position();
    elapsed += self->world().time().deltaTime;
    float strength = self->animationCurve.Evaluate(elapsed / self->duration);
    camera.SetPosition(base + eng::Rng().InsideUnitSphere() * strength);
    co_await eng::NextFrame();
  }
  // Returns the camera to where the last frame found it, before that frame's offset was added.
  if (self) self->transform().SetPosition(base);
}

void CameraShake::StopShaking() {
  if (cameraFollows) transform().SetPosition(cameraFollows->transform().position());
}

void CameraShake::Reflect(eng::TypeBuilder<CameraShake>& t) {
  t.Field("duration", &CameraShake::duration)
      .Field("animationCurve", &CameraShake::animationCurve)
      .Field("start", &CameraShake::start)
      .Field("cameraFollows", &CameraShake::cameraFollows)
      .Op("StopShaking", &CameraShake::StopShaking);
}

}  // namespace game

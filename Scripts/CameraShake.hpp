#pragma once
// Brief shakes of the main camera when a hit, a kill or a stomp asks for one.
//
//   if (auto* cam = world().FindWithTag("MainCamera"))
//     if (auto* shake = cam->GetComponent<CameraShake>()) StartRoutine(shake->Shaking());
//
// A caller runs the shake on one of its own components; several shakes may
// run at once. Each frame a shake offsets the camera from where it stands by
// a random point in the unit sphere scaled by the strength curve, so the
// offsets build on each other while the follow pulls the camera back.
#include <vector>

#include "Engine/Core/Component.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Core/Routine.hpp"

namespace game {

class CameraFollows;

class CameraShake : public eng::Component {
  ENG_COMPONENT(CameraShake)
 public:
  // Shake strength over the shake's course (time 0 at the start, 1 at the
  // end): straight lines between the keys, the end keys' values beyond them.
  struct StrengthCurve {
    struct Key {
      float time = 0;
      float value = 0;
      static void Reflect(eng::RecordBuilder<Key>& r) { r.Field("time", &Key::time).Field("value", &Key::value); }
    };
    std::vector<Key> keys;  // in order of time

    float Evaluate(float time) const;
    static void Reflect(eng::RecordBuilder<StrengthCurve>& r) { r.Field("keys", &StrengthCurve::keys); }
  };

  float duration = 0;  // seconds
  StrengthCurve animationCurve;
  bool start = false;                        // starts one shake on the next frame
  eng::Handle<CameraFollows> cameraFollows;  // on the same object, taken at creation

  void Awake() override;
  void Update() override;

  eng::Routine Shaking();
  // Called when the game pauses; shakes already running go on.
  void StopShaking();

  static void Reflect(eng::TypeBuilder<CameraShake>& t);
};

}  // namespace game

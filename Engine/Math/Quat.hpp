#pragma once
// Rotations. Scene objects rotate in 3D because a character faces left by a
// half turn about the vertical axis, which mirrors everything below it.
#include "Engine/Math/Vec.hpp"

namespace eng {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  // Euler angles in degrees, applied about z, then x, then y.
  static Quat FromEuler(Vec3 degrees);
  static Quat AngleAxis(float degrees, Vec3 axis);
  Vec3 ToEuler() const;  // degrees, each in [0, 360)

  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  bool ApproximatelyEquals(const Quat& o, float eps = 1e-4f) const;
};

}  // namespace eng

/*
 * Builds rotations from degrees and turns them back into angles. FromEuler and ToEuler assume the
 * same order of turns, so a change to one needs the matching change in the other.
 */
#include "Engine/Math/Quat.hpp"

#include <cmath>

namespace eng {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::FromEuler(Vec3 d) {
  Quat qx = AngleAxis(d.x, {1, 0, 0});
  Quat qy = AngleAxis(d.y, {0, 1, 0});
  Quat qz = AngleAxis(d.z, {0, 0, 1});
  // The rightmost factor acts first on a vector, so this turns about z, then x, then y.
  return (qy * qx * qz).Normalized();
}

Quat Quat::Normalized() const {
  float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (n < 1e-8f) return Identity();
  return {x / n, y / n, z / n, w / n};
}

static float WrapDegrees(float a) {
  // fmod keeps the sign of its input: -90 stays -90 here and becomes 270 on the next line.
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // Snap values that come out as 359.99997 back to 0 so facing checks stay exact.
  if (std::fabs(a - 360.0f) < 1e-3f || std::fabs(a) < 1e-3f) return 0.0f;
  float rounded = std::round(a);
  if (std::fabs(a - rounded) < 1e-3f) return rounded;
  return a;
}

Vec3 Quat::ToEuler() const {
  // Inverse of the z-x-y composition above.
  float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey;
  float ez;
  // Near 90 degrees about x, the y and z turns share one axis. All of it is given to y, and asin
  // never sees a value beyond 1.
  if (std::fabs(sinX) >= 0.99999f) {
    ex = std::copysign(90.0f, sinX);
    ey = 2.0f * std::atan2(y, w) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

bool Quat::ApproximatelyEquals(const Quat& o, float eps) const {
  float dot = x * o.x + y * o.y + z * o.z + w * o.w;
  // q and -q are the same rotation, hence the absolute dot product. Both sides must be of unit
  // length.
  return std::fabs(std::fabs(dot) - 1.0f) < eps;
}

}  // namespace eng

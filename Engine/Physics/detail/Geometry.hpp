#pragma once
// Plane geometry shared by the physics files: how a scene object's 3D
// transform flattens onto the plane the physics step works in.
#include <cmath>

#include "Engine/Core/Object.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng::physics_detail {

// x' = a*x + c*y + t.x, y' = b*x + d*y + t.y. Carries scale and mirroring,
// which rigid body poses cannot.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1;
  Vec2 t;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + t.x, b * p.x + d * p.y + t.y}; }
  Vec2 ApplyLinear(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Det() const { return a * d - b * c; }
  // The largest stretch of a unit length: circles grow by this under uneven scale.
  float MaxScale() const { return std::fmax(std::hypot(a, b), std::hypot(c, d)); }
  bool NearlyEquals(const Affine2& o, float eps = 1e-5f) const {
    return std::fabs(a - o.a) < eps && std::fabs(b - o.b) < eps && std::fabs(c - o.c) < eps &&
           std::fabs(d - o.d) < eps && std::fabs(t.x - o.t.x) < eps && std::fabs(t.y - o.t.y) < eps;
  }
};

// A rigid pose on the plane: what a physics body can hold.
struct Pose2 {
  Vec2 p;
  float angle = 0;  // radians
};

// The object's full world mapping, flattened onto the plane.
inline Affine2 WorldAffine(const Transform& t) {
  Vec3 o = t.TransformPoint({0, 0, 0});
  Vec3 x = t.TransformPoint({1, 0, 0}) - o;
  Vec3 y = t.TransformPoint({0, 1, 0}) - o;
  return Affine2{x.x, x.y, y.x, y.y, o.xy()};
}

// The body pose of an object: its position and its turn about z. A mirrored
// object (half turn about y) keeps the mirror out of the pose; its shapes
// carry it instead, so the pose stays a pure rotation.
inline Pose2 BodyPose(const Transform& t) {
  Quat q = t.rotation();
  Vec3 right = q.Rotate({1, 0, 0});
  Vec3 up = q.Rotate({0, 1, 0});
  float det = right.x * up.y - right.y * up.x;
  float angle = det < 0 ? std::atan2(-right.y, -right.x) : std::atan2(right.y, right.x);
  return Pose2{t.position().xy(), angle};
}

// Maps world points into the frame of a pose.
inline Affine2 InversePose(Pose2 pose) {
  float cs = std::cos(pose.angle), sn = std::sin(pose.angle);
  // Transposed rotation, then the rotated negative translation.
  Affine2 r{cs, -sn, sn, cs, {}};
  Vec2 t = r.ApplyLinear(pose.p);
  r.t = {-t.x, -t.y};
  return r;
}

inline Affine2 Compose(const Affine2& outer, const Affine2& inner) {
  Affine2 r;
  r.a = outer.a * inner.a + outer.c * inner.b;
  r.b = outer.b * inner.a + outer.d * inner.b;
  r.c = outer.a * inner.c + outer.c * inner.d;
  r.d = outer.b * inner.c + outer.d * inner.d;
  r.t = outer.Apply(inner.t);
  return r;
}

}  // namespace eng::physics_detail

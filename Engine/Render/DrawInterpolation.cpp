#include "Engine/Render/DrawInterpolation.hpp"

#include <cmath>

#include "Engine/Core/Reflection.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/Camera.hpp"

namespace eng {
namespace {

// Below this a position counts as unchanged (transforms of children are
// recomposed through their parents, so equal poses may differ in the last bits).
constexpr float kSamePlace = 1e-3f;

bool Moved(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) > kSamePlace || std::fabs(a.y - b.y) > kSamePlace; }

Rigidbody2D* MovingBodyOn(const Object& object) {
  const ComponentType* bodyType = &TypeOf<Rigidbody2D>();
  for (const auto& c : object.components()) {
    if (&c->Type() != bodyType) continue;
    auto& body = static_cast<Rigidbody2D&>(*c);
    if (body.enabled() && body.simulated() && !body.isStatic()) return &body;
    return nullptr;
  }
  return nullptr;
}

}  // namespace

void DrawInterpolation::Start(Track& t, Vec2 position, float angle, uint64_t version) {
  t.from = t.to = position;
  t.fromAngle = t.toAngle = angle;
  t.version = version;
  t.smooth = false;
}

void DrawInterpolation::Record(Track& t, Vec2 position, float angle, uint64_t version, bool teleported) {
  if (teleported || Vec2::Distance(t.to, position) > kMaxStepDistance) {
    Start(t, position, angle, version);
    return;
  }
  t.from = t.to;
  t.fromAngle = t.toAngle;
  t.to = position;
  t.toAngle = angle;
  t.version = version;
  t.smooth = true;
}

DrawInterpolation::BodyTrack* DrawInterpolation::Follow(const Object& bodyObject, Rigidbody2D& body) {
  BodyTrack& t = bodies_[&bodyObject];
  if (t.object.Get() != &bodyObject || t.body.Get() != &body) {
    // New, or a different object now lives at this address.
    t.object = Handle<Object>(const_cast<Object*>(&bodyObject));
    t.body = Handle<Rigidbody2D>(&body);
    t.nested = false;
    for (const Object* above = bodyObject.parent(); above && !t.nested; above = above->parent())
      t.nested = MovingBodyOn(*above) != nullptr;
    Start(t, bodyObject.transform().position().xy(), body.rotation(), bodyObject.transform().version());
  }
  t.askedFrame = world_.time().frameCount;
  return &t;
}

DrawShift DrawInterpolation::ShiftFor(const Object& object) {
  for (const Object* o = &object; o; o = o->parent()) {
    Rigidbody2D* body = MovingBodyOn(*o);
    if (!body) continue;
    BodyTrack* t = Follow(*o, *body);
    if (!t->smooth) return {};
    const Transform& transform = o->transform();
    // Moved by code since the step: drawn where it is now.
    if (transform.version() != t->version && Moved(transform.position().xy(), t->to)) return {};
    float a = world_.time().fixedStepFraction;
    DrawShift shift;
    shift.identity = false;
    shift.pivot = t->to;
    shift.to = t->from + (t->to - t->from) * a;
    if (t->fromAngle != t->toAngle) {  // most bodies never turn
      float turn = (t->toAngle - t->fromAngle) * (a - 1) * kDegToRad;
      shift.cos = std::cos(turn);
      shift.sin = std::sin(turn);
    }
    return shift;
  }
  return {};
}

Vec3 DrawInterpolation::DrawnCameraPosition(const Camera& camera) {
  const Object& object = camera.object();
  Vec3 now = object.transform().position();
  if (camera_.object.Get() != &object) {
    camera_.object = Handle<Object>(const_cast<Object*>(&object));
    Start(camera_, now.xy(), 0, object.transform().version());
  }
  camera_.askedFrame = world_.time().frameCount;
  if (!camera_.smooth) return now;
  // Moves since the step (a shake) ride on top of the smoothed follow.
  float a = world_.time().fixedStepFraction;
  Vec2 lag = (camera_.to - camera_.from) * (1 - a);
  return {now.x - lag.x, now.y - lag.y, now.z};
}

void DrawInterpolation::BeforeFrame() {
  // Code that moved a body between steps teleported it: the next step is
  // smoothed from where it stands now. The camera's code moves (shakes)
  // carry the last step's motion along with them instead.
  for (auto it = bodies_.begin(); it != bodies_.end();) {
    BodyTrack& t = it->second;
    const Object* object = t.object.Get();
    Rigidbody2D* body = t.body.Get();
    if (!object || !body || world_.time().frameCount - t.askedFrame > kForgetAfterFrames) {
      it = bodies_.erase(it);
      continue;
    }
    const Transform& transform = object->transform();
    if (transform.version() != t.version) {
      Vec2 now = transform.position().xy();
      if (Moved(now, t.to))
        Start(t, now, body->rotation(), transform.version());
      else
        t.version = transform.version();
    }
    ++it;
  }
  if (const Object* object = camera_.object.Get()) {
    const Transform& transform = object->transform();
    if (transform.version() != camera_.version) {
      Vec2 moved = transform.position().xy() - camera_.to;
      camera_.from = camera_.from + moved;
      camera_.to = camera_.to + moved;
      camera_.version = transform.version();
    }
  }
}

void DrawInterpolation::FixedStep(float /*dt*/) {
  for (auto& entry : bodies_) {
    BodyTrack& t = entry.second;
    const Object* object = t.object.Get();
    Rigidbody2D* body = t.body.Get();
    if (!object || !body) continue;  // let go before the next frame
    const Transform& transform = object->transform();
    Vec2 now = transform.position().xy();
    // The step wrote the body's pose to the transform; a contact handler that
    // moved the object afterwards teleported it.
    bool teleported = !t.nested && Moved(now, body->position());
    Record(t, now, body->rotation(), transform.version(), teleported);
  }
  if (const Object* object = camera_.object.Get()) {
    const Transform& transform = object->transform();
    Record(camera_, transform.position().xy(), 0, transform.version(), false);
  }
}

}  // namespace eng

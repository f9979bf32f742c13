/*
 * Forwards physics queries to the PhysicsWorld of the current world, and keeps the settings in one
 * process-wide object. Query overloads without a trigger flag read the global one at the moment of
 * the call and pass it on; the single-result overlap queries take the front of a full result list.
 * With no physics to ask, queries return empty results rather than failing. Settings are changed
 * either by the setters or by the JSON loader, which gathers all its values in locals and writes
 * them only once the whole document has passed. Changes to the layer matrix also advance a version
 * counter.
 */
#include "Engine/Physics/Physics2D.hpp"

#include <fstream>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {

namespace physics_detail {
// Built on the first call, so code running during static initialisation can use it too. Every
// world shares this one object, and it outlives a change of world.
PhysicsSettings& Settings() {
  static PhysicsSettings settings;
  return settings;
}
}  // namespace physics_detail

namespace {

// Looked up afresh on each call, so no pointer is kept across a change of world. Null covers two
// cases, no current world and a world without a PhysicsWorld system, and callers must test for it.
PhysicsWorld* CurrentPhysics() { return HasCurrentWorld() ? CurrentWorld().GetSystem<PhysicsWorld>() : nullptr; }

bool ValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

// The front of an overlap list is the collider added to the world earliest, not the one nearest to
// the query's centre.
Collider2D* First(const std::vector<Collider2D*>& list) { return list.empty() ? nullptr : list.front(); }

}  // namespace

// A miss has a null collider and gives null here; a hit can give null as well, when its collider
// is static.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Object* RaycastHit2D::object() const { return collider ? &collider->object() : nullptr; }

// ---------------------------------------------------------------- queries

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  return Raycast(origin, direction, distance, layerMask, queriesHitTriggers());
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers) {
  PhysicsWorld* physics = CurrentPhysics();
  return physics ? physics->Raycast(origin, direction, distance, layerMask, hitTriggers) : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  return RaycastAll(origin, direction, distance, layerMask, queriesHitTriggers());
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                                bool hitTriggers) {
  std::vector<RaycastHit2D> out;
  if (PhysicsWorld* physics = CurrentPhysics())
    physics->RaycastAll(origin, direction, distance, layerMask, hitTriggers, out);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
  return OverlapCircle(point, radius, layerMask, queriesHitTriggers());
}

// Collects every match before taking one, so a single-result call costs as much as the full list.
Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask, bool hitTriggers) {
  return First(OverlapCircleAll(point, radius, layerMask, hitTriggers));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
  return OverlapCircleAll(point, radius, layerMask, queriesHitTriggers());
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask, bool hitTriggers) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* physics = CurrentPhysics()) physics->OverlapCircle(point, radius, layerMask, hitTriggers, out);
  return out;
}

int Physics2D::OverlapCircleAll(Vec2 point, float radius, std::vector<Collider2D*>& out, uint32_t layerMask) {
  // Cleared before the world is looked up, so a call without physics returns 0 and leaves no
  // results from an earlier call. Clearing keeps the vector's capacity, which is what lets a
  // reused list avoid allocating.
  out.clear();
  if (PhysicsWorld* physics = CurrentPhysics())
    physics->OverlapCircle(point, radius, layerMask, queriesHitTriggers(), out);
  return static_cast<int>(out.size());
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
  return OverlapBox(point, size, angle, layerMask, queriesHitTriggers());
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask, bool hitTriggers) {
  return First(OverlapBoxAll(point, size, angle, layerMask, hitTriggers));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask) {
  return OverlapBoxAll(point, size, angle, layerMask, queriesHitTriggers());
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask,
                                                  bool hitTriggers) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* physics = CurrentPhysics()) physics->OverlapBox(point, size, angle, layerMask, hitTriggers, out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
  return OverlapPoint(point, layerMask, queriesHitTriggers());
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* physics = CurrentPhysics()) physics->OverlapPoint(point, layerMask, hitTriggers, out);
  return First(out);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> out;
  if (PhysicsWorld* physics = CurrentPhysics()) physics->OverlapPoint(point, layerMask, queriesHitTriggers(), out);
  return out;
}

void Physics2D::SyncTransforms() {
  if (PhysicsWorld* physics = CurrentPhysics()) physics->SyncTransforms();
}

// ---------------------------------------------------------------- settings

Vec2 Physics2D::gravity() { return physics_detail::Settings().gravity; }
// Gravity and the two query flags are plain writes that leave the version alone, unlike a change
// to the matrix.
void Physics2D::SetGravity(Vec2 gravity) { physics_detail::Settings().gravity = gravity; }
bool Physics2D::queriesHitTriggers() { return physics_detail::Settings().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { physics_detail::Settings().queriesHitTriggers = hit; }
bool Physics2D::queriesStartInColliders() { return physics_detail::Settings().queriesStartInColliders; }
void Physics2D::SetQueriesStartInColliders(bool hit) { physics_detail::Settings().queriesStartInColliders = hit; }

void Physics2D::SetLayerCollision(int layerA, int layerB, bool collide) {
  // Must come before the shifts and array accesses below, which are only valid for a layer in
  // range.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) {
    LogError("Physics2D: layer pair ({}, {}) is outside 0..31", layerA, layerB);
    return;
  }
  auto& s = physics_detail::Settings();
  // A call that changes nothing leaves the version as it was, so repeating the same setting every
  // frame does not look like a new matrix.
  if (s.LayersCollide(layerA, layerB) == collide) return;
  // Each pair is stored twice, once in each layer's mask, and both must change together to keep
  // the matrix symmetric. For layers 3 and 5, bitA is 8 and bitB is 32: collides[3] gains or loses
  // 32, collides[5] gains or loses 8. When both layers are the same, the two writes touch the same
  // bit.
  uint32_t bitA = 1u << layerA, bitB = 1u << layerB;
  if (collide) {
    s.collides[layerA] |= bitB;
    s.collides[layerB] |= bitA;
  } else {
    s.collides[layerA] &= ~bitB;
    s.collides[layerB] &= ~bitA;
  }
  ++s.version;
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  // An invalid layer counts as not ignored here, yet GetLayerCollisionMask answers 0 for it, so
  // the two do not mirror each other outside the valid range.
  if (!ValidLayer(layerA) || !ValidLayer(layerB)) return false;
  return !physics_detail::Settings().LayersCollide(layerA, layerB);
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  return ValidLayer(layer) ? physics_detail::Settings().collides[layer] : 0u;
}

void Physics2D::ResetSettings() {
  auto& s = physics_detail::Settings();
  s.gravity = {0, -9.81f};
  s.queriesHitTriggers = true;
  s.queriesStartInColliders = true;
  s.ResetMatrix();
  // Advanced even if the matrix was already at its defaults, since no comparison is made here.
  ++s.version;
}

bool LoadPhysicsSettings(const std::string& path, std::vector<std::string>& errors) {
  // The caller's list may already hold problems from elsewhere, so success is judged by whether it
  // grew, not by whether it is empty.
  size_t before = errors.size();
  Json j;
  if (!ReadContentJson(path, j, errors)) return false;
  if (!j.is_object()) {
    errors.push_back(path + ": expected a JSON object");
    return false;
  }
  // Only records the problem; parsing carries on, so one load reports as many mistakes as it can
  // find.
  auto fail = [&](const std::string& what) { errors.push_back(path + ": " + what); };

  // Starts from the present value, so a file without this key keeps the current gravity rather
  // than the default. The two flags below work the same way.
  Vec2 gravity = Physics2D::gravity();
  if (j.contains("gravity")) {
    const Json& g = j["gravity"];
    if (g.is_array() && g.size() == 2 && g[0].is_number() && g[1].is_number())
      gravity = {g[0].get<float>(), g[1].get<float>()};
    else
      fail("\"gravity\" must be [x, y]");
  }
  bool hitTriggers = Physics2D::queriesHitTriggers();
  bool startInColliders = Physics2D::queriesStartInColliders();
  for (auto [key, target] :
       {std::pair{"queriesHitTriggers", &hitTriggers}, std::pair{"queriesStartInColliders", &startInColliders}}) {
    if (!j.contains(key)) continue;
    if (j[key].is_boolean())
      *target = j[key].get<bool>();
    else
      fail(std::string("\"") + key + "\" must be true or false");
  }

  // Turns a name or number into a layer index. A negative result means the problem has already
  // been reported, so the caller just skips the pair. An integer out of range, such as 40, matches
  // neither branch and gets the general message at the end.
  auto layerOf = [&](const Json& e) -> int {
    if (e.is_number_integer() && ValidLayer(e.get<int>())) return e.get<int>();
    if (e.is_string()) {
      int l = NameToLayer(e.get<std::string>());
      if (l < 0) fail("unknown layer '" + e.get<std::string>() + "' in \"ignoreCollisions\"");
      return l;
    }
    fail("a layer in \"ignoreCollisions\" must be a layer name or a number 0..31");
    return -1;
  };
  std::vector<std::pair<int, int>> ignored;
  if (j.contains("ignoreCollisions")) {
    const Json& list = j["ignoreCollisions"];
    if (!list.is_array()) {
      fail("\"ignoreCollisions\" must be a list of [layer, layer] pairs");
    } else {
      for (const Json& pair : list) {
        if (!pair.is_array() || pair.size() != 2) {
          fail("each entry of \"ignoreCollisions\" must be a [layer, layer] pair");
          continue;
        }
        // Both sides are resolved before either is tested, so a pair with two bad layers reports
        // both.
        int a = layerOf(pair[0]);
        int b = layerOf(pair[1]);
        if (a >= 0 && b >= 0) ignored.emplace_back(a, b);
      }
    }
  }
  // An unknown key fails the whole load, so a misspelt setting is reported instead of being
  // silently ignored.
  for (const auto& [key, value] : j.items())
    if (key != "gravity" && key != "queriesHitTriggers" && key != "queriesStartInColliders" &&
        key != "ignoreCollisions")
      fail("unknown key \"" + key + "\"");
  // Up to here only locals have changed; returning now leaves the live settings exactly as they
  // were.
  if (errors.size() != before) return false;

  auto& s = physics_detail::Settings();
  s.gravity = gravity;
  s.queriesHitTriggers = hitTriggers;
  s.queriesStartInColliders = startInColliders;
  // The reset has to precede the loop, or it would wipe the pairs just cleared. It also means the
  // matrix, unlike the other settings, is replaced outright: pairs ignored earlier collide again
  // unless the file lists them, even when "ignoreCollisions" is absent.
  s.ResetMatrix();
  for (auto [a, b] : ignored) {
    // Clears the pair in both masks: [3, 5] removes bit 5 from collides[3] and bit 3 from
    // collides[5]. A pair listed twice, or in both orders, has no further effect.
    s.collides[a] &= ~(1u << b);
    s.collides[b] &= ~(1u << a);
  }
  ++s.version;
  return true;
}

bool LoadPhysicsSettings(const std::string& path) {
  // The lambda passes two arguments and so reaches the overload above, not this one again.
  return LogContentErrors([&](std::vector<std::string>& errors) { return LoadPhysicsSettings(path, errors); });
}

}  // namespace eng

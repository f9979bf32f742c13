#pragma once
// Queries against the current world's physics, and the physics settings.
//
// Queries see the colliders as the last physics step left them, plus any
// collider added since; code that moved objects since the last step and
// needs the query to see that calls SyncTransforms first. Results come
// nearest first (ray casts) or in the order the colliders were added to the
// world (overlaps), so a given run always answers the same way. Pointers in
// results stay valid until the end of the frame (destroys take effect then);
// keep a Handle to hold on longer.
//
// Layer masks select colliders by their object's layer (bit n = layer n).
// Triggers are hit unless the call or the global `queriesHitTriggers` flag
// says otherwise. A ray that starts inside a collider hits it at distance 0
// (normal facing back along the ray) while `queriesStartInColliders` is on.
//
// Settings (Content/Settings/Physics.json, read by LoadPhysicsSettings):
//   {
//     "gravity": [0, -9.81],
//     "queriesHitTriggers": true,
//     "queriesStartInColliders": true,
//     "ignoreCollisions": [["Player", "Enemies"], ["Enemies", "Enemies"]]
//   }
// Every key is optional. "ignoreCollisions" lists the layer pairs that do
// NOT collide (names from Layers.json, or layer numbers); every other pair
// does. The matrix applies to trigger and collision contacts alike; queries
// go by their own layer masks.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Engine/Core/Layers.hpp"
#include "Engine/Math/Vec.hpp"

namespace eng {

class Collider2D;
class Rigidbody2D;
class Object;

struct RaycastHit2D {
  Collider2D* collider = nullptr;  // null: nothing was hit
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / the ray's length

  explicit operator bool() const { return collider != nullptr; }
  Rigidbody2D* rigidbody() const;  // the collider's body, or null
  Object* object() const;          // the collider's object, or null
};

class Physics2D {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // ---- Queries (on CurrentWorld(); empty results when it has no physics) ----
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, uint32_t layerMask = kAllLayers);
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers);
  // Every collider the ray crosses, nearest first, each once.
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                              uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                              bool hitTriggers);

  static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapCircle(Vec2 point, float radius, uint32_t layerMask, bool hitTriggers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask, bool hitTriggers);
  // Fills `out` (cleared first) and returns its size: no allocation once `out` has grown.
  static int OverlapCircleAll(Vec2 point, float radius, std::vector<Collider2D*>& out, uint32_t layerMask = kAllLayers);

  // A box of `size` centred on `point`, turned `angle` degrees.
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle, uint32_t layerMask, bool hitTriggers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle, uint32_t layerMask,
                                                bool hitTriggers);

  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
  static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers);
  static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);

  // Pushes poses of objects moved by code to the physics world now.
  static void SyncTransforms();

  // ---- Settings (process-wide, like the layer names) ----
  static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);

  // The layer matrix (symmetric; every pair collides until told otherwise).
  static void SetLayerCollision(int layerA, int layerB, bool collide);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
    SetLayerCollision(layerA, layerB, !ignore);
  }
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // The layers that `layer` collides with, as a mask.
  static uint32_t GetLayerCollisionMask(int layer);

  // Back to the defaults: gravity (0, -9.81), queries hit triggers and start
  // in colliders, every layer pair collides.
  static void ResetSettings();
};

// Reads Content/Settings/Physics.json (a content path, e.g. "Settings/Physics.json").
// Problems (unknown layer names, malformed values) go to `errors`, naming the
// file; on any problem nothing changes.
bool LoadPhysicsSettings(const std::string& path, std::vector<std::string>& errors);
// The same, logging the problems.
bool LoadPhysicsSettings(const std::string& path);

}  // namespace eng

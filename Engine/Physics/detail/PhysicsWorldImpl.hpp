#pragma once
// Inside the physics step: the physics engine's world and our bookkeeping
// around it. Only the physics module's own .cpp files include this.
#include <box2d/box2d.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Physics/detail/Geometry.hpp"

namespace eng {
class World;
class PhysicsWorld;
}  // namespace eng

namespace eng::physics_detail {

// Process-wide settings (Physics2D.cpp).
struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  bool queriesHitTriggers = true;
  bool queriesStartInColliders = true;
  uint32_t collides[kLayerCount];  // row per layer, bit per layer
  uint64_t version = 1;            // bumped on every matrix change

  PhysicsSettings() { ResetMatrix(); }
  void ResetMatrix() {
    for (auto& row : collides) row = kAllLayers;
  }
  bool LayersCollide(int a, int b) const { return (collides[a] >> b) & 1u; }
};
PhysicsSettings& Settings();

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

struct BodyProxy;
struct ContactPair;

// One shape of a query zone, in its body's frame: the zone's own copy, not in
// the physics engine's world.
struct ZoneShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  bool round = false;
  const b2Shape& shape() const { return round ? static_cast<const b2Shape&>(circle) : polygon; }
};

struct ColliderProxy {
  Collider2D* collider = nullptr;
  uint64_t serial = 0;  // order of entering the world: the order contacts and overlaps come in
  BodyProxy* body = nullptr;
  std::vector<b2Fixture*> fixtures;
  Affine2 shapeFrame;  // collider object → body frame, as the fixtures were built
  uint64_t checkedVersion = 0;
  int layer = 0;
  bool trigger = false;
  bool oneWay = false;
  bool dead = false;             // left the world; pairs and deliveries skip it
  size_t index = 0;              // in PhysicsWorldImpl::colliders_
  size_t childIndex = SIZE_MAX;  // in PhysicsWorldImpl::childColliders_, when on a child of its body's object

  std::vector<ContactPair*> pairs;         // every pair record it is in
  std::vector<ContactPair*> overlapPairs;  // those our own overlap test holds (see ContactPair::overlapping)
  size_t layerIndex = 0;                   // in PhysicsWorldImpl::onLayer_ or zonesOnLayer_ of its layer
  uint64_t queryMark = 0;                  // the last overlap query that found it (PhysicsQueries.cpp)

  // A query zone (Collider2D.hpp): shapes of its own instead of fixtures, and
  // the pairs its own test holds (see ContactPair::inZone).
  bool zone = false;
  size_t zoneIndex = SIZE_MAX;  // in PhysicsWorldImpl::zones_
  std::vector<ZoneShape> zoneShapes;
  std::vector<ContactPair*> zonePairs;
  int reportedCount = 0;  // pairs in touch after the last step
  bool overlapCheckQueued = false;

  // The contact hooks its receivers handle (ContactHook bits), and what they
  // were worked out from: both objects' component lists and the body object.
  uint8_t hooks = 0;
  struct HookSource {
    const Object* bodyObject = nullptr;
    size_t ownCount = SIZE_MAX, bodyCount = 0;
    uint64_t ownLast = 0, bodyLast = 0;
    bool operator==(const HookSource& o) const {
      return bodyObject == o.bodyObject && ownCount == o.ownCount && bodyCount == o.bodyCount && ownLast == o.ownLast &&
             bodyLast == o.bodyLast;
    }
  } hookSource;

  Object& object() const { return collider->object(); }
};

struct BodyProxy {
  Rigidbody2D* rigidbody = nullptr;  // null: the static body kept for one lone collider
  Object* object = nullptr;          // whose pose the body follows
  b2Body* body = nullptr;            // null while not simulated
  std::vector<ColliderProxy*> colliders;
  size_t index = 0;  // in PhysicsWorldImpl::bodies_

  // The pose last taken from or written to the object, and the object's version then.
  uint64_t writtenVersion = 0;
  b2Vec2 writtenPosition{0, 0};
  float writtenAngle = 0;

  // Scratch of one step.
  b2Vec2 frozenPosition{0, 0};
  b2Vec2 velocityBeforeMove{0, 0};
  bool moving = false;
};

// One pair of colliders that touch or did at the last step, lower serial
// first; a trigger pair and a solid pair of the same two are two records.
// It is touching while the physics engine holds a touching contact between
// their fixtures (a solid one not let through by a one-way collider) or,
// for trigger pairs the engine makes no contacts for (kinematic or static
// against kinematic or static), while our own overlap test says so.
struct ContactPair {
  uint64_t serialA = 0, serialB = 0;
  bool trigger = false;
  ColliderProxy* a = nullptr;
  ColliderProxy* b = nullptr;

  int touches = 0;           // the engine's touching contacts between their fixtures
  bool overlapping = false;  // our own test's verdict
  bool inZone = false;       // a query zone's test's verdict, held by zoneTester
  ColliderProxy* zoneTester = nullptr;
  bool reported = false;  // its enter delivered and its exit not yet
  bool dead = false;      // record dropped (a side left the world); kept until no delivery reads it
  bool listened = false;  // in PhysicsWorldImpl::staying_
  uint64_t enteredStep = 0;
  size_t dirtyIndex = SIZE_MAX;  // in PhysicsWorldImpl::dirty_
  size_t indexInA = 0, indexInB = 0;
  // The velocity of b relative to a as a solid touch began inside this step.
  bool hasTouchVelocity = false;
  Vec2 touchVelocity;

  bool Touching() const { return touches > 0 || overlapping || inZone; }
  bool Idle() const { return !Touching() && !reported && dirtyIndex == SIZE_MAX; }
};

struct PairKey {
  uint64_t serialA, serialB;
  bool trigger;
  bool operator==(const PairKey& o) const {
    return serialA == o.serialA && serialB == o.serialB && trigger == o.trigger;
  }
};
struct PairKeyHash {
  size_t operator()(const PairKey& k) const {
    uint64_t h = k.serialA * 0x9E3779B97F4A7C15ull ^ (k.serialB + 0x632BE59BD9B4E019ull + (k.serialA << 6));
    return static_cast<size_t>(h ^ (h >> 29) ^ (k.trigger ? 0x5bd1e995u : 0u));
  }
};
// Serial order: the order contacts are delivered in.
struct PairOrder {
  bool operator()(const ContactPair* x, const ContactPair* y) const {
    if (x->serialA != y->serialA) return x->serialA < y->serialA;
    if (x->serialB != y->serialB) return x->serialB < y->serialB;
    return x->trigger < y->trigger;
  }
};

enum class ContactPhase : uint8_t { Enter, Stay, Exit };

// Who hears one side of a contact: the collider's object, and its body's
// object when that is an ancestor. The side's own collider and body are
// passed over: physics components have nothing to do with contacts.
struct Receivers {
  Object* own = nullptr;
  Object* body = nullptr;
  const Component* collider = nullptr;
  const Component* rigidbody = nullptr;
};

// An exit owed to both sides of a pair whose collider `leaving` left the world.
struct PendingExit {
  bool trigger = false;
  Collider2D* leaving = nullptr;
  Rigidbody2D* leavingBody = nullptr;
  Receivers leavingSide;
  Collider2D* other = nullptr;
  Rigidbody2D* otherBody = nullptr;
  Receivers otherSide;
  Vec2 velocityOfOtherRelativeToLeaving;
};

struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  ColliderProxy* a = nullptr;
  ColliderProxy* b = nullptr;
  ContactPair* pair = nullptr;  // enters and stays: delivered only while it is still reported
  // Solid contacts, as side a hears them (normals from b towards a).
  int contactCount = 0;
  std::array<ContactPoint2D, Collision2D::kMaxContacts> points{};
  Vec2 velocityOfBRelativeToA;
};

class PhysicsWorldImpl : public b2ContactFilter, public b2ContactListener {
 public:
  PhysicsWorldImpl(World& world, PhysicsWorld& owner);
  ~PhysicsWorldImpl() override;

  World& world;
  PhysicsWorld& owner;
  b2World b2;

  // ---- Registration (PhysicsWorld.cpp) ----
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  // Drops a collider or body being torn down without its OnDisable: no messages.
  void Forget(Collider2D& c);
  void Forget(Rigidbody2D& rb);
  void ColliderShapeChanged(Collider2D& c);
  void ColliderTriggerChanged(Collider2D& c);
  void ColliderMaterialChanged(Collider2D& c);
  void BodyTypeChanged(Rigidbody2D& rb);
  void BodySimulatedChanged(Rigidbody2D& rb);
  void BodyMassChanged(Rigidbody2D& rb);
  void FreeGraveyard();

  // ---- The step (PhysicsStep.cpp) ----
  void Step(float dt);
  void SyncTransforms();
  // Forces, move targets and axis freezes going into the engine's step; the
  // freezes and poses coming out of it.
  void PrepareBody(BodyProxy& bp, float invDt);
  void FinishBody(BodyProxy& bp);

  // ---- Contacts (PhysicsContacts.cpp) ----
  // After a step: our overlap tests, then the pairs that changed become
  // exits and enters, and the pairs someone hears staying, stays.
  void DeliverContacts();
  ContactPair* FindPair(const ColliderProxy& a, const ColliderProxy& b, bool trigger) const;
  ContactPair& PairOf(ColliderProxy& a, ColliderProxy& b, bool trigger);
  void MarkDirty(ContactPair& pair);
  void SetReported(ContactPair& pair, bool reported);
  void DropPair(ContactPair& pair);
  void DescribeSolid(const ContactPair& pair, ContactEvent& ev) const;
  void Deliver(const ContactEvent& ev);
  Receivers ReceiversOf(const ColliderProxy& p) const;
  uint8_t HooksOf(ColliderProxy& p);
  void RefreshHooks();
  void ListenIfHeard(ContactPair& pair);
  // Trigger pairs of kinematic and static bodies: tested by us when one side
  // moved or was rebuilt (the physics engine makes no contacts for them).
  void QueueOverlapCheck(ColliderProxy& p);
  void QueueOverlapChecks(BodyProxy& bp);
  void CheckOverlaps(ColliderProxy& p);
  void ClearOverlaps(ColliderProxy& p);
  // Wakes what the changed fixtures of p may now touch, so the next step looks.
  void WakeAround(ColliderProxy& p);
  // Query zones (PhysicsZones.cpp): each zone's test, the per-layer lists it
  // reads, and what a zone flag change undoes. Pairs with a dynamic side are
  // judged before the engine's step, as the engine judges its own contacts on
  // the poses its step starts from; the others after it, as our overlap test is.
  void SenseZones(bool afterStep);
  void SenseZone(ColliderProxy& z, bool afterStep);
  void FindZonePartners(ColliderProxy& z, bool afterStep, std::vector<ColliderProxy*>& out);
  void ClearZonePairs(ColliderProxy& p);
  void EnterLayerLists(ColliderProxy& p);
  void LeaveLayerLists(ColliderProxy& p);
  // Zones on the layers of `mask`, for the queries (they are not in the engine's tree).
  template <typename Fn>
  void ForEachZoneOn(uint32_t mask, Fn&& fn) const {
    for (uint32_t m = mask & zoneLayers_; m; m &= m - 1)
      for (ColliderProxy* z : zonesOnLayer_[static_cast<size_t>(std::countr_zero(m))]) fn(*z);
  }
  // A collider leaving the world: its touching pairs end now. Collect them
  // first (while both sides' bodies are intact), change the world, then deliver.
  void CollectExits(ColliderProxy& p, std::vector<PendingExit>& out);
  void DeliverExits(const std::vector<PendingExit>& exits);
  // Takes a collider out of the world for good: detached, dead, freed later.
  void Retire(ColliderProxy& p);
  bool IsTouching(const ColliderProxy& a, const ColliderProxy& b) const;
  bool IsTouchingLayers(const ColliderProxy& p, uint32_t mask) const;
  int reportedPairCount() const { return reportedPairs_; }

  // b2ContactFilter / b2ContactListener (called inside the physics engine's step: record only).
  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  // Whether another shape of `body` is still passing through this one-way platform.
  bool BodyPassingThrough(const b2Body* body, const b2Fixture* platform) const;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  static ColliderProxy* ProxyOf(b2Fixture* f) { return reinterpret_cast<ColliderProxy*>(f->GetUserData().pointer); }

  // ---- Shapes and bodies (PhysicsWorld.cpp) ----
  BodyProxy* ResolveOwner(const Collider2D& c) const;
  void Attach(ColliderProxy& p, BodyProxy* body);
  void Detach(ColliderProxy& p);
  void BuildFixtures(ColliderProxy& p);
  void DestroyFixtures(ColliderProxy& p);
  void ApplyMass(BodyProxy& bp);
  void CreateBody(BodyProxy& bp);
  void DestroyBody(BodyProxy& bp);
  void RemoveBodyProxy(BodyProxy& bp);
  BodyProxy* NewBodyProxy(Object& object, Rigidbody2D* rb);
  Pose2 CurrentPose(const BodyProxy& bp) const;
  void SyncBody(BodyProxy& bp, uint64_t version);
  void RecheckCollider(ColliderProxy& p, uint64_t version);
  void Refilter(ColliderProxy& p);
  void RefilterAll();

  // Every collider in the world by layer: query zones apart, the others (what
  // a zone's test reads when its layers hold few).
  std::array<std::vector<ColliderProxy*>, kLayerCount> onLayer_;
  std::array<std::vector<ColliderProxy*>, kLayerCount> zonesOnLayer_;
  uint32_t zoneLayers_ = 0;  // the layers that hold a zone
  std::vector<ColliderProxy*> zones_;
  // What the zones of one layer test against in one pass (PhysicsZones.cpp):
  // the colliders on the layers it meets, when they are few enough to list.
  struct ZoneCandidates {
    struct Entry {
      ColliderProxy* proxy;
      b2AABB box;
    };
    bool listed = false;
    std::vector<Entry> entries;
  };
  std::array<ZoneCandidates, kLayerCount> zoneCandidates_;

  std::vector<std::unique_ptr<BodyProxy>> bodies_;
  std::vector<std::unique_ptr<ColliderProxy>> colliders_;
  std::vector<ColliderProxy*> childColliders_;
  // Proxies that left the world; freed once no delivery can still be reading them.
  std::vector<std::unique_ptr<ColliderProxy>> graveyard_;
  uint64_t nextSerial_ = 0;
  uint64_t settingsVersion_ = 0;
  Vec2 gravity_{0, -9.81f};
  float stepDt_ = 0.02f;

  // Contacts. Pair records by key; those changed since the last delivery;
  // those in touch that someone hears staying, in serial order.
  std::unordered_map<PairKey, std::unique_ptr<ContactPair>, PairKeyHash> pairs_;
  std::vector<ContactPair*> dirty_;
  std::set<ContactPair*, PairOrder> staying_;
  std::vector<std::unique_ptr<ContactPair>> pairGraveyard_;  // freed with the proxies' graveyard
  std::vector<ColliderProxy*> overlapChecks_;
  std::vector<ContactEvent> events_;
  std::unordered_set<b2Contact*> passingThrough_;  // one-way contacts let through until they end
  int reportedPairs_ = 0;
  uint64_t stepIndex_ = 0;

  // Scratch, kept to spare allocations each step.
  std::vector<ColliderShape> shapeScratch_;
  std::vector<ZoneShape> zoneShapeScratch_;
  std::vector<ColliderProxy*> colliderScratch_;
  std::vector<std::pair<BodyProxy*, uint64_t>> syncScratch_;
  std::vector<std::pair<ColliderProxy*, uint64_t>> childScratch_;
  std::vector<ContactPair*> pairScratch_;
  std::vector<ColliderProxy*> partnerScratch_;
};

// Whether a world point lies inside one of the collider's shapes as the last step left them.
bool ContainsPoint(const ColliderProxy& p, const b2Vec2& point);
// The world transform a zone's shapes stand at (its body's); false when it is not in the world.
bool ZoneTransform(const ColliderProxy& z, b2Transform& out);

}  // namespace eng::physics_detail

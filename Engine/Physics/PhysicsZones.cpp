// Query zones (Collider2D.hpp): triggers kept out of the physics engine's pair
// search, tested by us each step against what their layer meets.
#include <algorithm>
#include <bit>

#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"

namespace eng::physics_detail {
namespace {

// Up to this many colliders on the layers a zone meets, the zone reads the
// layers' lists; beyond it, a box query of the engine's tree finds fewer.
constexpr size_t kListedCandidates = 48;

template <typename T>
void SwapRemove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

b2AABB ZoneBox(const ColliderProxy& z, const b2Transform& xf) {
  b2AABB box;
  bool first = true;
  for (const ZoneShape& s : z.zoneShapes) {
    b2AABB piece;
    s.shape().ComputeAABB(&piece, xf, 0);
    if (first)
      box = piece;
    else
      box.Combine(piece);
    first = false;
  }
  return box;
}

bool ZoneOverlapsFixtures(const ColliderProxy& z, const b2Transform& zoneXf, const b2AABB& zoneBox,
                          const ColliderProxy& other) {
  const b2Transform& otherXf = other.body->body->GetTransform();
  for (b2Fixture* f : other.fixtures) {
    const b2Shape* shape = f->GetShape();
    for (int child = 0; child < shape->GetChildCount(); ++child) {
      // The tree's box holds the fixture where it stands now: most candidates end here.
      if (!b2TestOverlap(zoneBox, f->GetAABB(child))) continue;
      for (const ZoneShape& s : z.zoneShapes)
        if (b2TestOverlap(&s.shape(), 0, shape, child, zoneXf, otherXf)) return true;
    }
  }
  return false;
}

bool ZonesOverlap(const ColliderProxy& a, const b2Transform& xa, const ColliderProxy& b, const b2Transform& xb) {
  for (const ZoneShape& sa : a.zoneShapes)
    for (const ZoneShape& sb : b.zoneShapes)
      if (b2TestOverlap(&sa.shape(), 0, &sb.shape(), 0, xa, xb)) return true;
  return false;
}

// Whether a pair is judged after the step: with a dynamic side, the physics
// engine would judge it on the poses its step starts from; without one, our
// own overlap test does, on the poses the step left.
bool JudgedAfterStep(const ColliderProxy& a, const ColliderProxy& b) {
  return a.body->body->GetType() != b2_dynamicBody && b.body->body->GetType() != b2_dynamicBody;
}

// Whether a pair of the zone and `other` reports at all (Collider2D.hpp): not
// two colliders of one body, layers that meet, not two static bodies; and
// whether this pass judges it.
bool MayPair(const ColliderProxy& z, const ColliderProxy& other, bool afterStep) {
  if (other.dead || !other.body || !other.body->body || other.body == z.body) return false;
  if (!Settings().LayersCollide(z.layer, other.layer)) return false;
  if (JudgedAfterStep(z, other) != afterStep) return false;
  return z.body->body->GetType() != b2_staticBody || other.body->body->GetType() != b2_staticBody;
}

class ZoneQuery : public b2QueryCallback {
 public:
  ZoneQuery(const ColliderProxy& z, const b2Transform& xf, uint32_t mask, bool afterStep,
            std::vector<ColliderProxy*>& out)
      : z_(z), xf_(xf), mask_(mask), afterStep_(afterStep), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    ColliderProxy* other = PhysicsWorldImpl::ProxyOf(f);
    if (!((mask_ >> other->layer) & 1u) || !MayPair(z_, *other, afterStep_)) return true;
    if (std::find(out_.begin(), out_.end(), other) != out_.end()) return true;
    const b2Transform& otherXf = f->GetBody()->GetTransform();
    const b2Shape* shape = f->GetShape();
    for (const ZoneShape& s : z_.zoneShapes)
      for (int child = 0; child < shape->GetChildCount(); ++child)
        if (b2TestOverlap(&s.shape(), 0, shape, child, xf_, otherXf)) {
          out_.push_back(other);
          return true;
        }
    return true;
  }

 private:
  const ColliderProxy& z_;
  b2Transform xf_;
  uint32_t mask_;
  bool afterStep_;
  std::vector<ColliderProxy*>& out_;
};

}  // namespace

bool ZoneTransform(const ColliderProxy& z, b2Transform& out) {
  if (!z.body || !z.body->body || z.zoneShapes.empty()) return false;
  out = z.body->body->GetTransform();
  return true;
}

bool ContainsPoint(const ColliderProxy& p, const b2Vec2& point) {
  for (b2Fixture* f : p.fixtures)
    if (f->TestPoint(point)) return true;
  b2Transform xf;
  if (!ZoneTransform(p, xf)) return false;
  for (const ZoneShape& s : p.zoneShapes)
    if (s.shape().TestPoint(xf, point)) return true;
  return false;
}

void PhysicsWorldImpl::EnterLayerLists(ColliderProxy& p) {
  auto& list = (p.zone ? zonesOnLayer_ : onLayer_)[static_cast<size_t>(p.layer)];
  p.layerIndex = list.size();
  list.push_back(&p);
  if (!p.zone) return;
  zoneLayers_ |= 1u << p.layer;
  p.zoneIndex = zones_.size();
  zones_.push_back(&p);
}

void PhysicsWorldImpl::LeaveLayerLists(ColliderProxy& p) {
  auto& list = (p.zone ? zonesOnLayer_ : onLayer_)[static_cast<size_t>(p.layer)];
  if (p.layerIndex >= list.size() || list[p.layerIndex] != &p) return;  // not in them
  list[p.layerIndex] = list.back();
  list[p.layerIndex]->layerIndex = p.layerIndex;
  list.pop_back();
  if (!p.zone) return;
  if (list.empty()) zoneLayers_ &= ~(1u << p.layer);
  zones_[p.zoneIndex] = zones_.back();
  zones_[p.zoneIndex]->zoneIndex = p.zoneIndex;
  zones_.pop_back();
  p.zoneIndex = SIZE_MAX;
}

void PhysicsWorldImpl::ClearZonePairs(ColliderProxy& p) {
  for (ContactPair* pair : p.pairs) {
    if (!pair->inZone) continue;
    SwapRemove(pair->zoneTester->zonePairs, pair);
    pair->inZone = false;
    pair->zoneTester = nullptr;
    MarkDirty(*pair);
  }
}

void PhysicsWorldImpl::SenseZones(bool afterStep) {
  if (zones_.empty()) return;
  // Every zone of a layer meets the same layers: their few colliders are
  // gathered once a pass, each with the box round its fixtures, so a zone's
  // test is a short run over one small list.
  for (uint32_t m = zoneLayers_; m; m &= m - 1) {
    const size_t layer = static_cast<size_t>(std::countr_zero(m));
    ZoneCandidates& list = zoneCandidates_[layer];
    list.entries.clear();
    const uint32_t mask = Settings().collides[layer];
    size_t listed = 0;
    for (uint32_t n = mask; n; n &= n - 1) listed += onLayer_[static_cast<size_t>(std::countr_zero(n))].size();
    list.listed = listed <= kListedCandidates;
    if (!list.listed) continue;
    for (uint32_t n = mask; n; n &= n - 1)
      for (ColliderProxy* other : onLayer_[static_cast<size_t>(std::countr_zero(n))]) {
        if (other->fixtures.empty() || !other->body || !other->body->body) continue;
        b2AABB box = other->fixtures.front()->GetAABB(0);
        for (b2Fixture* f : other->fixtures)
          for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) box.Combine(f->GetAABB(child));
        list.entries.push_back({other, box});
      }
  }
  for (ColliderProxy* z : zones_) SenseZone(*z, afterStep);
}

void PhysicsWorldImpl::FindZonePartners(ColliderProxy& z, bool afterStep, std::vector<ColliderProxy*>& out) {
  b2Transform xf;
  if (!ZoneTransform(z, xf)) return;
  const b2AABB box = ZoneBox(z, xf);
  const uint32_t mask = Settings().collides[z.layer];
  const ZoneCandidates& candidates = zoneCandidates_[static_cast<size_t>(z.layer)];
  if (candidates.listed) {
    for (const ZoneCandidates::Entry& e : candidates.entries)
      if (b2TestOverlap(box, e.box) && MayPair(z, *e.proxy, afterStep) && ZoneOverlapsFixtures(z, xf, box, *e.proxy))
        out.push_back(e.proxy);
  } else {
    ZoneQuery query(z, xf, mask, afterStep, out);
    b2.QueryAABB(&query, box);
  }
  // Two zones: the one that entered the world first tests the pair.
  ForEachZoneOn(mask, [&](ColliderProxy& other) {
    b2Transform otherXf;
    if (other.serial > z.serial && MayPair(z, other, afterStep) && ZoneTransform(other, otherXf) &&
        ZonesOverlap(z, xf, other, otherXf))
      out.push_back(&other);
  });
}

void PhysicsWorldImpl::SenseZone(ColliderProxy& z, bool afterStep) {
  // A zone on a dynamic body has a dynamic side in every pair: all of them
  // were judged before the step, and nothing has left the world since.
  if (afterStep && z.body && z.body->body && z.body->body->GetType() == b2_dynamicBody) return;
  partnerScratch_.clear();
  FindZonePartners(z, afterStep, partnerScratch_);
  // Pairs it no longer overlaps, then the new ones; pairs the other pass
  // judges stay as they are (a side out of the world ends them in either).
  for (size_t i = 0; i < z.zonePairs.size();) {
    ContactPair* pair = z.zonePairs[i];
    ColliderProxy* other = pair->a == &z ? pair->b : pair->a;
    auto found = std::find(partnerScratch_.begin(), partnerScratch_.end(), other);
    bool inWorld = z.body && z.body->body && other->body && other->body->body;
    if (found != partnerScratch_.end() || (inWorld && JudgedAfterStep(z, *other) != afterStep)) {
      if (found != partnerScratch_.end()) {
        *found = partnerScratch_.back();
        partnerScratch_.pop_back();
      }
      ++i;
      continue;
    }
    z.zonePairs[i] = z.zonePairs.back();
    z.zonePairs.pop_back();
    pair->inZone = false;
    pair->zoneTester = nullptr;
    MarkDirty(*pair);
  }
  for (ColliderProxy* other : partnerScratch_) {
    ContactPair& pair = PairOf(z, *other, true);
    if (pair.inZone) continue;
    pair.inZone = true;
    pair.zoneTester = &z;
    z.zonePairs.push_back(&pair);
    MarkDirty(pair);
  }
}

}  // namespace eng::physics_detail

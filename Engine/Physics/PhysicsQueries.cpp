// Ray casts and overlap tests (Physics2D.hpp describes what they answer).
#include <algorithm>
#include <cmath>

#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"

namespace eng {
namespace {

using physics_detail::ColliderProxy;
using physics_detail::FromB2;
using physics_detail::PhysicsWorldImpl;
using physics_detail::ToB2;

// An "endless" ray still needs an end point for the physics engine.
constexpr float kFarAway = 100000.0f;

struct Filter {
  uint32_t layerMask;
  bool hitTriggers;
  // The object's layer as it is now: a query right after SetLayer sees it.
  bool Accepts(const ColliderProxy& p) const {
    return ((layerMask >> p.object().layer()) & 1u) && (hitTriggers || !p.trigger);
  }
};

// Colliders whose shapes contain a point.
class PointQuery : public b2QueryCallback {
 public:
  PointQuery(b2Vec2 point, Filter filter, std::vector<ColliderProxy*>& out)
      : point_(point), filter_(filter), out_(out) {}
  bool ReportFixture(b2Fixture* f) override {
    ColliderProxy* p = PhysicsWorldImpl::ProxyOf(f);
    if (filter_.Accepts(*p) && f->TestPoint(point_)) out_.push_back(p);
    return true;
  }

 private:
  b2Vec2 point_;
  Filter filter_;
  std::vector<ColliderProxy*>& out_;
};

// Colliders whose shapes overlap a query shape. The engine's tree is walked
// directly, so the layer test comes before any shape test, and a collider of
// several pieces is tested until one piece is found. A piece whose box lies
// inside the query's (a crowd inside a sensor zone) overlaps without a shape
// test: the engine's test says the same of a shape inside another.
class ShapeQuery {
 public:
  ShapeQuery(const b2BroadPhase& broadPhase, const b2Shape& shape, const b2Transform& xf, Filter filter,
             std::vector<ColliderProxy*>& out)
      : broadPhase_(broadPhase), shape_(shape), xf_(xf), filter_(filter), out_(out), mark_(NextQueryMark()) {}

  // Containment without a shape test, for an upright box and for a circle.
  void InsideBox(const b2AABB& box) {
    insideBox_ = true;
    box_ = box;
  }
  void InsideCircle(b2Vec2 center, float radius) {
    insideCircle_ = true;
    center_ = center;
    radiusSquared_ = radius * radius;
  }

  void Run(const b2AABB& box) { broadPhase_.Query(this, box); }

  bool QueryCallback(int32 proxyId) {
    const auto* fp = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    b2Fixture* f = fp->fixture;
    ColliderProxy* p = PhysicsWorldImpl::ProxyOf(f);
    if (p->queryMark == mark_ || !filter_.Accepts(*p)) return true;
    if (Inside(fp->aabb) ||
        b2TestOverlap(&shape_, 0, f->GetShape(), fp->childIndex, xf_, f->GetBody()->GetTransform())) {
      p->queryMark = mark_;
      out_.push_back(p);
    }
    return true;
  }

 private:
  static uint64_t NextQueryMark() {
    static uint64_t mark = 0;
    return ++mark;
  }
  bool Inside(const b2AABB& b) const {
    if (insideBox_) return box_.Contains(b);
    if (insideCircle_) {
      const float dx = std::max(std::abs(b.lowerBound.x - center_.x), std::abs(b.upperBound.x - center_.x));
      const float dy = std::max(std::abs(b.lowerBound.y - center_.y), std::abs(b.upperBound.y - center_.y));
      return dx * dx + dy * dy < radiusSquared_;
    }
    return false;
  }

  const b2BroadPhase& broadPhase_;
  const b2Shape& shape_;
  b2Transform xf_;
  Filter filter_;
  std::vector<ColliderProxy*>& out_;
  uint64_t mark_;
  bool insideBox_ = false, insideCircle_ = false;
  b2AABB box_{};
  b2Vec2 center_{0, 0};
  float radiusSquared_ = 0;
};

struct RayHit {
  ColliderProxy* proxy;
  b2Vec2 point;
  b2Vec2 normal;
  float fraction;
};

// Queries never call out to game code, so one set of scratch lists serves them all.
std::vector<ColliderProxy*>& ProxyScratch() {
  static std::vector<ColliderProxy*> list;
  list.clear();
  return list;
}

// The engine's tree walked along a ray, with the layer test before the
// piece's own ray test: a ray that looks for the player through a crowd pays
// only for the crowd's boxes. Otherwise as the engine's own ray cast answers.
class RayQuery {
 public:
  RayQuery(const b2BroadPhase& broadPhase, Filter filter, bool all, std::vector<RayHit>& hits)
      : hits(hits), broadPhase_(broadPhase), filter_(filter), all_(all) {}

  void Run(b2Vec2 from, b2Vec2 to) {
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = to;
    input.maxFraction = 1.0f;
    broadPhase_.RayCast(this, input);
  }

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* fp = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    b2Fixture* f = fp->fixture;
    ColliderProxy* p = PhysicsWorldImpl::ProxyOf(f);
    if (!filter_.Accepts(*p)) return input.maxFraction;  // as if it were not there
    b2RayCastOutput output;
    if (!f->RayCast(&output, input, fp->childIndex)) return input.maxFraction;
    const float fraction = output.fraction;
    const b2Vec2 point = (1.0f - fraction) * input.p1 + fraction * input.p2;
    hits.push_back(RayHit{p, point, output.normal, fraction});
    return all_ ? input.maxFraction : fraction;  // the nearest only: clip the ray here
  }
  std::vector<RayHit>& hits;

 private:
  const b2BroadPhase& broadPhase_;
  Filter filter_;
  bool all_;
};

// Query zones are not in the engine's tree: the queries test those on their layers themselves.
void OverlapZones(PhysicsWorldImpl& impl, const b2Shape& shape, const b2Transform& xf, Filter filter,
                  std::vector<ColliderProxy*>& out) {
  impl.ForEachZoneOn(filter.layerMask, [&](ColliderProxy& z) {
    b2Transform zoneXf;
    if (!filter.Accepts(z) || !physics_detail::ZoneTransform(z, zoneXf)) return;
    for (const physics_detail::ZoneShape& s : z.zoneShapes)
      if (b2TestOverlap(&shape, 0, &s.shape(), 0, xf, zoneXf)) {
        out.push_back(&z);
        return;
      }
  });
}

// Query results by collider, each once, in the order the colliders entered the world.
void ToColliders(std::vector<ColliderProxy*>& proxies, std::vector<Collider2D*>& out) {
  std::sort(proxies.begin(), proxies.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
  proxies.erase(std::unique(proxies.begin(), proxies.end()), proxies.end());
  out.clear();
  for (ColliderProxy* p : proxies) out.push_back(p->collider);
}

RaycastHit2D ToHit(const RayHit& h, float length) {
  RaycastHit2D r;
  r.collider = h.proxy->collider;
  r.point = FromB2(h.point);
  r.normal = FromB2(h.normal);
  r.fraction = h.fraction;
  r.distance = h.fraction * length;
  return r;
}

void CastRay(PhysicsWorldImpl& impl, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers,
             bool all, std::vector<RaycastHit2D>& out) {
  out.clear();
  Vec2 d = direction.Normalized();
  if (d == Vec2{} || !(distance >= 0)) return;
  float length = std::isfinite(distance) ? distance : kFarAway;
  Filter filter{layerMask, hitTriggers};

  // Colliders the ray starts in, hit at once.
  std::vector<ColliderProxy*>& inside = ProxyScratch();
  if (physics_detail::Settings().queriesStartInColliders) {
    b2Vec2 o = ToB2(origin);
    PointQuery query(o, filter, inside);
    b2AABB box;
    box.lowerBound = o - b2Vec2(b2_linearSlop, b2_linearSlop);
    box.upperBound = o + b2Vec2(b2_linearSlop, b2_linearSlop);
    impl.b2.QueryAABB(&query, box);
    impl.ForEachZoneOn(layerMask, [&](ColliderProxy& z) {
      if (filter.Accepts(z) && physics_detail::ContainsPoint(z, o)) inside.push_back(&z);
    });
    std::sort(inside.begin(), inside.end(), [](auto* a, auto* b) { return a->serial < b->serial; });
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    for (ColliderProxy* p : inside) {
      RaycastHit2D r;
      r.collider = p->collider;
      r.point = origin;
      r.normal = -d;
      out.push_back(r);
      if (!all) return;
    }
  }
  if (length <= 0) return;

  static std::vector<RayHit> hits;
  hits.clear();
  RayQuery query(impl.b2.GetContactManager().m_broadPhase, filter, all, hits);
  const b2Vec2 from = ToB2(origin), to = ToB2(origin + d * length);
  query.Run(from, to);
  impl.ForEachZoneOn(layerMask, [&](ColliderProxy& z) {
    b2Transform xf;
    if (!filter.Accepts(z) || !physics_detail::ZoneTransform(z, xf)) return;
    b2RayCastInput input{from, to, 1.0f};
    for (const physics_detail::ZoneShape& s : z.zoneShapes) {
      b2RayCastOutput hit;
      if (s.shape().RayCast(&hit, input, xf, 0))
        hits.push_back(RayHit{&z, from + hit.fraction * (to - from), hit.normal, hit.fraction});
    }
  });
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->serial < b.proxy->serial;
  });
  for (const RayHit& h : hits) {
    // A collider of several pieces is hit once, where the ray first meets it.
    bool seen = std::find(inside.begin(), inside.end(), h.proxy) != inside.end();
    if (seen) continue;
    inside.push_back(h.proxy);
    out.push_back(ToHit(h, length));
    if (!all) return;
  }
}

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit2D> out;
  CastRay(*impl_, origin, direction, distance, layerMask, hitTriggers, false, out);
  return out.empty() ? RaycastHit2D{} : out.front();
}

void PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool hitTriggers,
                              std::vector<RaycastHit2D>& out) {
  CastRay(*impl_, origin, direction, distance, layerMask, hitTriggers, true, out);
}

void PhysicsWorld::OverlapCircle(Vec2 point, float radius, uint32_t layerMask, bool hitTriggers,
                                 std::vector<Collider2D*>& out) {
  out.clear();
  if (!(radius > 0)) return;
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  circle.m_radius = radius;
  b2Transform xf;
  xf.SetIdentity();
  std::vector<ColliderProxy*>& found = ProxyScratch();
  ShapeQuery query(impl_->b2.GetContactManager().m_broadPhase, circle, xf, Filter{layerMask, hitTriggers}, found);
  query.InsideCircle(circle.m_p, radius);
  b2AABB box;
  circle.ComputeAABB(&box, xf, 0);
  query.Run(box);
  OverlapZones(*impl_, circle, xf, Filter{layerMask, hitTriggers}, found);
  ToColliders(found, out);
}

void PhysicsWorld::OverlapBox(Vec2 point, Vec2 size, float angleDegrees, uint32_t layerMask, bool hitTriggers,
                              std::vector<Collider2D*>& out) {
  out.clear();
  if (!(size.x > 0) || !(size.y > 0)) return;
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f);
  box.m_radius = 0;  // the query box is exact; no skin
  b2Transform xf(ToB2(point), b2Rot(angleDegrees * kDegToRad));
  std::vector<ColliderProxy*>& found = ProxyScratch();
  ShapeQuery query(impl_->b2.GetContactManager().m_broadPhase, box, xf, Filter{layerMask, hitTriggers}, found);
  b2AABB aabb;
  box.ComputeAABB(&aabb, xf, 0);
  if (angleDegrees == 0) query.InsideBox(aabb);
  query.Run(aabb);
  OverlapZones(*impl_, box, xf, Filter{layerMask, hitTriggers}, found);
  ToColliders(found, out);
}

void PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask, bool hitTriggers, std::vector<Collider2D*>& out) {
  out.clear();
  b2Vec2 p = ToB2(point);
  std::vector<ColliderProxy*>& found = ProxyScratch();
  PointQuery query(p, Filter{layerMask, hitTriggers}, found);
  b2AABB box;
  box.lowerBound = p - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = p + b2Vec2(b2_linearSlop, b2_linearSlop);
  impl_->b2.QueryAABB(&query, box);
  impl_->ForEachZoneOn(layerMask, [&](ColliderProxy& z) {
    if (Filter{layerMask, hitTriggers}.Accepts(z) && physics_detail::ContainsPoint(z, p)) found.push_back(&z);
  });
  ToColliders(found, out);
}

}  // namespace eng

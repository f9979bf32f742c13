// Contacts: which pairs touch after a step, what changed since the last one,
// and who hears it (the rules are in Collider2D.hpp).
#include <algorithm>

#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"

namespace eng::physics_detail {
namespace {

Vec2 VelocityOf(const ColliderProxy& p) {
  return p.body && p.body->body ? FromB2(p.body->body->GetLinearVelocity()) : Vec2{};
}

Rigidbody2D* BodyOf(const ColliderProxy& p) { return p.body ? p.body->rigidbody : nullptr; }

// One contact message for the components of one side.
struct Message {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  Collider2D* other = nullptr;
  const Collision2D* collision = nullptr;
  // The message is dropped (for the components not reached yet) once either
  // collider leaves the world: its exit has been delivered by then.
  const ColliderProxy* guardA = nullptr;
  const ColliderProxy* guardB = nullptr;
  // Exits of a collider leaving the world skip what is being destroyed.
  bool skipDestroying = false;

  bool Dropped() const { return (guardA && guardA->dead) || (guardB && guardB->dead); }
};

void Send(Component& c, const Message& m) {
  if (m.trigger) {
    switch (m.phase) {
      case ContactPhase::Enter:
        c.OnTriggerEnter2D(*m.other);
        break;
      case ContactPhase::Stay:
        c.OnTriggerStay2D(*m.other);
        break;
      case ContactPhase::Exit:
        c.OnTriggerExit2D(*m.other);
        break;
    }
  } else {
    switch (m.phase) {
      case ContactPhase::Enter:
        c.OnCollisionEnter2D(*m.collision);
        break;
      case ContactPhase::Stay:
        c.OnCollisionStay2D(*m.collision);
        break;
      case ContactPhase::Exit:
        c.OnCollisionExit2D(*m.collision);
        break;
    }
  }
}

void SendToObject(Object* o, const Message& m, const Component* skipA, const Component* skipB) {
  if (!o || !o->activeInHierarchy()) return;
  if (m.skipDestroying && o->IsDestroyPending()) return;
  // Handlers may add components (the list can grow and move): index afresh
  // each time; components added meanwhile hear the next contact.
  size_t count = o->components().size();
  for (size_t k = 0; k < count && k < o->components().size(); ++k) {
    Component* c = o->components()[k].get();
    if (c == skipA || c == skipB || !c->lifecycle().awoken) continue;
    if (m.skipDestroying && c->IsDestroyPending()) continue;
    Send(*c, m);
    if (m.Dropped() || !o->activeInHierarchy()) return;
  }
}

void SendToSide(const Receivers& r, const Message& m) {
  SendToObject(r.own, m, r.collider, r.rigidbody);
  if (m.Dropped()) return;
  SendToObject(r.body, m, r.collider, r.rigidbody);
}

Collision2D MakeCollision(Collider2D* other, Rigidbody2D* otherBody, Collider2D* ours, Rigidbody2D* ourBody,
                          Vec2 relativeVelocity) {
  Collision2D c;
  c.collider = other;
  c.rigidbody = otherBody;
  c.otherCollider = ours;
  c.otherRigidbody = ourBody;
  c.relativeVelocity = relativeVelocity;
  return c;
}

// Overlaps of a kinematic body's fixture with static and kinematic ones:
// the physics engine makes no contacts for those pairs, but triggers among
// them still report.
class KinematicTriggerQuery : public b2QueryCallback {
 public:
  explicit KinematicTriggerQuery(PhysicsWorldImpl& impl) : impl_(impl) {}
  b2Fixture* fixture = nullptr;
  ColliderProxy* proxy = nullptr;

  bool ReportFixture(b2Fixture* g) override {
    b2Body* other = g->GetBody();
    if (other == fixture->GetBody() || other->GetType() == b2_dynamicBody) return true;  // dynamic: a contact has it
    ColliderProxy* pg = PhysicsWorldImpl::ProxyOf(g);
    if (!proxy->trigger && !pg->trigger) return true;
    if (!Settings().LayersCollide(proxy->layer, pg->layer)) return true;
    if (b2TestOverlap(fixture->GetShape(), 0, g->GetShape(), 0, fixture->GetBody()->GetTransform(),
                      other->GetTransform()))
      impl_.AddGathered(proxy, pg, true, nullptr);
    return true;
  }

 private:
  PhysicsWorldImpl& impl_;
};

}  // namespace

Receivers PhysicsWorldImpl::ReceiversOf(const ColliderProxy& p) const {
  Receivers r;
  r.own = &p.object();
  r.collider = p.collider;
  if (p.body && p.body->rigidbody) {
    r.rigidbody = p.body->rigidbody;
    if (p.body->object != r.own && p.collider->reportsToBody()) r.body = p.body->object;
  }
  return r;
}

void PhysicsWorldImpl::AddGathered(ColliderProxy* a, ColliderProxy* b, bool trigger, b2Contact* contact) {
  if (a->serial > b->serial) std::swap(a, b);
  TouchingPair t;
  t.serialA = a->serial;
  t.serialB = b->serial;
  t.a = a;
  t.b = b;
  t.trigger = trigger;
  t.contact = contact;
  gathered_.push_back(t);
}

void PhysicsWorldImpl::GatherTouchingPairs() {
  gathered_.clear();
  for (b2Contact* c = b2.GetContactList(); c; c = c->GetNext()) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    ColliderProxy* pa = ProxyOf(fa);
    ColliderProxy* pb = ProxyOf(fb);
    if (pa->trigger || pb->trigger) {
      // The engine judged overlaps before moving the bodies; a contact it
      // only found after moving them (a body placed by code) is judged here,
      // so entering by being moved reports in this same step.
      if (!c->IsTouching() && !b2TestOverlap(fa->GetShape(), c->GetChildIndexA(), fb->GetShape(), c->GetChildIndexB(),
                                             fa->GetBody()->GetTransform(), fb->GetBody()->GetTransform()))
        continue;
      AddGathered(pa, pb, true, nullptr);
    } else {
      if (!c->IsTouching() || !c->IsEnabled()) continue;
      AddGathered(pa, pb, false, c);
    }
  }

  KinematicTriggerQuery query(*this);
  for (auto& bp : bodies_) {
    b2Body* body = bp->body;
    if (!body || body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      query.fixture = f;
      query.proxy = ProxyOf(f);
      b2.QueryAABB(&query, box);
    }
  }
  std::sort(gathered_.begin(), gathered_.end());
}

void PhysicsWorldImpl::DescribeSolid(const TouchingPair* first, const TouchingPair* last, ContactEvent& ev) const {
  int count = 0;
  for (const TouchingPair* t = first; t != last && count < Collision2D::kMaxContacts; ++t) {
    b2Contact* c = t->contact;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // The engine's normal points from its fixture A to B; ours from b towards a.
    b2Vec2 normal = ProxyOf(c->GetFixtureA()) == ev.a ? -wm.normal : wm.normal;
    int n = c->GetManifold()->pointCount;
    for (int m = 0; m < n && count < Collision2D::kMaxContacts; ++m)
      ev.points[static_cast<size_t>(count++)] = ContactPoint2D{FromB2(wm.points[m]), FromB2(normal), wm.separations[m]};
  }
  ev.contactCount = count;
}

void PhysicsWorldImpl::DiffAndDeliver() {
  events_.clear();
  nextTouching_.clear();
  const size_t oldCount = touching_.size();
  const size_t newCount = gathered_.size();
  size_t i = 0, j = 0;
  while (true) {
    while (i < oldCount && touching_[i].dead) ++i;
    bool haveOld = i < oldCount;
    bool haveNew = j < newCount;
    if (!haveOld && !haveNew) break;
    size_t runEnd = j;
    if (haveNew) {
      runEnd = j + 1;
      while (runEnd < newCount && gathered_[runEnd].SameAs(gathered_[j])) ++runEnd;
    }
    int order = !haveNew   ? -1
                : !haveOld ? 1
                           : (touching_[i] < gathered_[j] ? -1 : (gathered_[j] < touching_[i] ? 1 : 0));
    if (order < 0) {
      TouchingPair& t = touching_[i++];
      ContactEvent ev;
      ev.phase = ContactPhase::Exit;
      ev.trigger = t.trigger;
      ev.a = t.a;
      ev.b = t.b;
      ev.velocityOfBRelativeToA = VelocityOf(*t.b) - VelocityOf(*t.a);
      events_.push_back(ev);
      --t.a->pairCount;
      --t.b->pairCount;
      continue;
    }
    TouchingPair& g = gathered_[j];
    ContactEvent ev;
    ev.phase = order > 0 ? ContactPhase::Enter : ContactPhase::Stay;
    ev.trigger = g.trigger;
    ev.a = g.a;
    ev.b = g.b;
    if (!g.trigger) {
      DescribeSolid(&gathered_[j], gathered_.data() + runEnd, ev);
      ev.velocityOfBRelativeToA = VelocityOf(*g.b) - VelocityOf(*g.a);
      if (order > 0)
        for (const TouchVelocity& tv : touchVelocities_)
          if (tv.serialA == g.serialA && tv.serialB == g.serialB) ev.velocityOfBRelativeToA = tv.velocityOfBRelativeToA;
    }
    events_.push_back(ev);
    if (order > 0) {
      ++g.a->pairCount;
      ++g.b->pairCount;
    } else {
      ++i;
    }
    nextTouching_.push_back(g);
    nextTouching_.back().contact = nullptr;
    j = runEnd;
  }
  touching_.swap(nextTouching_);
  touchVelocities_.clear();

  // Handlers may change anything, including the pair list (a collider leaving
  // marks its pairs dead and delivers its exits itself); events_ stays put.
  for (ContactPhase phase : {ContactPhase::Exit, ContactPhase::Enter, ContactPhase::Stay})
    for (size_t e = 0; e < events_.size(); ++e)
      if (events_[e].phase == phase) Deliver(events_[e]);
  events_.clear();
}

void PhysicsWorldImpl::Deliver(const ContactEvent& ev) {
  if (ev.a->dead || ev.b->dead) return;
  Message m;
  m.phase = ev.phase;
  m.trigger = ev.trigger;
  m.guardA = ev.a;
  m.guardB = ev.b;

  // Side a hears about b; then the same collision turned round for side b.
  Collision2D collision;
  m.other = ev.b->collider;
  if (!ev.trigger) {
    collision.collider = ev.b->collider;
    collision.rigidbody = BodyOf(*ev.b);
    collision.otherCollider = ev.a->collider;
    collision.otherRigidbody = BodyOf(*ev.a);
    collision.relativeVelocity = ev.velocityOfBRelativeToA;
    collision.contactCount = ev.contactCount;
    collision.contacts = ev.points;
    m.collision = &collision;
  }
  SendToSide(ReceiversOf(*ev.a), m);
  if (ev.a->dead || ev.b->dead) return;

  m.other = ev.a->collider;
  if (!ev.trigger) {
    std::swap(collision.collider, collision.otherCollider);
    std::swap(collision.rigidbody, collision.otherRigidbody);
    collision.relativeVelocity = -ev.velocityOfBRelativeToA;
    for (int k = 0; k < ev.contactCount; ++k) {
      ContactPoint2D& c = collision.contacts[static_cast<size_t>(k)];
      c.normal = -ev.points[static_cast<size_t>(k)].normal;
    }
  }
  SendToSide(ReceiversOf(*ev.b), m);
}

void PhysicsWorldImpl::CollectExits(ColliderProxy& p, std::vector<PendingExit>& out) {
  if (p.pairCount <= 0) return;
  for (TouchingPair& t : touching_) {
    if (t.dead || (t.a != &p && t.b != &p)) continue;
    t.dead = true;
    --t.a->pairCount;
    --t.b->pairCount;
    ColliderProxy& other = t.a == &p ? *t.b : *t.a;
    PendingExit e;
    e.trigger = t.trigger;
    e.leaving = p.collider;
    e.leavingBody = BodyOf(p);
    e.leavingSide = ReceiversOf(p);
    e.other = other.collider;
    e.otherBody = BodyOf(other);
    e.otherSide = ReceiversOf(other);
    e.velocityOfOtherRelativeToLeaving = VelocityOf(other) - VelocityOf(p);
    out.push_back(e);
    if (p.pairCount == 0) break;
  }
}

void PhysicsWorldImpl::DeliverExits(const std::vector<PendingExit>& exits) {
  for (const PendingExit& e : exits) {
    Message m;
    m.phase = ContactPhase::Exit;
    m.trigger = e.trigger;
    m.skipDestroying = true;

    // The side staying in the world first.
    Collision2D collision =
        MakeCollision(e.leaving, e.leavingBody, e.other, e.otherBody, -e.velocityOfOtherRelativeToLeaving);
    m.other = e.leaving;
    m.collision = &collision;
    SendToSide(e.otherSide, m);

    collision = MakeCollision(e.other, e.otherBody, e.leaving, e.leavingBody, e.velocityOfOtherRelativeToLeaving);
    m.other = e.other;
    SendToSide(e.leavingSide, m);
  }
}

bool PhysicsWorldImpl::IsTouching(const ColliderProxy& a, const ColliderProxy& b) const {
  TouchingPair key;
  key.serialA = std::min(a.serial, b.serial);
  key.serialB = std::max(a.serial, b.serial);
  key.trigger = false;
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key);
  for (; it != touching_.end() && it->serialA == key.serialA && it->serialB == key.serialB; ++it)
    if (!it->dead) return true;
  return false;
}

bool PhysicsWorldImpl::IsTouchingLayers(const ColliderProxy& p, uint32_t mask) const {
  if (p.pairCount <= 0) return false;
  for (const TouchingPair& t : touching_) {
    if (t.dead || (t.a != &p && t.b != &p)) continue;
    const ColliderProxy& other = t.a == &p ? *t.b : *t.a;
    if ((mask >> other.object().layer()) & 1u) return true;
  }
  return false;
}

// ---------------------------------------------------------------- inside the engine's step

bool PhysicsWorldImpl::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  return Settings().LayersCollide(ProxyOf(fixtureA)->layer, ProxyOf(fixtureB)->layer);
}

void PhysicsWorldImpl::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderProxy* pa = ProxyOf(fa);
  ColliderProxy* pb = ProxyOf(fb);
  if (pa->trigger || pb->trigger) return;

  if (pa->oneWay != pb->oneWay) {
    // Solid only for what arrives from above, moving down onto it (relative
    // to the platform): anything else passes until this contact ends. A body
    // of several shapes passes as one: while any of its shapes is still
    // passing through the platform, a shape that comes down on top of it
    // (the head of a body whose jump peaked inside the platform) passes too.
    bool platformIsA = pa->oneWay;
    b2Fixture* platform = platformIsA ? fa : fb;
    b2Fixture* other = platformIsA ? fb : fa;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    b2Vec2 up = platformIsA ? wm.normal : -wm.normal;
    b2Vec2 rel = other->GetBody()->GetLinearVelocity() - platform->GetBody()->GetLinearVelocity();
    bool landing = up.y > 0.5f && rel.y <= 0.1f;
    if (!landing || BodyPassingThrough(other->GetBody(), platform)) passingThrough_.insert(contact);
  }

  // The velocities before the engine resolves the touch: what an enter reports.
  ColliderProxy* lo = pa->serial < pb->serial ? pa : pb;
  ColliderProxy* hi = lo == pa ? pb : pa;
  b2Body* bodyLo = lo == pa ? fa->GetBody() : fb->GetBody();
  b2Body* bodyHi = lo == pa ? fb->GetBody() : fa->GetBody();
  touchVelocities_.push_back(
      TouchVelocity{lo->serial, hi->serial, FromB2(bodyHi->GetLinearVelocity() - bodyLo->GetLinearVelocity())});
}

bool PhysicsWorldImpl::BodyPassingThrough(const b2Body* body, const b2Fixture* platform) const {
  for (const b2Contact* c : passingThrough_) {
    const b2Fixture* a = c->GetFixtureA();
    const b2Fixture* b = c->GetFixtureB();
    if ((a == platform && b->GetBody() == body) || (b == platform && a->GetBody() == body)) return true;
  }
  return false;
}

void PhysicsWorldImpl::EndContact(b2Contact* contact) {
  if (!passingThrough_.empty()) passingThrough_.erase(contact);
}

void PhysicsWorldImpl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  if (!passingThrough_.empty() && passingThrough_.count(contact)) contact->SetEnabled(false);
}

}  // namespace eng::physics_detail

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
  // Enters and stays are dropped too once the pair stops being in touch.
  const ContactPair* guardPair = nullptr;
  // Exits of a collider leaving the world skip what is being destroyed.
  bool skipDestroying = false;

  bool Dropped() const {
    return (guardA && guardA->dead) || (guardB && guardB->dead) ||
           (guardPair && (guardPair->dead || !guardPair->reported));
  }
  uint8_t Hook() const {
    if (trigger)
      return phase == ContactPhase::Enter  ? kTriggerEnterHook
             : phase == ContactPhase::Stay ? kTriggerStayHook
                                           : kTriggerExitHook;
    return phase == ContactPhase::Enter  ? kCollisionEnterHook
           : phase == ContactPhase::Stay ? kCollisionStayHook
                                         : kCollisionExitHook;
  }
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
  uint8_t hook = m.Hook();
  for (size_t k = 0; k < count && k < o->components().size(); ++k) {
    Component* c = o->components()[k].get();
    if (c == skipA || c == skipB || !c->lifecycle().awoken || !(c->Type().contactHooks & hook)) continue;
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

// Colliders of static and kinematic bodies whose fixtures overlap one
// collider's, where a trigger pair between them reports: the physics engine
// makes no contacts for those pairs.
class OverlapQuery : public b2QueryCallback {
 public:
  b2Fixture* fixture = nullptr;
  ColliderProxy* proxy = nullptr;
  std::vector<ColliderProxy*>* found = nullptr;

  bool ReportFixture(b2Fixture* g) override {
    b2Body* mine = fixture->GetBody();
    b2Body* other = g->GetBody();
    if (other == mine || other->GetType() == b2_dynamicBody) return true;  // dynamic: a contact has it
    if (mine->GetType() == b2_staticBody && other->GetType() == b2_staticBody) return true;
    ColliderProxy* pg = PhysicsWorldImpl::ProxyOf(g);
    if (!fixture->IsSensor() && !g->IsSensor()) return true;
    if (!Settings().LayersCollide(proxy->layer, pg->layer)) return true;
    if (std::find(found->begin(), found->end(), pg) != found->end()) return true;
    if (b2TestOverlap(fixture->GetShape(), 0, g->GetShape(), 0, mine->GetTransform(), other->GetTransform()))
      found->push_back(pg);
    return true;
  }
};

// Wakes the bodies whose fixtures lie in a box.
class WakeQuery : public b2QueryCallback {
 public:
  b2Body* except = nullptr;
  bool ReportFixture(b2Fixture* g) override {
    b2Body* other = g->GetBody();
    if (other != except && other->GetType() != b2_staticBody) other->SetAwake(true);
    return true;
  }
};

template <typename T>
void SwapRemove(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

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

// ---------------------------------------------------------------- pair records

ContactPair* PhysicsWorldImpl::FindPair(const ColliderProxy& a, const ColliderProxy& b, bool trigger) const {
  PairKey key{std::min(a.serial, b.serial), std::max(a.serial, b.serial), trigger};
  auto it = pairs_.find(key);
  return it == pairs_.end() ? nullptr : it->second.get();
}

ContactPair& PhysicsWorldImpl::PairOf(ColliderProxy& a, ColliderProxy& b, bool trigger) {
  ColliderProxy* lo = a.serial < b.serial ? &a : &b;
  ColliderProxy* hi = lo == &a ? &b : &a;
  auto& slot = pairs_[PairKey{lo->serial, hi->serial, trigger}];
  if (!slot) {
    slot = std::make_unique<ContactPair>();
    ContactPair& pair = *slot;
    pair.serialA = lo->serial;
    pair.serialB = hi->serial;
    pair.trigger = trigger;
    pair.a = lo;
    pair.b = hi;
    pair.indexInA = lo->pairs.size();
    lo->pairs.push_back(&pair);
    pair.indexInB = hi->pairs.size();
    hi->pairs.push_back(&pair);
  }
  return *slot;
}

void PhysicsWorldImpl::MarkDirty(ContactPair& pair) {
  if (pair.dirtyIndex != SIZE_MAX || pair.dead) return;
  pair.dirtyIndex = dirty_.size();
  dirty_.push_back(&pair);
}

void PhysicsWorldImpl::SetReported(ContactPair& pair, bool reported) {
  if (pair.reported == reported) return;
  pair.reported = reported;
  int change = reported ? 1 : -1;
  reportedPairs_ += change;
  pair.a->reportedCount += change;
  pair.b->reportedCount += change;
  if (reported) {
    pair.enteredStep = stepIndex_;
    ListenIfHeard(pair);
  } else if (pair.listened) {
    staying_.erase(&pair);
    pair.listened = false;
  }
}

void PhysicsWorldImpl::DropPair(ContactPair& pair) {
  if (pair.dead) return;
  SetReported(pair, false);
  auto unlink = [](ColliderProxy& side, size_t index) {
    ContactPair* moved = side.pairs.back();
    side.pairs[index] = moved;
    (moved->a == &side ? moved->indexInA : moved->indexInB) = index;
    side.pairs.pop_back();
  };
  unlink(*pair.a, pair.indexInA);
  unlink(*pair.b, pair.indexInB);
  if (pair.overlapping) {
    SwapRemove(pair.a->overlapPairs, &pair);
    SwapRemove(pair.b->overlapPairs, &pair);
    pair.overlapping = false;
  }
  if (pair.inZone) {
    SwapRemove(pair.zoneTester->zonePairs, &pair);
    pair.inZone = false;
    pair.zoneTester = nullptr;
  }
  if (pair.dirtyIndex != SIZE_MAX) {
    size_t i = pair.dirtyIndex;
    dirty_[i] = dirty_.back();
    dirty_[i]->dirtyIndex = i;
    dirty_.pop_back();
    pair.dirtyIndex = SIZE_MAX;
  }
  pair.dead = true;
  auto it = pairs_.find(PairKey{pair.serialA, pair.serialB, pair.trigger});
  pairGraveyard_.push_back(std::move(it->second));
  pairs_.erase(it);
}

// ---------------------------------------------------------------- who listens

uint8_t PhysicsWorldImpl::HooksOf(ColliderProxy& p) {
  Receivers r = ReceiversOf(p);
  ColliderProxy::HookSource source;
  auto lastSerial = [](const Object& o) {
    return o.components().empty() ? 0 : o.components().back()->lifecycle().serial;
  };
  source.ownCount = r.own->components().size();
  source.ownLast = lastSerial(*r.own);
  source.bodyObject = r.body;
  if (r.body) {
    source.bodyCount = r.body->components().size();
    source.bodyLast = lastSerial(*r.body);
  }
  if (source == p.hookSource) return p.hooks;
  p.hookSource = source;
  uint8_t hooks = 0;
  for (const Object* o : {r.own, r.body})
    if (o)
      for (const auto& c : o->components()) hooks = static_cast<uint8_t>(hooks | c->Type().contactHooks);
  p.hooks = hooks;
  return hooks;
}

void PhysicsWorldImpl::ListenIfHeard(ContactPair& pair) {
  if (pair.listened || !pair.reported) return;
  uint8_t stay = pair.trigger ? kTriggerStayHook : kCollisionStayHook;
  if (!((HooksOf(*pair.a) | HooksOf(*pair.b)) & stay)) return;
  pair.listened = true;
  staying_.insert(&pair);
}

void PhysicsWorldImpl::RefreshHooks() {
  // A component added to an object in touch may want its stays: the objects'
  // component lists tell whether anything changed since the hooks were taken.
  for (auto& owned : colliders_) {
    ColliderProxy& p = *owned;
    if (p.reportedCount == 0) continue;
    uint8_t before = p.hooks;
    uint8_t now = HooksOf(p);
    if ((now & ~before) & (kTriggerStayHook | kCollisionStayHook))
      for (ContactPair* pair : p.pairs) ListenIfHeard(*pair);
  }
}

// ---------------------------------------------------------------- our overlap tests

void PhysicsWorldImpl::QueueOverlapCheck(ColliderProxy& p) {
  if (p.overlapCheckQueued || p.dead) return;
  p.overlapCheckQueued = true;
  overlapChecks_.push_back(&p);
}

void PhysicsWorldImpl::QueueOverlapChecks(BodyProxy& bp) {
  for (ColliderProxy* p : bp.colliders) QueueOverlapCheck(*p);
}

void PhysicsWorldImpl::ClearOverlaps(ColliderProxy& p) {
  while (!p.overlapPairs.empty()) {
    ContactPair* pair = p.overlapPairs.back();
    p.overlapPairs.pop_back();
    ColliderProxy& other = pair->a == &p ? *pair->b : *pair->a;
    SwapRemove(other.overlapPairs, pair);
    pair->overlapping = false;
    MarkDirty(*pair);
  }
}

void PhysicsWorldImpl::CheckOverlaps(ColliderProxy& p) {
  b2Body* body = p.body && p.body->body ? p.body->body : nullptr;
  partnerScratch_.clear();
  if (body && body->GetType() != b2_dynamicBody) {
    OverlapQuery query;
    query.proxy = &p;
    query.found = &partnerScratch_;
    for (b2Fixture* f : p.fixtures) {
      b2AABB box;
      f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
      query.fixture = f;
      b2.QueryAABB(&query, box);
    }
  }
  // Pairs no longer overlapping, then the new ones.
  for (size_t i = 0; i < p.overlapPairs.size();) {
    ContactPair* pair = p.overlapPairs[i];
    ColliderProxy* other = pair->a == &p ? pair->b : pair->a;
    auto found = std::find(partnerScratch_.begin(), partnerScratch_.end(), other);
    if (found != partnerScratch_.end() && pair->trigger == (p.trigger || other->trigger)) {
      *found = partnerScratch_.back();
      partnerScratch_.pop_back();
      ++i;
      continue;
    }
    p.overlapPairs[i] = p.overlapPairs.back();
    p.overlapPairs.pop_back();
    SwapRemove(other->overlapPairs, pair);
    pair->overlapping = false;
    MarkDirty(*pair);
  }
  for (ColliderProxy* other : partnerScratch_) {
    ContactPair& pair = PairOf(p, *other, true);
    if (pair.overlapping) continue;
    pair.overlapping = true;
    p.overlapPairs.push_back(&pair);
    other->overlapPairs.push_back(&pair);
    MarkDirty(pair);
  }
}

void PhysicsWorldImpl::WakeAround(ColliderProxy& p) {
  if (!p.body || !p.body->body) return;
  b2Body* body = p.body->body;
  if (body->GetType() != b2_staticBody) {
    body->SetAwake(true);
    return;
  }
  // A static collider changed: sleeping bodies it now reaches would not be looked at.
  WakeQuery query;
  query.except = body;
  for (b2Fixture* f : p.fixtures) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
    b2.QueryAABB(&query, box);
  }
}

// ---------------------------------------------------------------- after the step

void PhysicsWorldImpl::DescribeSolid(const ContactPair& pair, ContactEvent& ev) const {
  // The pair's contacts are in either body's list; a dynamic body's is the short one.
  b2Body* bodyA = pair.a->body ? pair.a->body->body : nullptr;
  b2Body* bodyB = pair.b->body ? pair.b->body->body : nullptr;
  b2Body* body = bodyA && (bodyA->GetType() == b2_dynamicBody || !bodyB) ? bodyA : bodyB;
  int count = 0;
  for (b2ContactEdge* e = body ? body->GetContactList() : nullptr; e && count < Collision2D::kMaxContacts;
       e = e->next) {
    b2Contact* c = e->contact;
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderProxy* pa = ProxyOf(c->GetFixtureA());
    ColliderProxy* pb = ProxyOf(c->GetFixtureB());
    if (!((pa == ev.a && pb == ev.b) || (pa == ev.b && pb == ev.a))) continue;
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    // The engine's normal points from its fixture A to B; ours from b towards a.
    b2Vec2 normal = pa == ev.a ? -wm.normal : wm.normal;
    int n = c->GetManifold()->pointCount;
    for (int m = 0; m < n && count < Collision2D::kMaxContacts; ++m)
      ev.points[static_cast<size_t>(count++)] = ContactPoint2D{FromB2(wm.points[m]), FromB2(normal), wm.separations[m]};
  }
  ev.contactCount = count;
}

void PhysicsWorldImpl::DeliverContacts() {
  ++stepIndex_;
  // Our own overlap tests first: they feed the same changes.
  for (size_t i = 0; i < overlapChecks_.size(); ++i) {
    ColliderProxy* p = overlapChecks_[i];
    p->overlapCheckQueued = false;
    if (!p->dead) CheckOverlaps(*p);
  }
  overlapChecks_.clear();
  SenseZones(true);
  RefreshHooks();

  events_.clear();
  for (ContactPair* pair : dirty_) {
    pair->dirtyIndex = SIZE_MAX;
    bool touching = pair->Touching();
    if (touching != pair->reported) {
      ContactEvent ev;
      ev.phase = touching ? ContactPhase::Enter : ContactPhase::Exit;
      ev.trigger = pair->trigger;
      ev.a = pair->a;
      ev.b = pair->b;
      ev.velocityOfBRelativeToA = VelocityOf(*pair->b) - VelocityOf(*pair->a);
      if (touching) {
        ev.pair = pair;
        if (!pair->trigger) {
          DescribeSolid(*pair, ev);
          if (pair->hasTouchVelocity) ev.velocityOfBRelativeToA = pair->touchVelocity;
        }
      }
      events_.push_back(ev);
      SetReported(*pair, touching);
    }
    pair->hasTouchVelocity = false;
  }
  // Records nothing holds any more go; the rest wait for their next change.
  pairScratch_.assign(dirty_.begin(), dirty_.end());
  dirty_.clear();
  for (ContactPair* pair : pairScratch_)
    if (pair->Idle()) DropPair(*pair);

  auto byPhaseThenSerial = [](const ContactEvent& x, const ContactEvent& y) {
    if (x.phase != y.phase)
      return x.phase == ContactPhase::Exit || (x.phase == ContactPhase::Enter && y.phase == ContactPhase::Stay);
    if (x.a->serial != y.a->serial) return x.a->serial < y.a->serial;
    if (x.b->serial != y.b->serial) return x.b->serial < y.b->serial;
    return x.trigger < y.trigger;
  };
  std::sort(events_.begin(), events_.end(), byPhaseThenSerial);
  // Stays: the pairs someone hears, in touch before this step and still.
  for (ContactPair* pair : staying_) {
    if (pair->enteredStep == stepIndex_) continue;
    ContactEvent ev;
    ev.phase = ContactPhase::Stay;
    ev.trigger = pair->trigger;
    ev.a = pair->a;
    ev.b = pair->b;
    ev.pair = pair;
    if (!pair->trigger) {
      DescribeSolid(*pair, ev);
      ev.velocityOfBRelativeToA = VelocityOf(*pair->b) - VelocityOf(*pair->a);
    }
    events_.push_back(ev);
  }

  // Handlers may change anything, including the pair records (a collider
  // leaving drops its pairs and delivers its exits itself); events_ stays put.
  for (size_t e = 0; e < events_.size(); ++e) Deliver(events_[e]);
  events_.clear();
}

void PhysicsWorldImpl::Deliver(const ContactEvent& ev) {
  if (ev.a->dead || ev.b->dead) return;
  if (ev.pair && (ev.pair->dead || !ev.pair->reported)) return;  // ended while earlier messages were heard
  Message m;
  m.phase = ev.phase;
  m.trigger = ev.trigger;
  m.guardA = ev.a;
  m.guardB = ev.b;
  m.guardPair = ev.pair;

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
  if (m.Dropped()) return;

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
  if (p.reportedCount <= 0) return;
  pairScratch_.clear();
  for (ContactPair* pair : p.pairs)
    if (pair->reported) pairScratch_.push_back(pair);
  std::sort(pairScratch_.begin(), pairScratch_.end(), PairOrder());
  for (ContactPair* pair : pairScratch_) {
    SetReported(*pair, false);
    MarkDirty(*pair);
    ColliderProxy& other = pair->a == &p ? *pair->b : *pair->a;
    PendingExit e;
    e.trigger = pair->trigger;
    e.leaving = p.collider;
    e.leavingBody = BodyOf(p);
    e.leavingSide = ReceiversOf(p);
    e.other = other.collider;
    e.otherBody = BodyOf(other);
    e.otherSide = ReceiversOf(other);
    e.velocityOfOtherRelativeToLeaving = VelocityOf(other) - VelocityOf(p);
    out.push_back(e);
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
  for (bool trigger : {false, true})
    if (const ContactPair* pair = FindPair(a, b, trigger); pair && pair->reported) return true;
  return false;
}

bool PhysicsWorldImpl::IsTouchingLayers(const ColliderProxy& p, uint32_t mask) const {
  if (p.reportedCount <= 0) return false;
  for (const ContactPair* pair : p.pairs) {
    if (!pair->reported) continue;
    const ColliderProxy& other = pair->a == &p ? *pair->b : *pair->a;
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
  // A fixture's sensor flag is fixed when it is built: the pair key it began under is the one it ends under.
  bool trigger = fa->IsSensor() || fb->IsSensor();

  if (!trigger && pa->oneWay != pb->oneWay) {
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
    if (!landing || BodyPassingThrough(other->GetBody(), platform)) {
      passingThrough_.insert(contact);
      return;
    }
  }

  ContactPair& pair = PairOf(*pa, *pb, trigger);
  ++pair.touches;
  MarkDirty(pair);
  if (!trigger && !pair.hasTouchVelocity) {
    // The velocities before the engine resolves the touch: what an enter reports.
    b2Body* bodyA = pair.a == pa ? fa->GetBody() : fb->GetBody();
    b2Body* bodyB = pair.a == pa ? fb->GetBody() : fa->GetBody();
    pair.hasTouchVelocity = true;
    pair.touchVelocity = FromB2(bodyB->GetLinearVelocity() - bodyA->GetLinearVelocity());
  }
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
  if (!passingThrough_.empty() && passingThrough_.erase(contact)) return;
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Pairs of a collider leaving the world were dropped before its fixtures went.
  ContactPair* pair = FindPair(*ProxyOf(fa), *ProxyOf(fb), fa->IsSensor() || fb->IsSensor());
  if (!pair) return;
  if (pair->touches > 0) --pair->touches;
  MarkDirty(*pair);
}

void PhysicsWorldImpl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  if (!passingThrough_.empty() && passingThrough_.count(contact)) contact->SetEnabled(false);
}

}  // namespace eng::physics_detail

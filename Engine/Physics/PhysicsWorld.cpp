#include "Engine/Physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace physics_detail {
namespace {

b2BodyType ToB2Type(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Shapes thinner than this cannot be held by the physics engine (its polygons
// weld closer vertices); such a collider stays in the world without a shape.
constexpr float kMinExtent = 2.0f * b2_linearSlop;

}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(World& w, PhysicsWorld& o) : world(w), owner(o), b2(b2Vec2(0, -9.81f)) {
  b2.SetContactFilter(this);
  b2.SetContactListener(this);
  gravity_ = Settings().gravity;
  b2.SetGravity(ToB2(gravity_));
  settingsVersion_ = Settings().version;
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // The world clears its objects before its systems go, so nothing should be
  // registered by now; if something is, it must not keep pointing here.
  for (auto& c : colliders_) {
    c->collider->proxy_ = nullptr;
    c->collider->physics_ = nullptr;
  }
  for (auto& b : bodies_)
    if (b->rigidbody) {
      b->rigidbody->proxy_ = nullptr;
      b->rigidbody->physics_ = nullptr;
    }
  b2.SetContactListener(nullptr);
  b2.SetContactFilter(nullptr);
}

void PhysicsWorldImpl::FreeGraveyard() {
  pairGraveyard_.clear();
  graveyard_.clear();
}

// ---------------------------------------------------------------- bodies

BodyProxy* PhysicsWorldImpl::NewBodyProxy(Object& object, Rigidbody2D* rb) {
  auto bp = std::make_unique<BodyProxy>();
  bp->rigidbody = rb;
  bp->object = &object;
  bp->index = bodies_.size();
  BodyProxy* raw = bp.get();
  bodies_.push_back(std::move(bp));
  return raw;
}

void PhysicsWorldImpl::RemoveBodyProxy(BodyProxy& bp) {
  DestroyBody(bp);
  size_t i = bp.index;
  if (i + 1 != bodies_.size()) {
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
  }
  bodies_.pop_back();  // frees bp
}

void PhysicsWorldImpl::CreateBody(BodyProxy& bp) {
  if (bp.body) return;
  Transform& t = bp.object->transform();
  Pose2 pose = BodyPose(t);
  b2BodyDef def;
  def.position = ToB2(pose.p);
  def.angle = pose.angle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&bp);
  if (Rigidbody2D* rb = bp.rigidbody) {
    def.type = ToB2Type(rb->bodyType_);
    def.linearVelocity = ToB2(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_ * kDegToRad;
    def.linearDamping = rb->linearDrag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
  } else {
    def.type = b2_staticBody;
  }
  bp.body = b2.CreateBody(&def);
  bp.writtenVersion = t.version();
  bp.writtenPosition = def.position;
  bp.writtenAngle = def.angle;
}

void PhysicsWorldImpl::DestroyBody(BodyProxy& bp) {
  if (!bp.body) return;
  for (ColliderProxy* p : bp.colliders) DestroyFixtures(*p);
  if (Rigidbody2D* rb = bp.rigidbody) {
    rb->velocity_ = FromB2(bp.body->GetLinearVelocity());
    rb->angularVelocity_ = bp.body->GetAngularVelocity() * kRadToDeg;
  }
  b2.DestroyBody(bp.body);
  bp.body = nullptr;
}

void PhysicsWorldImpl::ApplyMass(BodyProxy& bp) {
  if (!bp.body || !bp.rigidbody || bp.body->GetType() != b2_dynamicBody) return;
  // The shapes (density 1) place the centre of mass and shape the inertia;
  // the mass itself is the one content set.
  bp.body->ResetMassData();
  b2MassData fromShapes;
  bp.body->GetMassData(&fromShapes);
  float mass = std::max(bp.rigidbody->mass_, 1e-6f);
  b2MassData data;
  data.mass = mass;
  data.center = fromShapes.mass > 0 ? fromShapes.center : b2Vec2(0, 0);
  float inertiaAboutCentre =
      fromShapes.mass > 0
          ? (fromShapes.I - fromShapes.mass * b2Dot(fromShapes.center, fromShapes.center)) * (mass / fromShapes.mass)
          : 0.0f;
  data.I = inertiaAboutCentre > 0 ? inertiaAboutCentre + mass * b2Dot(data.center, data.center) : 0.0f;
  bp.body->SetMassData(&data);
}

Pose2 PhysicsWorldImpl::CurrentPose(const BodyProxy& bp) const {
  // While the object is where the body left it, the body's own pose is exact;
  // once code moved the object, the object's pose is what the body is about to take.
  if (bp.body && bp.object->transform().version() == bp.writtenVersion)
    return Pose2{FromB2(bp.body->GetPosition()), bp.body->GetAngle()};
  return BodyPose(bp.object->transform());
}

// ---------------------------------------------------------------- colliders on bodies

BodyProxy* PhysicsWorldImpl::ResolveOwner(const Collider2D& c) const {
  for (const Object* o = &c.object(); o; o = o->parent())
    for (const auto& comp : o->components())
      if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->proxy_) return rb->proxy_;
  return nullptr;
}

void PhysicsWorldImpl::Attach(ColliderProxy& p, BodyProxy* body) {
  if (!body) {
    body = NewBodyProxy(p.object(), nullptr);
    CreateBody(*body);
  }
  p.body = body;
  body->colliders.push_back(&p);
  if (&p.object() != body->object) {
    p.childIndex = childColliders_.size();
    childColliders_.push_back(&p);
  }
  BuildFixtures(p);
}

void PhysicsWorldImpl::Detach(ColliderProxy& p) {
  BodyProxy* body = p.body;
  if (!body) return;
  DestroyFixtures(p);
  auto& list = body->colliders;
  list.erase(std::remove(list.begin(), list.end(), &p), list.end());
  if (p.childIndex != SIZE_MAX) {
    size_t i = p.childIndex;
    if (i + 1 != childColliders_.size()) {
      childColliders_[i] = childColliders_.back();
      childColliders_[i]->childIndex = i;
    }
    childColliders_.pop_back();
    p.childIndex = SIZE_MAX;
  }
  p.body = nullptr;
  if (!body->rigidbody)
    RemoveBodyProxy(*body);  // a lone collider's static body goes with it
  else
    ApplyMass(*body);
}

void PhysicsWorldImpl::DestroyFixtures(ColliderProxy& p) {
  ClearOverlaps(p);
  p.zoneShapes.clear();  // a zone's pairs stand until its next test
  if (p.fixtures.empty()) return;
  b2Body* body = p.body->body;
  for (b2Fixture* f : p.fixtures) body->DestroyFixture(f);
  p.fixtures.clear();
}

void PhysicsWorldImpl::BuildFixtures(ColliderProxy& p) {
  DestroyFixtures(p);
  const Collider2D& c = *p.collider;
  bool zone = c.isTrigger_ && c.queryZone_;
  if (zone != p.zone) {
    // Its pairs change hands (the engine's contacts or the zone's test): both
    // carry on from the next step, so nothing is raised for the change itself.
    ClearZonePairs(p);
    LeaveLayerLists(p);
    p.zone = zone;
    EnterLayerLists(p);
  }
  BodyProxy& bp = *p.body;
  if (!bp.body) return;
  Affine2 frame = Compose(InversePose(CurrentPose(bp)), WorldAffine(p.object().transform()));
  p.shapeFrame = frame;

  std::vector<ZoneShape>& shapes = zone ? p.zoneShapes : zoneShapeScratch_;
  shapes.clear();
  float stretch = frame.MaxScale();
  shapeScratch_.clear();
  c.CollectShapes(shapeScratch_);
  for (const ColliderShape& s : shapeScratch_) {
    if (s.kind == ColliderShape::Kind::Box) {
      Vec2 along = frame.ApplyLinear({s.size.x, 0});
      Vec2 across = frame.ApplyLinear({0, s.size.y});
      float area = std::fabs(along.x * across.y - along.y * across.x);
      if (along.Length() < kMinExtent || across.Length() < kMinExtent || area < kMinExtent * kMinExtent) continue;
      Vec2 h = s.size * 0.5f;
      b2Vec2 corners[4] = {ToB2(frame.Apply(s.center + Vec2{-h.x, -h.y})),
                           ToB2(frame.Apply(s.center + Vec2{h.x, -h.y})), ToB2(frame.Apply(s.center + Vec2{h.x, h.y})),
                           ToB2(frame.Apply(s.center + Vec2{-h.x, h.y}))};
      ZoneShape& shape = shapes.emplace_back();
      shape.polygon.Set(corners, 4);  // takes the hull, so a mirrored (reversed) box is fine
      shape.polygon.m_radius += std::max(0.0f, s.radius) * stretch;
    } else {
      float radius = s.radius * stretch;
      if (radius < kMinExtent * 0.5f) continue;
      ZoneShape& shape = shapes.emplace_back();
      shape.round = true;
      shape.circle.m_p = ToB2(frame.Apply(s.center));
      shape.circle.m_radius = radius;
    }
  }
  if (zone) return;  // no fixtures, no mass: its own test finds what it touches

  b2FixtureDef def;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.isSensor = c.isTrigger_;
  // Triggers add no mass, so they do not shift a body's centre of mass.
  def.density = c.isTrigger_ ? 0.0f : 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&p);
  for (const ZoneShape& shape : shapes) {
    def.shape = &shape.shape();
    p.fixtures.push_back(bp.body->CreateFixture(&def));
  }
  ApplyMass(bp);
  // The next step finds the new fixtures' contacts; what they may touch is
  // woken so it looks, and our own test covers what it makes no contacts for.
  WakeAround(p);
  if (bp.body->GetType() != b2_dynamicBody) QueueOverlapCheck(p);
}

void PhysicsWorldImpl::Refilter(ColliderProxy& p) {
  if (p.fixtures.empty()) return;
  for (b2Fixture* f : p.fixtures) f->Refilter();
  // Refiltering alone leaves new pairs for the end of the next step; setting
  // the pose it has makes that step look for them first, so they report in it.
  b2Body* body = p.body->body;
  body->SetTransform(body->GetPosition(), body->GetAngle());
  WakeAround(p);
  if (body->GetType() != b2_dynamicBody) QueueOverlapCheck(p);
}

void PhysicsWorldImpl::RefilterAll() {
  for (auto& p : colliders_) Refilter(*p);
}

// ---------------------------------------------------------------- registration

void PhysicsWorldImpl::AddCollider(Collider2D& c) {
  if (c.proxy_) return;
  auto owned = std::make_unique<ColliderProxy>();
  ColliderProxy* p = owned.get();
  p->collider = &c;
  p->serial = ++nextSerial_;
  p->index = colliders_.size();
  p->layer = c.object().layer();
  p->trigger = c.isTrigger_;
  p->oneWay = c.oneWay_;
  p->zone = c.isTrigger_ && c.queryZone_;
  colliders_.push_back(std::move(owned));
  c.proxy_ = p;
  EnterLayerLists(*p);
  Attach(*p, ResolveOwner(c));
  p->checkedVersion = c.object().transform().version();
}

void PhysicsWorldImpl::RemoveCollider(Collider2D& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  std::vector<PendingExit> exits;
  CollectExits(*p, exits);
  Retire(*p);
  DeliverExits(exits);
}

void PhysicsWorldImpl::Forget(Collider2D& c) {
  if (ColliderProxy* p = c.proxy_) Retire(*p);  // its pairs go without messages
}

void PhysicsWorldImpl::Forget(Rigidbody2D& rb) { RemoveBody(rb); }

void PhysicsWorldImpl::Retire(ColliderProxy& p) {
  // Its pair records go first, so the contacts its fixtures end find none.
  ClearOverlaps(p);
  while (!p.pairs.empty()) DropPair(*p.pairs.back());
  if (p.overlapCheckQueued) {
    auto it = std::find(overlapChecks_.begin(), overlapChecks_.end(), &p);
    *it = overlapChecks_.back();
    overlapChecks_.pop_back();
    p.overlapCheckQueued = false;
  }
  Detach(p);
  LeaveLayerLists(p);
  p.dead = true;
  p.collider->proxy_ = nullptr;
  size_t i = p.index;
  std::unique_ptr<ColliderProxy> owned = std::move(colliders_[i]);
  if (i + 1 != colliders_.size()) {
    colliders_[i] = std::move(colliders_.back());
    colliders_[i]->index = i;
  }
  colliders_.pop_back();
  // Pair lists and a delivery in progress may still hold it; freed before the next step.
  graveyard_.push_back(std::move(owned));
}

void PhysicsWorldImpl::AddBody(Rigidbody2D& rb) {
  if (rb.proxy_) return;
  BodyProxy* bp = NewBodyProxy(rb.object(), &rb);
  rb.proxy_ = bp;
  if (rb.simulated_) CreateBody(*bp);

  // Colliders below that were static, or belonged to a body further up, are now this body's.
  std::vector<Object*> stack{&rb.object()};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    bool nestedBody = false;
    for (const auto& comp : o->components()) {
      if (auto* other = dynamic_cast<Rigidbody2D*>(comp.get()); other && other != &rb && other->proxy_)
        nestedBody = true;
    }
    if (nestedBody) continue;  // that body keeps its own colliders
    for (const auto& comp : o->components()) {
      auto* c = dynamic_cast<Collider2D*>(comp.get());
      if (!c || !c->proxy_ || c->proxy_->body == bp) continue;
      ColliderProxy& p = *c->proxy_;
      Detach(p);
      Attach(p, bp);
    }
    for (Object* child : o->children()) stack.push_back(child);
  }
  ApplyMass(*bp);
}

void PhysicsWorldImpl::RemoveBody(Rigidbody2D& rb) {
  BodyProxy* bp = rb.proxy_;
  if (!bp) return;
  rb.proxy_ = nullptr;  // so its colliders look further up for a body
  std::vector<ColliderProxy*> orphans = bp->colliders;
  for (ColliderProxy* p : orphans) Detach(*p);
  RemoveBodyProxy(*bp);
  // Their contacts carry on: only the body under them changed.
  for (ColliderProxy* p : orphans) {
    Attach(*p, ResolveOwner(*p->collider));
    p->checkedVersion = p->object().transform().version();
  }
}

void PhysicsWorldImpl::ColliderShapeChanged(Collider2D& c) {
  if (ColliderProxy* p = c.proxy_) BuildFixtures(*p);
}

void PhysicsWorldImpl::ColliderTriggerChanged(Collider2D& c) {
  if (ColliderProxy* p = c.proxy_) {
    p->trigger = c.isTrigger_;
    BuildFixtures(*p);
  }
}

void PhysicsWorldImpl::ColliderMaterialChanged(Collider2D& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  p->oneWay = c.oneWay_;
  for (b2Fixture* f : p->fixtures) {
    f->SetFriction(c.friction_);
    f->SetRestitution(c.bounciness_);
    // Touching contacts mix the material when they begin; mix it again so the
    // change holds from the next step, not from the next contact.
    for (b2ContactEdge* edge = f->GetBody()->GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      if (contact->GetFixtureA() != f && contact->GetFixtureB() != f) continue;
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }
}

void PhysicsWorldImpl::BodyTypeChanged(Rigidbody2D& rb) {
  BodyProxy* bp = rb.proxy_;
  if (!bp || !bp->body) return;
  bp->body->SetType(ToB2Type(rb.bodyType_));
  // Changing the type drops the body's contacts; new fixtures make the next
  // step find them again before it solves, so touching pairs carry on.
  for (ColliderProxy* p : bp->colliders) BuildFixtures(*p);
  ApplyMass(*bp);
}

void PhysicsWorldImpl::BodySimulatedChanged(Rigidbody2D& rb) {
  BodyProxy* bp = rb.proxy_;
  if (!bp) return;
  if (rb.simulated_ && !bp->body) {
    CreateBody(*bp);
    for (ColliderProxy* p : bp->colliders) BuildFixtures(*p);
    ApplyMass(*bp);
  } else if (!rb.simulated_ && bp->body) {
    // Its colliders leave the world (staying registered): their contacts end now.
    std::vector<PendingExit> exits;
    for (ColliderProxy* p : bp->colliders) CollectExits(*p, exits);
    DestroyBody(*bp);
    DeliverExits(exits);
  }
}

void PhysicsWorldImpl::BodyMassChanged(Rigidbody2D& rb) {
  if (BodyProxy* bp = rb.proxy_) ApplyMass(*bp);
}

}  // namespace physics_detail

// ---------------------------------------------------------------- the system

PhysicsWorld::PhysicsWorld(World& world) : impl_(std::make_unique<physics_detail::PhysicsWorldImpl>(world, *this)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }
void PhysicsWorld::BeforeFrame() { impl_->FreeGraveyard(); }

void PhysicsWorld::OnComponentDestroyed(Component& component) {
  // OnDisable has normally let go of it already; this catches anything that slipped past.
  if (auto* c = dynamic_cast<Collider2D*>(&component); c && c->proxy_) impl_->RemoveCollider(*c);
  if (auto* rb = dynamic_cast<Rigidbody2D*>(&component); rb && rb->proxy_) impl_->RemoveBody(*rb);
}

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

int PhysicsWorld::bodyCount() const { return impl_->b2.GetBodyCount(); }
int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders_.size()); }
int PhysicsWorld::touchingPairCount() const { return impl_->reportedPairCount(); }
World& PhysicsWorld::world() const { return impl_->world; }

}  // namespace eng

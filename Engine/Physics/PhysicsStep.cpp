// One physics step: code's pose changes in, the physics engine's step, poses
// back out, then the contacts (PhysicsContacts.cpp).
#include <algorithm>

#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/detail/PhysicsWorldImpl.hpp"

namespace eng::physics_detail {
namespace {

// Writes a body's pose to its object: position (keeping the object's z) and
// the change of its turn about z, applied about the world's z so the
// object's facing (a half turn about y) stays as it is.
void WriteBack(BodyProxy& bp, const b2Vec2& position, float angle) {
  Transform& t = bp.object->transform();
  float z = t.position().z;
  t.SetPosition({position.x, position.y, z});
  if (angle != bp.writtenAngle) {
    float turn = (angle - bp.writtenAngle) * kRadToDeg;
    t.SetRotation(Quat::AngleAxis(turn, {0, 0, 1}) * t.rotation());
  }
  bp.writtenPosition = position;
  bp.writtenAngle = angle;
  bp.writtenVersion = t.version();
}

}  // namespace

void PhysicsWorldImpl::SyncBody(BodyProxy& bp, uint64_t version) {
  if (b2Body* body = bp.body) {
    Pose2 pose = BodyPose(bp.object->transform());
    b2Vec2 p = ToB2(pose.p);
    if (p != body->GetPosition() || pose.angle != body->GetAngle()) {
      body->SetTransform(p, pose.angle);
      if (body->GetType() == b2_staticBody) {
        // Sleeping bodies resting against a moved static body would keep
        // stale contacts, and those it reaches now would not be looked at:
        // wake them so the step looks again.
        for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
        for (ColliderProxy* c : bp.colliders) WakeAround(*c);
      } else {
        body->SetAwake(true);
      }
      if (body->GetType() != b2_dynamicBody) QueueOverlapChecks(bp);
    }
    bp.writtenPosition = p;
    bp.writtenAngle = pose.angle;
  }
  bp.writtenVersion = version;
  // Turning, scaling or a layer change reach the shapes through their colliders.
  // Rechecking may move a collider to another body (and free a lone collider's
  // own body, bp itself): work from a copy and leave bp alone afterwards.
  colliderScratch_.assign(bp.colliders.begin(), bp.colliders.end());
  for (ColliderProxy* p : colliderScratch_) RecheckCollider(*p, p->object().transform().version());
}

void PhysicsWorldImpl::RecheckCollider(ColliderProxy& p, uint64_t version) {
  p.checkedVersion = version;
  int layer = p.object().layer();
  if (layer != p.layer) {
    LeaveLayerLists(p);
    p.layer = layer;
    EnterLayerLists(p);
    Refilter(p);
  }
  BodyProxy* owner = ResolveOwner(*p.collider);
  bool stillOwned = owner ? owner == p.body : (p.body && !p.body->rigidbody);
  if (!stillOwned) {
    // Reparented under another body (or out from under one).
    Detach(p);
    Attach(p, owner);
    return;
  }
  if (!p.body->body) return;
  Affine2 frame = Compose(InversePose(CurrentPose(*p.body)), WorldAffine(p.object().transform()));
  if (!frame.NearlyEquals(p.shapeFrame)) BuildFixtures(p);
}

void PhysicsWorldImpl::SyncTransforms() {
  PhysicsSettings& settings = Settings();
  if (settings.version != settingsVersion_) {
    settingsVersion_ = settings.version;
    RefilterAll();
  }

  syncScratch_.clear();
  for (auto& bp : bodies_) {
    uint64_t v = bp->object->transform().version();
    if (v != bp->writtenVersion) syncScratch_.push_back({bp.get(), v});
  }
  // Only the body being synced can go away while syncing (a lone collider's
  // static body when its collider moved under a body), so the list holds.
  for (auto& [bp, v] : syncScratch_) SyncBody(*bp, v);

  // Children moved, turned or scaled on their own. Their version includes
  // their body's, which this step's write-back raised: only a newer one counts.
  childScratch_.clear();
  for (ColliderProxy* p : childColliders_) {
    uint64_t v = p->object().transform().version();
    if (v > std::max(p->checkedVersion, p->body->writtenVersion)) childScratch_.push_back({p, v});
  }
  for (auto& [p, v] : childScratch_) RecheckCollider(*p, v);
}

void PhysicsWorldImpl::Step(float dt) {
  FreeGraveyard();
  PhysicsSettings& settings = Settings();
  if (!(settings.gravity == gravity_)) {
    gravity_ = settings.gravity;
    b2.SetGravity(ToB2(gravity_));
  }
  SyncTransforms();
  float invDt = dt > 0 ? 1.0f / dt : 0.0f;
  for (auto& owned : bodies_) PrepareBody(*owned, invDt);
  SenseZones(false);
  b2.Step(dt, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
  for (auto& owned : bodies_) FinishBody(*owned);
  DeliverContacts();
}

void PhysicsWorldImpl::PrepareBody(BodyProxy& bp, float invDt) {
  Rigidbody2D* rb = bp.rigidbody;
  if (!rb) return;
  b2Body* body = bp.body;
  bp.moving = false;
  if (!body) {
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0;
    rb->hasPendingForce_ = false;
    rb->hasMoveTarget_ = false;
    return;
  }
  b2BodyType type = body->GetType();
  if (rb->hasPendingForce_) {
    if (type == b2_dynamicBody) {
      body->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
      if (rb->pendingTorque_ != 0) body->ApplyTorque(rb->pendingTorque_, true);
    }
    rb->pendingForce_ = {};
    rb->pendingTorque_ = 0;
    rb->hasPendingForce_ = false;
  }
  if (rb->hasMoveTarget_) {
    rb->hasMoveTarget_ = false;
    b2Vec2 target = ToB2(rb->moveTarget_);
    if (type == b2_staticBody) {
      body->SetTransform(target, body->GetAngle());
      WriteBack(bp, target, body->GetAngle());
      for (ColliderProxy* c : bp.colliders) WakeAround(*c);
      QueueOverlapChecks(bp);
    } else {
      // Sweep there within the step, so contacts on the way push and report.
      bp.velocityBeforeMove = body->GetLinearVelocity();
      body->SetLinearVelocity(invDt * (target - body->GetPosition()));
      body->SetAwake(true);
      bp.moving = true;
    }
  }
  if (type == b2_dynamicBody && (rb->freezeX_ || rb->freezeY_)) {
    // The physics engine has no per-axis freeze: no velocity along a frozen
    // axis going in, and the frozen coordinate put back coming out.
    bp.frozenPosition = body->GetPosition();
    b2Vec2 v = body->GetLinearVelocity();
    if (rb->freezeX_) v.x = 0;
    if (rb->freezeY_) v.y = 0;
    body->SetLinearVelocity(v);
  }
}

void PhysicsWorldImpl::FinishBody(BodyProxy& bp) {
  Rigidbody2D* rb = bp.rigidbody;
  b2Body* body = bp.body;
  if (!rb || !body) return;
  b2BodyType type = body->GetType();
  if (type == b2_staticBody) return;
  if (bp.moving) {
    body->SetLinearVelocity(bp.velocityBeforeMove);
    bp.moving = false;
  }
  if (type == b2_dynamicBody && (rb->freezeX_ || rb->freezeY_)) {
    b2Vec2 p = body->GetPosition();
    b2Vec2 v = body->GetLinearVelocity();
    if (rb->freezeX_) {
      p.x = bp.frozenPosition.x;
      v.x = 0;
    }
    if (rb->freezeY_) {
      p.y = bp.frozenPosition.y;
      v.y = 0;
    }
    if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
    body->SetLinearVelocity(v);
  }
  const b2Vec2& p = body->GetPosition();
  float a = body->GetAngle();
  if (p == bp.writtenPosition && a == bp.writtenAngle) return;
  if (type == b2_kinematicBody) QueueOverlapChecks(bp);
  WriteBack(bp, p, a);
}

}  // namespace eng::physics_detail

// Bodies: forces, freezes, explicit mass, poses between objects and bodies,
// and the fields content sets.
#include <cmath>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

class PhysicsBodyTest : public PhysicsTest {
 protected:
  // The mass is set before the box exists, so it has to survive a collider being added afterwards.
  // Tests that leave the mass out get 1.
  Rigidbody2D* MakeCrate(Vec2 at, Vec2 size = {1, 1}, float mass = 1) {
    Object* o = Make("Crate", at);
    Rigidbody2D* rb = AddBody(o);
    rb->SetMass(mass);
    AddBox(o, size);
    return rb;
  }
};

TEST_F(PhysicsBodyTest, ForcesLastOneStepAndImpulsesChangeVelocityAtOnce) {
  struct Case {
    const char* what;
    std::vector<Vec2> forces;
    ForceMode2D mode;
    float mass;
    float velocityNow;        // right after the calls
    float velocityAfterStep;  // after one 0.02 s step
  };
  // A force changes velocity by force / mass * step time, so 10 on a mass of 2 gives 10 / 2 * 0.02
  // = 0.1, and nothing until the step runs. An impulse leaves out the time and acts inside the
  // call: 10 / 2 = 5, and (10 - 4) / 4 = 1.5.
  const Case cases[] = {
      {"force", {{10, 0}}, ForceMode2D::Force, 2, 0, 10.0f / 2 * 0.02f},
      {"forces add up within a step", {{10, 0}, {30, 0}}, ForceMode2D::Force, 2, 0, 40.0f / 2 * 0.02f},
      {"impulse", {{10, 0}}, ForceMode2D::Impulse, 2, 5, 5},
      {"impulses add up", {{10, 0}, {-4, 0}}, ForceMode2D::Impulse, 4, 1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rigidbody2D* rb = MakeCrate({0, 0}, {1, 1}, c.mass);
    for (Vec2 f : c.forces) rb->AddForce(f, c.mode);
    EXPECT_FLOAT_EQ(rb->velocity().x, c.velocityNow);
    Step();
    EXPECT_FLOAT_EQ(rb->velocity().x, c.velocityAfterStep);
    Step();
    EXPECT_FLOAT_EQ(rb->velocity().x, c.velocityAfterStep) << "a force pushes for one step only";
    EXPECT_FLOAT_EQ(rb->velocity().y, 0);
    // Each case puts its crate at the origin, so the previous one has to go first or the two would
    // overlap and push each other. The body pointer is not used after this.
    world.Clear();
  }
}

TEST_F(PhysicsBodyTest, MassIsTheOneSetNotTheShapesArea) {
  Rigidbody2D* small = MakeCrate({-5, 0}, {0.5f, 0.5f}, 3);
  Rigidbody2D* large = MakeCrate({5, 0}, {3, 2}, 3);
  Rigidbody2D* byDefault = MakeCrate({0, 5}, {2, 2});
  // The same impulse of 6 gives 6 / 3 = 2 to both crates of mass 3, though their areas are 0.25
  // and 6, and 6 / 1 = 6 to the one with the default mass.
  for (Rigidbody2D* rb : {small, large, byDefault}) rb->AddForce({6, 0}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(small->velocity().x, 2);
  EXPECT_FLOAT_EQ(large->velocity().x, 2);
  EXPECT_FLOAT_EQ(byDefault->velocity().x, 6);
  // The impulses were along x, so y starts from 0 and one step of gravity gives -10 * 0.02 = -0.2
  // for either mass.
  Physics2D::SetGravity({0, -10});
  Step();
  EXPECT_FLOAT_EQ(small->velocity().y, -0.2f) << "gravity does not depend on mass";
  EXPECT_FLOAT_EQ(byDefault->velocity().y, -0.2f);
}

TEST_F(PhysicsBodyTest, FreezesHoldTheirAxisAgainstVelocityGravityAndTorque) {
  Physics2D::SetGravity({0, -9.81f});
  struct Case {
    const char* what;
    bool x, y, rotation;
  };
  for (const Case& c : {Case{"free", false, false, false}, Case{"x", true, false, false}, Case{"y", false, true, false},
                        Case{"rotation", false, false, true}}) {
    SCOPED_TRACE(c.what);
    Rigidbody2D* rb = MakeCrate({1, 2});
    rb->SetFreezeX(c.x);
    rb->SetFreezeY(c.y);
    rb->SetFreezeRotation(c.rotation);
    rb->SetVelocity({3, 0});
    for (int i = 0; i < 10; ++i) {
      // Torque is applied again before each step so that the freeze is tested against a continuing
      // push, not a single one.
      rb->AddTorque(5);
      Step();
    }
    // Ten steps are 0.2 s, so at 3 m/s a crate that is free along x goes from 1 to 1.6. Gravity
    // takes a crate that is free along y down by about 0.2 m, from 2 to below 1.9.
    Vec3 p = rb->transform().position();
    if (c.x)
      EXPECT_FLOAT_EQ(p.x, 1);
    else
      EXPECT_NEAR(p.x, 1 + 3 * 0.2f, 1e-4);
    if (c.y) {
      EXPECT_FLOAT_EQ(p.y, 2);
      EXPECT_FLOAT_EQ(rb->velocity().y, 0);
    } else {
      EXPECT_LT(p.y, 1.9f);
    }
    if (c.rotation)
      EXPECT_FLOAT_EQ(rb->rotation(), 0);
    else
      EXPECT_GT(rb->rotation(), 1);
    world.Clear();
  }
}

TEST_F(PhysicsBodyTest, BodiesWriteTheirPoseBackKeepingDepthAndFacing) {
  Rigidbody2D* rb = MakeCrate({0, 0});
  Object& o = rb->object();
  o.transform().SetPosition({0, 0, 3});
  o.transform().SetLocalEulerAngles({0, 180, 0});  // faces left
  // Without drag the spin stays at 90 degrees a second. Five steps are 0.1 s, which makes 9
  // degrees, a move of 0.1 in x and 0.2 in y.
  rb->SetAngularDrag(0);
  rb->SetVelocity({1, 2});
  rb->SetAngularVelocity(90);
  Step(5);
  Vec3 p = o.transform().position();
  EXPECT_NEAR(p.x, 0.1f, 1e-4);
  EXPECT_NEAR(p.y, 0.2f, 1e-4);
  EXPECT_FLOAT_EQ(p.z, 3);
  EXPECT_TRUE(o.transform().IsMirrored()) << "still facing left";
  EXPECT_NEAR(rb->rotation(), 9, 1e-3) << "counter-clockwise on screen";
  // On screen the object turned counter-clockwise too: its (mirrored) up leans left.
  Vec3 up = o.transform().up();
  EXPECT_NEAR(up.x, -std::sin(9 * kDegToRad), 1e-4);

  // Code moving the object moves the body.
  o.transform().SetPosition({5, 5, 3});
  // Both velocities are cleared so that the next step cannot carry the body away from the position
  // just set, and the check sees the move alone.
  rb->SetVelocity({0, 0});
  rb->SetAngularVelocity(0);
  Step();
  EXPECT_NEAR(rb->position().x, 5, 1e-5);
  EXPECT_NEAR(o.transform().position().y, 5, 1e-5);
}

TEST_F(PhysicsBodyTest, KinematicBodiesSweepToTheirMovePositionAndPushWhatIsInTheWay) {
  Object* pusher = Make("Pusher", {0, 0});
  Rigidbody2D* rb = AddBody(pusher, RigidbodyType2D::Kinematic);
  AddBox(pusher, {1, 1});
  Rigidbody2D* crate = MakeCrate({1.2f, 0}, {0.5f, 0.5f});
  // The pusher's right side goes from 0.5 to 1.0 in this step and just reaches the crate, whose
  // left side is at 0.95. The second move takes it to 1.5, so the crate's centre must end up
  // beyond that.
  rb->MovePosition({0.5f, 0});
  Step();
  EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-4);
  EXPECT_FLOAT_EQ(rb->velocity().x, 0) << "the sweep's velocity lasts the one step";
  rb->MovePosition({1.0f, 0});
  Step();
  EXPECT_NEAR(pusher->transform().position().x, 1.0f, 1e-4);
  EXPECT_GT(crate->velocity().x, 1) << "it was pushed";
  EXPECT_GT(crate->transform().position().x, 1.5f);
}

TEST_F(PhysicsBodyTest, ChildBodiesAndNestedCollidersFollowTheirOwnBody) {
  Object* cart = Make("Cart", {0, 0});
  Rigidbody2D* cartBody = AddBody(cart, RigidbodyType2D::Kinematic);
  AddBox(cart, {2, 1});
  Object* rider = Make("Rider", {0, 1}, cart);
  Rigidbody2D* riderBody = AddBody(rider, RigidbodyType2D::Kinematic);
  BoxCollider2D* riderBox = AddBox(rider, {0.5f, 0.5f});
  EXPECT_EQ(riderBox->attachedRigidbody(), riderBody);
  EXPECT_EQ(cart->GetComponent<BoxCollider2D>()->attachedRigidbody(), cartBody);

  // Disabling the rider's body hands its collider to the nearest body above.
  riderBody->SetEnabled(false);
  EXPECT_EQ(riderBox->attachedRigidbody(), cartBody);
  cartBody->SetVelocity({1, 0});
  Step(10);
  // The cart moves at 1 m/s for ten steps of 0.02 s, which is 0.2 m.
  EXPECT_NEAR(riderBox->bounds().center().x, 0.2f, 1e-4) << "the rider's collider rides with the cart";
  // The cart's own box reaches up to y = 0.5, so a hit at y = 1 can only be the rider's.
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 1}), riderBox);

  // With no body anywhere above, a collider is static.
  cartBody->SetEnabled(false);
  EXPECT_EQ(riderBox->attachedRigidbody(), nullptr);
  riderBody->SetEnabled(true);
  EXPECT_EQ(riderBox->attachedRigidbody(), riderBody);
}

TEST_F(PhysicsBodyTest, ContentSetsBodyAndColliderFieldsByNameOrNumber) {
  // Both lookups find nothing, which is enough here because none of the fields read below refers
  // to another object or component.
  struct Ctx : ReadContext {
    Object* FindLocalObject(const std::string&) override { return nullptr; }
    Component* FindLocalComponent(const std::string&) override { return nullptr; }
  };
  Object* o = Make("Thing", {0, 0});
  auto* rb = o->AddComponent<Rigidbody2D>();
  auto* capsule = o->AddComponent<CapsuleCollider2D>();
  Ctx ctx;
  ReadComponentFields(*rb, Json::parse(R"({"bodyType": "Kinematic", "mass": 3, "gravityScale": 0.5, "linearDrag": 2,
                                     "freezeRotation": true, "freezeX": true, "velocity": [1, 2], "simulated": true})"),
                      ctx);
  ReadComponentFields(*capsule, Json::parse(R"({"size": [0.8, 1.4], "direction": "Horizontal", "offset": [0, 0.7],
                                     "isTrigger": true, "friction": 0.1, "bounciness": 0.5})"),
                      ctx);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_TRUE(rb->isKinematic());
  EXPECT_FLOAT_EQ(rb->mass(), 3);
  EXPECT_FLOAT_EQ(rb->gravityScale(), 0.5f);
  EXPECT_FLOAT_EQ(rb->linearDrag(), 2);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_TRUE(rb->freezeX());
  EXPECT_EQ(rb->velocity(), (Vec2{1, 2}));
  EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
  EXPECT_TRUE(capsule->isTrigger());
  EXPECT_FLOAT_EQ(capsule->bounciness(), 0.5f);

  ReadComponentFields(*rb, Json::parse(R"({"bodyType": 2})"), ctx);
  EXPECT_TRUE(rb->isStatic());
  ReadComponentFields(*rb, Json::parse(R"({"bodyType": "Floating"})"), ctx);
  // The list was empty before, so a count of one also shows that the numeric body type read just
  // above raised no error.
  EXPECT_EQ(ctx.errors.size(), 1u);
  ctx.errors.clear();

  // What the tile map importer writes for a one-way platform piece.
  auto* platform = o->AddComponent<BoxCollider2D>();
  ReadComponentFields(*platform, Json::parse(R"({"size": [3, 1], "oneWay": true, "edgeRadius": 0.05})"), ctx);
  EXPECT_TRUE(platform->oneWay());
  EXPECT_EQ(platform->size(), (Vec2{3, 1}));
  EXPECT_FLOAT_EQ(platform->edgeRadius(), 0.05f);

  // Enums may be read by name but are written as numbers: "Horizontal" comes back as 1.
  Json written = WriteComponentFields(*capsule);
  EXPECT_EQ(written["direction"], 1);
  EXPECT_FLOAT_EQ(written["size"][0].get<float>(), 0.8f);
  EXPECT_EQ(written["isTrigger"], true);
}

}  // namespace
}  // namespace physics_test

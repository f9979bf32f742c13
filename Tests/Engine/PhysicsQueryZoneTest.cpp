// Query zones: triggers the physics module tests itself instead of handing
// them to the physics engine's pair search. Each scene below is played twice,
// once with its zone as an ordinary trigger fixture and once as a query zone,
// and must give the same messages in the same steps and order.
#include <cmath>
#include <memory>

#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

// Plays scripted scenes in worlds of their own and compares the contact messages they raise. Each
// script runs against a ZoneScene built with the flag off and then on; Zone() passes that flag to
// the collider under test, so the rest of the set-up is identical. Logs on the objects write into
// the scene's events, which Step and Note move into played with a step number, and the two played
// lists must match entry for entry. Physics2D settings are shared by all worlds, so they are reset
// between plays. Two further tests switch the flag during contact and check that queries see both
// kinds alike.
constexpr int kSensors = 26, kPlayer = 9, kEnemies = 13, kCrowd = 17;

// Notes enters and exits only, as the enemies' zones do: stays must not reach it.
class HearsChanges : public Component {
  ENG_COMPONENT(HearsChanges)

 public:
  // Must be set before the first contact, as both handlers write through it unchecked. It points
  // at the scene's events, so these lines mix with those of the logs in the order raised.
  std::vector<std::string>* sink = nullptr;
  void OnTriggerEnter2D(Collider2D& o) override { sink->push_back("changes TriggerEnter " + o.object().name()); }
  void OnTriggerExit2D(Collider2D& o) override { sink->push_back("changes TriggerExit " + o.object().name()); }
};

// One play of a scene, in a world of its own.
class ZoneScene {
 public:
  explicit ZoneScene(bool zones) : zones_(zones) {
    // The world is made current before physics is installed; the Physics2D calls in the tests name
    // no world.
    RegisterPhysicsComponents();
    SetCurrentWorld(&world);
    physics = &InstallPhysics(world);
  }
  ~ZoneScene() {
    // Objects go while the world is still current and events still exists. As events is declared
    // after world, it would otherwise be destroyed first, leaving the logs' sink pointers dangling
    // during the world's own teardown.
    world.Clear();
    SetCurrentWorld(nullptr);
  }

  Object* Make(const std::string& name, Vec2 at, Object* parent = nullptr, bool logs = true) {
    Object* o = world.CreateObject(name, parent);
    // With a parent the position is local to it, without one it is in world space.
    if (parent)
      o->transform().SetLocalPosition(at);
    else
      o->transform().SetPosition(at);
    // Without a log the object's own side of a contact goes unrecorded, unless the scene adds
    // another listener.
    if (!logs) return o;
    auto* log = o->AddComponent<PhysicsContactLog>();
    log->sink = &events;
    log->label = name;
    return o;
  }
  Rigidbody2D* Body(Object* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  BoxCollider2D* Box(Object* o, Vec2 size, bool trigger = false) {
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
  }
  // The collider under test: a query zone in one play, a trigger fixture in the other.
  template <typename C>
  C* Zone(C* collider) {
    collider->SetIsTrigger(true);
    // This is where the two plays differ; everything else in a script has to behave the same in
    // both.
    collider->SetQueryZone(zones_);
    return collider;
  }
  // Steps, each message written with the number of the step that raised it.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) {
      // One frame of 0.02 counts as one step. Events are drained after each frame so that every
      // message carries the number of the frame that raised it, even in a call for many steps.
      world.Frame(0.02f);
      ++step_;
      for (auto& e : events) played.push_back(std::to_string(step_) + ": " + e);
      events.clear();
    }
  }
  // What happened outside a step (a collider leaving the world), as it happened.
  void Note() {
    // The plus sign sets these apart: "2+ " means after step 2 and before step 3. Without a call
    // to Note, such messages would be filed under the next step instead.
    for (auto& e : events) played.push_back(std::to_string(step_) + "+ " + e);
    events.clear();
  }

  World world;
  PhysicsWorld* physics = nullptr;
  // Holds messages not yet filed; the logs keep its address, so it has to stay in place for the
  // whole scene.
  std::vector<std::string> events;
  std::vector<std::string> played;

 private:
  bool zones_;
  int step_ = 0;
};

struct SceneCase {
  const char* what;
  // Called once for each play with a new scene, so a script must build everything it uses and keep
  // nothing between calls.
  std::function<void(ZoneScene&)> play;
};

class PhysicsQueryZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Physics2D::ResetSettings();
    // Without gravity, dynamic bodies stay where they are put or keep the velocity they are given,
    // so a script's timing follows from its numbers.
    Physics2D::SetGravity({0, 0});
  }
  void TearDown() override { Physics2D::ResetSettings(); }
};

TEST_F(PhysicsQueryZoneTest, AZoneRaisesWhatATriggerFixtureRaisesInTheSameStepsAndOrder) {
  const std::vector<SceneCase> scenes = {
      {"a body passing through a static zone",
       [](ZoneScene& s) {
         s.Zone(s.Box(s.Make("Zone", {0, 0}), {2, 2}));
         Object* mover = s.Make("Mover", {-3, 0});
         // Moves 0.2 a step. The shapes overlap while the mover's centre is within 1.25 of the
         // origin, from about step 9 to step 22, so 40 steps cover the enter, the stays and the
         // exit.
         s.Body(mover)->SetVelocity({10, 0});
         s.Box(mover, {0.5f, 0.5f});
         s.Step(40);
       }},
      {"an enemy's zone walking into a standing player, turning round and walking off",
       [](ZoneScene& s) {
         Object* player = s.Make("Player", {4, 0});
         s.Body(player);
         s.Box(player, {0.8f, 1.6f});
         Object* enemy = s.Make("Enemy", {0, 0});
         Rigidbody2D* body = s.Body(enemy);
         s.Box(enemy, {0.8f, 1.6f}, true);
         Object* front = s.Make("Front", {2, 0}, enemy);
         // Front covers 0.5 to 3.5 ahead of the enemy and the player's near face is at 3.6, so at
         // 0.04 a step they meet after about three steps.
         s.Zone(s.Box(front, {3, 1.6f}))->SetReportsToBody(false);
         Object* back = s.Make("Back", {-1.5f, 0}, enemy);
         s.Zone(s.Box(back, {2, 1.6f}));  // reports to the enemy's root too
         body->SetVelocity({2, 0});
         s.Step(20);
         // The enemy has reached about x = 0.8. Turning swings Front over to -2.7 to 0.3, away
         // from the player, while Back comes round to 1.3 to 3.3, still short of 3.6.
         enemy->transform().SetLocalEulerAngles({0, 180, 0});
         s.Step(3);
         body->SetVelocity({-2, 0});
         s.Step(30);
       }},
      {"switched off and on, enabled twice, off and on between two steps",
       [](ZoneScene& s) {
         Collider2D* zone = s.Zone(s.Box(s.Make("Zone", {0, 0}), {2, 2}));
         Object* mover = s.Make("Mover", {0, 0});
         s.Body(mover);
         Collider2D* moverBox = s.Box(mover, {0.5f, 0.5f});
         s.Step(2);
         // The mover's side is switched off first and the zone's side later, so ending a contact
         // is covered from both.
         moverBox->SetEnabled(false);
         s.Note();
         s.Step();
         moverBox->SetEnabled(true);
         s.Step(2);
         zone->SetEnabled(false);
         s.Note();
         s.Step();
         zone->SetEnabled(true);
         // The second call changes nothing and must not add a second set of messages.
         zone->SetEnabled(true);
         s.Step(2);
         // No step runs between off and on, so Note picks up whatever the switch raised by itself.
         zone->SetEnabled(false);
         zone->SetEnabled(true);
         s.Note();
         s.Step(2);
       }},
      {"destroyed inside, either side",
       [](ZoneScene& s) {
         Object* zone = s.Make("Zone", {0, 0});
         s.Zone(s.Box(zone, {2, 2}));
         Object* mover = s.Make("Mover", {0, 0});
         s.Body(mover);
         s.Box(mover, {0.5f, 0.5f});
         // Other is still inside when the zone goes, so first a visitor and then the zone is
         // destroyed during contact. It also overlaps Mover, which puts solid collisions among the
         // messages.
         Object* other = s.Make("Other", {0.2f, 0});
         s.Body(other);
         s.Box(other, {0.5f, 0.5f});
         s.Step(2);
         s.world.Destroy(mover);
         s.Step(2);
         s.world.Destroy(zone);
         s.Step(2);
       }},
      {"placed in and out by code, kinematic and dynamic",
       [](ZoneScene& s) {
         s.Zone(s.Box(s.Make("Zone", {0, 0}), {2, 2}));
         Object* kinematic = s.Make("Kinematic", {-6, 0});
         s.Body(kinematic, RigidbodyType2D::Kinematic);
         s.Box(kinematic, {0.5f, 0.5f}, true);
         Object* dynamic = s.Make("Dynamic", {6, 0});
         s.Body(dynamic);
         s.Box(dynamic, {0.5f, 0.5f});
         s.Step();
         // Both jump straight from outside to inside, so the contact has to be found from the new
         // position and not from a path swept through the zone's edge.
         kinematic->transform().SetPosition({0.3f, 0.2f, 0});
         dynamic->transform().SetPosition({-0.3f, 0, 0});
         s.Step(2);
         kinematic->transform().SetPosition({6, 0, 0});
         s.Step();
         dynamic->transform().SetPosition({-6, 0, 0});
         s.Step();
       }},
      {"kinematic zones and static triggers, moved and resized",
       [](ZoneScene& s) {
         Object* zone = s.Make("Zone", {-3, 0});
         Rigidbody2D* body = s.Body(zone, RigidbodyType2D::Kinematic);
         BoxCollider2D* box = s.Zone(s.Box(zone, {1, 1}));
         s.Box(s.Make("Post", {0, 0}), {0.5f, 2}, true);
         s.Box(s.Make("Wall", {2, 0}), {0.5f, 2});  // solid static: a trigger pair reports
         s.Box(s.Make("Still", {-3, 3}), {1, 1}, true);
         // Over 30 steps the zone travels 6 units, from -3 to 3, through both Post and Wall. Still
         // sits above its path and is not reached until the zone grows.
         body->SetVelocity({10, 0});
         s.Step(30);
         body->SetVelocity({});
         zone->transform().SetPosition({0, 0, 0});
         s.Step(2);
         // At this size the zone lies wholly inside Post, whose half width is 0.25. At 8 by 8 it
         // reaches 4 each way and takes in Wall and Still too.
         box->SetSize({0.2f, 0.2f});
         s.Step(2);
         box->SetSize({8, 8});
         s.Step(2);
         body->SetBodyType(RigidbodyType2D::Static);  // static against static: nothing
         s.Step(2);
         body->SetBodyType(RigidbodyType2D::Dynamic);
         s.Step(2);
       }},
      {"the layer matrix, and layers changing",
       [](ZoneScene& s) {
         Physics2D::IgnoreLayerCollision(kSensors, kEnemies);
         Object* zone = s.Make("Zone", {0, 0});
         zone->SetLayer(kSensors);
         s.Zone(s.Box(zone, {4, 2}));
         Object* ally = s.Make("Ally", {1, 0});
         ally->SetLayer(kEnemies);
         s.Body(ally);
         s.Box(ally, {0.5f, 0.5f});
         Object* player = s.Make("Player", {-1, 0});
         player->SetLayer(kPlayer);
         s.Body(player);
         s.Box(player, {0.5f, 0.5f});
         s.Step(2);
         // The two swap layers without moving, so Ally becomes one the zone may hear and Player
         // one it may not.
         ally->SetLayer(kPlayer);
         player->SetLayer(kEnemies);
         s.Step(2);
         // On this layer the rule against kSensors no longer applies, so Player, now on kEnemies,
         // can be heard again.
         zone->SetLayer(kPlayer);
         s.Step(2);
         // Here the matrix alone changes while the shapes overlap, which must cut Player off once
         // more.
         Physics2D::IgnoreLayerCollision(kPlayer, kEnemies);
         s.Step(2);
       }},
      {"two zones, and one body's own colliders",
       [](ZoneScene& s) {
         Object* a = s.Make("A", {0, 0});
         s.Body(a)->SetVelocity({1, 0});
         s.Box(a, {0.5f, 0.5f});
         s.Zone(s.Box(s.Make("ZoneA", {1, 0}, a), {1.5f, 1}));
         Object* b = s.Make("B", {4, 0});
         s.Body(b)->SetVelocity({-1, 0});
         s.Box(b, {0.5f, 0.5f});
         s.Zone(s.Box(s.Make("ZoneB", {-1, 0}, b), {1.5f, 1}));
         // The gap closes by 0.04 a step. The zones, 0.5 apart, meet at about step 13, each zone
         // reaches the other's box near step 50, and the boxes themselves, 3.5 apart, near step
         // 88.
         s.Step(100);
       }},
      {"bodies switched out of the simulation and back, and retyped",
       [](ZoneScene& s) {
         Object* enemy = s.Make("Enemy", {0, 0});
         Rigidbody2D* enemyBody = s.Body(enemy);
         s.Zone(s.Box(s.Make("Sensor", {1, 0}, enemy), {2, 1}));
         Object* player = s.Make("Player", {1.5f, 0});
         Rigidbody2D* playerBody = s.Body(player);
         s.Box(player, {0.5f, 0.5f});
         s.Step(2);
         // The player is taken out of the simulation first, then the body that carries the zone,
         // so each side is seen leaving and coming back.
         playerBody->SetSimulated(false);
         s.Note();
         s.Step(2);
         playerBody->SetSimulated(true);
         s.Step(2);
         enemyBody->SetSimulated(false);
         s.Note();
         s.Step(2);
         enemyBody->SetSimulated(true);
         s.Step(2);
         // Both bodies change type while touching, which leaves a kinematic pair with a trigger
         // between them.
         enemyBody->SetBodyType(RigidbodyType2D::Kinematic);
         playerBody->SetBodyType(RigidbodyType2D::Kinematic);
         s.Step(2);
         player->SetActive(false);
         s.Note();
         s.Step(2);
       }},
      {"handlers that destroy, disable and create while they hear the zone",
       [](ZoneScene& s) {
         Object* zone = s.Make("Zone", {0, 0});
         Collider2D* zoneBox = s.Zone(s.Box(zone, {6, 2}));
         auto* log = zone->GetComponent<PhysicsContactLog>();
         int created = 0;
         log->onContact = [&s, &created, zoneBox](const std::string& kind, Collider2D& other) {
           Object* o = &other.object();
           if (kind == "TriggerEnter" && o->name() == "Crate0") s.world.Destroy(o);
           if (kind == "TriggerEnter" && o->name() == "Crate1") other.SetEnabled(false);
           // Crate2 switches off the zone that is reporting it, and its exit switches the zone
           // back on, so contacts end and begin from inside the handlers.
           if (kind == "TriggerEnter" && o->name() == "Crate2") zoneBox->SetEnabled(false);
           if (kind == "TriggerExit" && o->name() == "Crate2") zoneBox->SetEnabled(true);
           // A spawn appears inside the zone and its own enter would make another, so the count
           // stops the chain at five.
           if (kind == "TriggerEnter" && created < 5) {
             ++created;
             Object* spawn = s.Make("Spawn", {1, 0.5f});
             s.Body(spawn);
             s.Box(spawn, {0.3f, 0.3f});
           }
           if (kind == "TriggerStay" && o->name() == "Spawn") s.world.Destroy(o);
         };
         for (int i = 0; i < 4; ++i) {
           // Crates start one unit apart and move 0.16 a step, so they reach the zone's edge at x
           // = -3 about six steps apart, the first near step 18.
           Object* crate = s.Make("Crate" + std::to_string(i), {-6.0f - i, 0});
           s.Body(crate)->SetVelocity({8, 0});
           s.Box(crate, {0.5f, 0.5f});
         }
         s.Step(60);
       }},
      {"a crowd beyond the zone's short lists, and stays only for those who handle them",
       [](ZoneScene& s) {
         // Made without the usual log, since that one also records stays; HearsChanges is its only
         // listener.
         Object* sensor = s.Make("Sensor", {0, 0}, nullptr, false);
         sensor->SetLayer(kSensors);
         s.Body(sensor, RigidbodyType2D::Kinematic)->SetVelocity({3, 0});
         s.Zone(s.Box(sensor, {3, 1}));
         sensor->AddComponent<HearsChanges>()->sink = &s.events;
         for (int i = 0; i < 80; ++i) {
           Object* member = s.Make("Member" + std::to_string(i), {0.5f * static_cast<float>(i), 0});
           member->SetLayer(kCrowd);
           s.Body(member, RigidbodyType2D::Static);
           // Members alternate between trigger and solid, and all are static, so the moving sensor
           // must report both kinds. Spaced 0.5 apart, they enter and leave at different steps.
           s.Box(member, {0.2f, 0.2f}, i % 2 == 0);
         }
         s.Step(30);
       }},
  };
  for (const SceneCase& scene : scenes) {
    SCOPED_TRACE(scene.what);
    std::vector<std::string> asFixture, asZone;
    {
      ZoneScene s(false);
      scene.play(s);
      asFixture = s.played;
    }
    // A script may have changed the layer matrix; left in place, that would carry over into the
    // second play.
    Physics2D::ResetSettings();
    Physics2D::SetGravity({0, 0});
    {
      ZoneScene s(true);
      scene.play(s);
      asZone = s.played;
      EXPECT_EQ(s.physics->bodyCount() > 0, true);
    }
    Physics2D::ResetSettings();
    Physics2D::SetGravity({0, 0});
    // Two empty lists would also be equal, so the reference play has to have raised something.
    EXPECT_FALSE(asFixture.empty());
    EXPECT_EQ(asZone, asFixture);
  }
}

TEST_F(PhysicsQueryZoneTest, ChangingTheZoneFlagWhileTouchingRaisesNothing) {
  ZoneScene s(false);
  Collider2D* zone = s.Zone(s.Box(s.Make("Zone", {0, 0}), {2, 2}));
  Object* mover = s.Make("Mover", {0.2f, 0});
  s.Body(mover);
  s.Box(mover, {0.5f, 0.5f});
  s.Step();
  // Drops the first step's enter messages, so that what follows holds just the messages raised
  // after each switch.
  s.played.clear();
  // Goes from fixture to zone, back to fixture and to zone again, so both directions are tried on
  // a live contact.
  for (bool on : {true, false, true}) {
    SCOPED_TRACE(on);
    zone->SetQueryZone(on);
    s.Step();
    // Zone and Mover each have a log, so one touching pair gives two stays a step. An exit or a
    // new enter would change the count or fail the text check below.
    EXPECT_EQ(s.played.size(), 2u);
    for (const auto& e : s.played) EXPECT_NE(e.find("TriggerStay"), std::string::npos) << e;
    s.played.clear();
  }
  // The pair is still counted once, so changing over did not leave an old record beside the new
  // one.
  EXPECT_EQ(s.physics->touchingPairCount(), 1);
  EXPECT_TRUE(zone->IsTouching(*mover->GetComponent<Collider2D>()));
}

TEST_F(PhysicsQueryZoneTest, QueriesSeeAZoneAsTheySeeATriggerFixture) {
  for (bool zones : {false, true}) {
    SCOPED_TRACE(zones);
    ZoneScene s(zones);
    Object* enemy = s.Make("Enemy", {0, 0});
    s.Body(enemy);
    Object* front = s.Make("Front", {2, 0}, enemy);
    front->SetLayer(kSensors);
    // The zone covers x 1 to 3 and y -0.5 to 0.5; the expected results below all follow from these
    // edges.
    Collider2D* zone = s.Zone(s.Box(front, {2, 1}));
    s.Step();
    const uint32_t sensors = 1u << kSensors;
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}, sensors), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}, ~sensors), nullptr);
    // The circle's centre is outside the zone, but its left edge at 2.9 is past the zone's right
    // side at 3.
    EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0}, 0.6f, sensors), zone);
    // Half of 2.2 reaches x = 1.1, just over the zone's left side at 1, while half of 1.8 stops at
    // 0.9.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2.2f, 0.2f}, 0, sensors), zone);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1.8f, 0.2f}, 0, sensors), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2.2f, 0.2f}, 0, sensors, false), nullptr) << "triggers left out";
    RaycastHit2D hit = Physics2D::Raycast({-1, 0}, {1, 0}, 10, sensors);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, zone);
    EXPECT_NEAR(hit.point.x, 1, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({2, 0}, {0, 1}, 5, sensors).size(), 1u) << "starting inside it";
    // Asks the collider itself, with no layer mask involved, on either side of its left edge at x
    // = 1.
    EXPECT_TRUE(zone->OverlapPoint({1.2f, 0.4f}));
    EXPECT_FALSE(zone->OverlapPoint({0.8f, 0}));
    enemy->transform().SetLocalEulerAngles({0, 180, 0});  // the zone now lies on the left
    // The mirrored zone covers -3 to -1. After the step it must be found there and no longer at
    // its old place.
    s.Step();
    EXPECT_EQ(Physics2D::OverlapPoint({-2.5f, 0}, sensors), zone);
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 0}, sensors), nullptr);
  }
}

}  // namespace
}  // namespace physics_test

// Trigger and collision contacts: when they begin and end, who hears them,
// and what handlers may do while hearing them.
#include <cmath>

#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

// Kinds that handle some contact hooks and not others.
class EntersOnly : public Component {
  ENG_COMPONENT(EntersOnly)

 public:
  int enters = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};
// Handles stays itself and enters through its base, so its kind must be known to handle both.
class CountsStays : public EntersOnly {
  ENG_COMPONENT(CountsStays)

 public:
  int stays = 0;
  void OnTriggerStay2D(Collider2D&) override { ++stays; }
};
// Overrides nothing, which checks that hooks found on a base class two levels up the chain still
// count for a derived kind.
class InheritsStays : public CountsStays {
  ENG_COMPONENT(InheritsStays)
};
// The handlers are empty on purpose: overriding a hook is what marks the kind as handling it,
// whatever the body does.
class HearsCollisions : public Component {
  ENG_COMPONENT(HearsCollisions)

 public:
  void OnCollisionStay2D(const Collision2D&) override {}
  void OnCollisionExit2D(const Collision2D&) override {}
};

class PhysicsContactsTest : public PhysicsTest {
 protected:
  // A static trigger zone "Zone" (2 x 2 at the origin) and a small dynamic
  // "Mover" at `moverAt`, both logging.
  void MakeZoneAndMover(Vec2 moverAt) {
    // The zone's collider goes into the world before the mover's, and the order of messages
    // expected by the tests follows from that. Swapping the two would turn the expected pairs
    // round.
    zone = Make("Zone", {0, 0});
    zoneCollider = AddBox(zone, {2, 2}, true);
    Log(zone, "zone");
    mover = Make("Mover", moverAt);
    moverBody = AddBody(mover);
    moverCollider = AddBox(mover, {0.5f, 0.5f});
    Log(mover, "mover");
  }
  Object* zone = nullptr;
  BoxCollider2D* zoneCollider = nullptr;
  Object* mover = nullptr;
  Rigidbody2D* moverBody = nullptr;
  BoxCollider2D* moverCollider = nullptr;
};

TEST_F(PhysicsContactsTest, BodyPassingThroughATriggerEntersStaysAndExitsOnBothSides) {
  MakeZoneAndMover({-3, 0});
  moverBody->SetVelocity({10, 0});  // 0.2 m per step
  std::vector<std::string> all;
  // Forty steps of 0.2 m take the mover from -3 to 5, well past the far side of the zone, so the
  // exit falls within the loop.
  for (int i = 0; i < 40; ++i) {
    Step();
    for (auto& e : Take()) all.push_back(e);
  }
  // Each side's sequence, with its run of stays collapsed.
  auto shapeOf = [&](const std::string& label) {
    // Keeps the events that start with the label and drops one that equals the event kept before
    // it. The space after the label stops one label from matching a longer one that begins with
    // it.
    Events shape;
    for (auto& e : all)
      if (e.rfind(label + " ", 0) == 0 && (shape.empty() || shape.back() != e)) shape.push_back(e);
    return shape;
  };
  EXPECT_EQ(shapeOf("zone"), (Events{"zone TriggerEnter Mover", "zone TriggerStay Mover", "zone TriggerExit Mover"}));
  EXPECT_EQ(shapeOf("mover"), (Events{"mover TriggerEnter Zone", "mover TriggerStay Zone", "mover TriggerExit Zone"}));
  EXPECT_EQ(all.front(), "zone TriggerEnter Mover") << "the collider that entered the world first hears first";
  // Overlapping from x = -1.25 to 1.25 (2.5 m at 0.2 m per step): about 12 steps of contact.
  int stays = 0;
  for (auto& e : all) stays += e == "zone TriggerStay Mover";
  // 2.5 m at 0.2 m per step is 12.5 steps. The range leaves room for the step that reports the
  // enter and for where the steps happen to fall at the two borders.
  EXPECT_GE(stays, 10);
  EXPECT_LE(stays, 13);
}

TEST_F(PhysicsContactsTest, SwitchingAColliderOffAndOnRaisesExitThenEnterAndReEnablingRaisesNothing) {
  MakeZoneAndMover({0, 0});
  Step();
  EXPECT_EQ(TakeChanges(), (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone"}));

  // When a collider is switched off, the side that stays is told first: the zone here, and the
  // mover further down when the zone goes.
  moverCollider->SetEnabled(false);
  // At once, inside the call: the zone hears it, and so does the mover (its object stays active).
  EXPECT_EQ(Take(), (Events{"zone TriggerExit Mover", "mover TriggerExit Zone"}));
  // Switching off what is already off must raise no second exit, neither in the call nor in the
  // step after it.
  moverCollider->SetEnabled(false);
  Step();
  EXPECT_TRUE(Take().empty());

  moverCollider->SetEnabled(true);
  EXPECT_TRUE(Take().empty()) << "enters come with the next step";
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone"}));

  moverCollider->SetEnabled(true);  // already enabled
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerStay Mover", "mover TriggerStay Zone"}));

  // Off and on again between two steps: still an exit, then an enter.
  zoneCollider->SetEnabled(false);
  zoneCollider->SetEnabled(true);
  Step();
  // The zone re-entered the world after the mover, so the mover hears first now.
  EXPECT_EQ(Take(), (Events{"mover TriggerExit Zone", "zone TriggerExit Mover", "mover TriggerEnter Zone",
                            "zone TriggerEnter Mover"}));
}

TEST_F(PhysicsContactsTest, TurningScalingMovingChildrenAndChangingBodyTypeRaiseNoExitOrEnter) {
  zone = Make("Zone", {0, 0});
  AddBox(zone, {6, 6}, true);
  Log(zone, "zone");
  mover = Make("Mover", {0.5f, 0});
  moverBody = AddBody(mover);
  AddBox(mover, {0.5f, 1});
  Object* hand = Make("Hand", {0.6f, 0}, mover);
  // The child has no body of its own, so its circle belongs to the mover's body and makes a second
  // pair with the zone.
  hand->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  Step();
  // Only the zone has a log, so two events mean one enter for each of the mover's two colliders.
  EXPECT_EQ(TakeChanges().size(), 2u) << "the body and the hand entered";

  struct Case {
    const char* what;
    std::function<void()> act;
  };
  // The cases build on each other: the scale, the turn and the child's new place stay in force for
  // the later ones. The zone reaches 3 m from its centre, so the colliders remain well inside and
  // any exit or enter would come from the change itself.
  std::vector<Case> cases = {
      {"turn to face left",
       [&] {
         mover->transform().SetLocalEulerAngles({0, 180, 0});
       }},
      {"turn back",
       [&] {
         mover->transform().SetLocalEulerAngles({0, 0, 0});
       }},
      {"turn about z",
       [&] {
         mover->transform().SetLocalEulerAngles({0, 0, 30});
       }},
      {"grow",
       [&] {
         mover->transform().SetLocalScale({1.5f, 1.5f, 1});
       }},
      {"move the child",
       [&] {
         hand->transform().SetLocalPosition({0.4f, 0.2f, 0});
       }},
      {"kinematic", [&] { moverBody->SetBodyType(RigidbodyType2D::Kinematic); }},
      {"dynamic again", [&] { moverBody->SetBodyType(RigidbodyType2D::Dynamic); }},
      {"teleport within the zone",
       [&] {
         mover->transform().SetPosition({-1, 1, 0});
       }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // A contact that was dropped and found again would show up as an exit and an enter. Two steps
    // give both the time to arrive.
    Step(2);
    EXPECT_TRUE(TakeChanges().empty());
  }
}

TEST_F(PhysicsContactsTest, ChangingTheTypeOfABodyUnderARestingBoxKeepsTheirCollision) {
  Physics2D::SetGravity({0, -9.81f});
  Object* platform = Make("Platform", {0, 0});
  Rigidbody2D* platformBody = AddBody(platform, RigidbodyType2D::Kinematic);
  AddBox(platform, {4, 0.5f});
  // The crate's underside starts at 0.5 - 0.25 = 0.25, level with the platform's top, so it comes
  // to rest almost at once.
  Object* crate = Make("Crate", {0, 0.5f});
  AddBody(crate);
  AddBox(crate, {0.5f, 0.5f});
  Log(crate, "crate");
  Step(30);  // lands and settles
  // TakeChanges leaves out the stays, so thirty steps of contact come down to one enter.
  EXPECT_EQ(TakeChanges(), (Events{"crate CollisionEnter Platform"}));
  for (RigidbodyType2D t : {RigidbodyType2D::Static, RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    platformBody->SetBodyType(t);
    // A dynamic platform would otherwise start to fall under gravity, and a lost contact could no
    // longer be put down to the change of type.
    if (t == RigidbodyType2D::Dynamic) platformBody->SetGravityScale(0);
    Step(2);
    EXPECT_TRUE(TakeChanges().empty()) << "type " << static_cast<int>(t);
  }
}

TEST_F(PhysicsContactsTest, DestroyingAnObjectInsideATriggerRaisesExitOnTheOtherSideOnly) {
  MakeZoneAndMover({0, 0});
  Step();
  Take();
  world.Destroy(mover);
  Step();  // the step still sees the mover; the destroy takes effect at the end of the frame
  // The destroyed object still hears the stay from the step itself but not the exit that its own
  // removal causes.
  EXPECT_EQ(Take(), (Events{"zone TriggerStay Mover", "mover TriggerStay Zone", "zone TriggerExit Mover"}));
  Step();
  EXPECT_TRUE(Take().empty());

  // And the other way round: the zone goes while something is inside.
  Object* other = Make("Other", {0.2f, 0});
  AddBody(other);
  AddBox(other, {0.5f, 0.5f});
  Log(other, "other");
  Step();
  Take();
  world.Destroy(zone);
  Step();
  // The destroyed zone had a log too, yet just the other object reports the exit. TakeChanges
  // hides the stays that the same step delivered before the removal.
  EXPECT_EQ(TakeChanges(), (Events{"other TriggerExit Zone"}));
}

TEST_F(PhysicsContactsTest, BodiesPlacedIntoATriggerByCodeEnterInThatStep) {
  for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    SCOPED_TRACE(static_cast<int>(type));
    MakeZoneAndMover({-6, 0});
    moverBody->SetBodyType(type);
    Step();
    EXPECT_TRUE(Take().empty());
    // The jump from -6 to 0.3 skips the zone's border altogether. The enter must come from where
    // the body is in the next step, not from its having crossed an edge.
    mover->transform().SetPosition({0.3f, 0.2f, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone"}));
    mover->transform().SetPosition({6, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Events{"zone TriggerExit Mover", "mover TriggerExit Zone"}));
    // Removes this round's objects, so the second body type starts with a new zone and the log
    // order begins afresh.
    world.Clear();
  }
}

TEST_F(PhysicsContactsTest, StaticAndKinematicSolidsNeverCollideAndTwoStaticsNeverTouch) {
  Object* wall = Make("Wall", {0, 0});
  AddBox(wall, {1, 1});
  Log(wall, "wall");
  Object* sensor = Make("StaticSensor", {0.2f, 0});
  AddBox(sensor, {1, 1}, true);  // static trigger on a static wall: no body, no contact
  Object* lift = Make("Lift", {0.4f, 0});
  AddBody(lift, RigidbodyType2D::Kinematic);
  AddBox(lift, {1, 1});  // solid kinematic overlapping the solid wall: no collision
  Step(3);
  Events got = Take();
  // The kinematic lift does overlap the static trigger: that pair reports.
  for (auto& e : got) EXPECT_EQ(e.find("wall"), std::string::npos) << e;
  // The wall, the sensor and the lift all overlap, which makes three pairs. Wall and sensor are
  // both static, and wall and lift are both solid without a dynamic body between them, so just the
  // sensor and the lift count as touching.
  EXPECT_EQ(physics->touchingPairCount(), 1);
}

TEST_F(PhysicsContactsTest, HandlersMayDestroyCreateDisableAndRetypeWhileContactsAreDelivered) {
  Physics2D::SetGravity({0, -9.81f});
  Object* ground = Make("Ground", {0, -1});
  AddBox(ground, {40, 1});
  Log(ground, "ground");
  zone = Make("Zone", {0, 0});
  zoneCollider = AddBox(zone, {8, 2}, true);
  PhysicsContactLog* zoneLog = Log(zone, "zone");

  std::vector<Object*> crates;
  for (int i = 0; i < 6; ++i) {
    Object* c = Make("Crate" + std::to_string(i), {-3.0f + i, 0});
    AddBody(c);
    AddBox(c, {0.6f, 0.6f});
    PhysicsContactLog* log = Log(c, "crate");
    // Each crate, when it touches the ground, disables the zone's collider
    // (raising exits for everyone inside, from inside this handler).
    log->onContact = [this](const std::string& kind, Collider2D& other) {
      // This call raises the exits before it returns, so the next line can switch the zone back on
      // while the switching off is still in progress.
      if (kind == "CollisionEnter" && other.object().name() == "Ground") zoneCollider->SetEnabled(false);
      if (kind == "TriggerExit") zoneCollider->SetEnabled(true);
    };
    crates.push_back(c);
  }
  int created = 0;
  zoneLog->onContact = [&](const std::string& kind, Collider2D& other) {
    Object* o = &other.object();
    if (kind == "TriggerEnter") {
      // Each of the first five crates undergoes a different change in the middle of its own enter
      // message: destroyed, collider off, body retyped, object deactivated, body no longer
      // simulated. The checks after the loop look for each result by crate name.
      if (o->name() == "Crate0") world.Destroy(o);
      if (o->name() == "Crate1") other.SetEnabled(false);
      if (o->name() == "Crate2") other.attachedRigidbody()->SetBodyType(RigidbodyType2D::Kinematic);
      if (o->name() == "Crate3") o->SetActive(false);
      if (o->name() == "Crate4") other.attachedRigidbody()->SetSimulated(false);
      // A spawn appears inside the zone and so raises an enter itself, which would create the next
      // one. The limit ends that chain after 20.
      if (created < 20) {
        ++created;
        Object* spawn = Make("Spawn", {1, 0.5f});
        AddBody(spawn);
        AddBox(spawn, {0.3f, 0.3f});
        Log(spawn, "spawn");
      }
    }
    // Spawns are destroyed at the first stay, so objects also vanish while stays are being handed
    // out.
    if (kind == "TriggerStay" && o->name() == "Spawn") world.Destroy(o);
  };
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_EQ(world.Find("Crate0"), nullptr);
  EXPECT_FALSE(world.Find("Crate1")->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(world.Find("Crate2")->GetComponent<Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(world.Find("Crate3")->activeSelf());
  EXPECT_FALSE(world.Find("Crate4")->GetComponent<Rigidbody2D>()->simulated());

  // Whatever the order of all that, the bookkeeping holds: every pair still
  // counted as touching is heard staying, by both sides.
  for (auto* log : world.FindObjectsOfType<PhysicsContactLog>()) log->onContact = nullptr;
  // With the handlers gone, this step lets enters and exits that are still due take place, and
  // their events are thrown away. In the next step a touching pair has nothing left to report but
  // a stay.
  Step();
  Take();
  Step();
  int stays = 0;
  for (auto& e : Take()) stays += e.find("Stay") != std::string::npos ? 1 : 0;
  // Ground, zone, crates and spawns each log and hold their own collider, so a pair is heard
  // twice, once by each side.
  EXPECT_EQ(stays, 2 * physics->touchingPairCount());
  // Guards against a run in which the zone's handler never created anything and the checks above
  // proved little.
  EXPECT_GT(created, 0);
}

TEST_F(PhysicsContactsTest, AChildCollidersContactsReachItsObjectThenItsBodysObject) {
  Object* wall = Make("Wall", {2, 0});
  AddBox(wall, {0.5f, 4});
  Log(wall, "wall");
  Object* root = Make("Enemy", {0, 0});
  Rigidbody2D* body = AddBody(root);
  Log(root, "root");
  Object* hitbox = Make("Hitbox", {1, 0}, root);
  AddBox(hitbox, {0.5f, 0.5f}, true);
  Log(hitbox, "hitbox");
  Object* unrelated = Make("Bystander", {0, 0}, root);
  Log(unrelated, "bystander");  // a sibling: hears nothing of the hitbox
  EXPECT_EQ(hitbox->GetComponent<BoxCollider2D>()->attachedRigidbody(), body);
  body->SetVelocity({5, 0});
  // The hitbox's right side starts at 1.25 and the wall at 1.75. Eight steps at 5 m/s cover 0.8 m,
  // which closes the gap of 0.5.
  Step(8);
  Events got = TakeChanges();
  // The root has no collider of its own, so the three messages all stem from the hitbox. The
  // assert stops the test before the lines below index a shorter list.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], "wall TriggerEnter Hitbox") << "the other side hears the child collider";
  EXPECT_EQ(got[1], "hitbox TriggerEnter Wall");
  EXPECT_EQ(got[2], "root TriggerEnter Wall") << "after the child's own object";
}

TEST_F(PhysicsContactsTest, AChildSensorThatDoesNotReportToItsBodyIsHeardByItsOwnObjectOnly) {
  // An enemy's sensor as a fixture on the enemy's own dynamic body: the
  // sensor's object hears it, the enemy's root does not (and still hears its
  // own colliders). Enter, stay and exit alike, and an exit from switching the
  // sensor off too.
  Object* wall = Make("Wall", {3, 0});
  AddBox(wall, {2, 4}, true);
  Log(wall, "wall");
  Object* root = Make("Enemy", {0, 0});
  Rigidbody2D* body = AddBody(root);
  AddBox(root, {0.5f, 0.5f});
  Log(root, "root");
  Object* sensor = Make("Sensor", {1.2f, 0}, root);
  BoxCollider2D* sensorBox = AddBox(sensor, {1, 1}, true);
  // This changes who hears the sensor, not which body it belongs to, as the check on
  // attachedRigidbody shows.
  sensorBox->SetReportsToBody(false);
  Log(sensor, "sensor");
  EXPECT_EQ(sensorBox->attachedRigidbody(), body) << "a fixture on the enemy's body";

  body->SetVelocity({2, 0});
  // The sensor's right side goes from 1.7 to 2.18 and passes the wall's edge at 2, while the
  // root's own box gets no further than 0.73.
  Step(12);  // the sensor reaches the wall; the root does not yet
  EXPECT_EQ(TakeChanges(), (Events{"wall TriggerEnter Sensor", "sensor TriggerEnter Wall"}));
  Step();
  EXPECT_EQ(Take(), (Events{"wall TriggerStay Sensor", "sensor TriggerStay Wall"}));
  sensorBox->SetEnabled(false);
  EXPECT_EQ(Take(), (Events{"wall TriggerExit Sensor", "sensor TriggerExit Wall"}));
  sensorBox->SetEnabled(true);
  Step();
  EXPECT_EQ(Take(), (Events{"wall TriggerEnter Sensor", "sensor TriggerEnter Wall"}));

  // The root's own collider still reports to the root.
  body->SetVelocity({0, 0});
  // The root's box now spans 1.95 to 2.45 and overlaps the wall. The sensor, carried along to 2.9
  // to 3.9, was inside before and still is, so it raises no change.
  root->transform().SetPosition({2.2f, 0, 0});  // both inside the wall now
  Step();
  EXPECT_EQ(TakeChanges(), (Events{"wall TriggerEnter Enemy", "root TriggerEnter Wall"}));

  // Switched back on: the root hears the sensor again, from the next message.
  sensorBox->SetReportsToBody(true);
  Step();
  int rootStays = 0;
  for (auto& e : Take()) rootStays += e == "root TriggerStay Wall";
  // The pair was never broken, so the sensor's next stay reaches the root without a new enter.
  // Together with the stay of the root's own box that makes two.
  EXPECT_EQ(rootStays, 2) << "its own collider and the sensor";
}

TEST_F(PhysicsContactsTest, EachKindKnowsWhichContactHooksItHandles) {
  struct Case {
    const char* kind;
    const ComponentType& type;
    uint8_t hooks;
  };
  const uint8_t all = kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook | kCollisionEnterHook |
                      kCollisionStayHook | kCollisionExitHook;
  // The masks are read from the type, with no component created. A body handles no contact hooks
  // and must give 0.
  for (const Case& c : std::vector<Case>{
           {"logs everything", TypeOf<PhysicsContactLog>(), all},
           {"enters only", TypeOf<EntersOnly>(), kTriggerEnterHook},
           {"adds stays", TypeOf<CountsStays>(), kTriggerEnterHook | kTriggerStayHook},
           {"inherits both", TypeOf<InheritsStays>(), kTriggerEnterHook | kTriggerStayHook},
           {"collisions", TypeOf<HearsCollisions>(), kCollisionStayHook | kCollisionExitHook},
           {"a body", TypeOf<Rigidbody2D>(), 0},
       }) {
    SCOPED_TRACE(c.kind);
    // Compares the whole mask, so a hook marked by mistake fails just as a missing one does.
    EXPECT_EQ(c.type.contactHooks, c.hooks);
  }
}

TEST_F(PhysicsContactsTest, StaysReachOnlyComponentsThatHandleThemIncludingOnesAddedWhileInTouch) {
  zone = Make("Zone", {0, 0});
  AddBox(zone, {2, 2}, true);
  auto* zoneEnters = zone->AddComponent<EntersOnly>();
  mover = Make("Mover", {0, 0});
  AddBody(mover);
  AddBox(mover, {0.5f, 0.5f});
  auto* moverEnters = mover->AddComponent<EntersOnly>();
  // The first step enters and the two after it are stays, which neither component handles, so both
  // counts remain at 1.
  Step(3);
  EXPECT_EQ(zoneEnters->enters, 1);
  EXPECT_EQ(moverEnters->enters, 1);
  EXPECT_EQ(physics->touchingPairCount(), 1);

  // Added while the pair is in touch: it hears the stays from the next step, not an enter.
  auto* stays = mover->AddComponent<CountsStays>();
  Step(3);
  EXPECT_EQ(stays->stays, 3);
  EXPECT_EQ(stays->enters, 0);
  // And on the body's object, for a child collider that reports to it.
  Object* hand = Make("Hand", {0.2f, 0}, mover);
  AddBox(hand, {0.2f, 0.2f}, true);
  // Three stays so far and one more from the mover's own box make 4. The step after adds one for
  // the box and one for the hand, which makes 6.
  Step();
  EXPECT_EQ(stays->stays, 4) << "the hand entered this step: no stay for it yet";
  Step();
  EXPECT_EQ(stays->stays, 6) << "its own collider's and the hand's";
}

TEST_F(PhysicsContactsTest, TriggersOfKinematicAndStaticBodiesReportAsEitherMovesOrChanges) {
  // The physics engine makes no contacts between kinematic and static
  // bodies: each change on either side must still give the same messages.
  MakeZoneAndMover({-3, 0});
  moverBody->SetBodyType(RigidbodyType2D::Kinematic);
  moverBody->SetVelocity({10, 0});
  // Twenty-five steps of 0.2 m take the mover from -3 to 2, and contact ends once its centre is
  // past 1.25.
  Step(25);  // through the zone at 0.2 m a step and out
  Events got = TakeChanges();
  EXPECT_EQ(got, (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone", "zone TriggerExit Mover",
                         "mover TriggerExit Zone"}));

  struct Case {
    const char* what;
    std::function<void()> act;
    Events changes;
  };
  // Each case starts from the state the one before it left, so their order matters. An empty list
  // of changes means the pair must come through without an exit or an enter.
  std::vector<Case> cases = {
      {"back in and coming to rest",
       [&] {
         moverBody->SetVelocity({});
         // The mover's box now spans 0.35 to 0.85, and the sizes given to the zone below are
         // chosen round that.
         mover->transform().SetPosition({0.6f, 0, 0});
       },
       {"zone TriggerEnter Mover", "mover TriggerEnter Zone"}},
      {"resting", [] {}, {}},
      {"the zone grows",
       [&] {
         zoneCollider->SetSize({3, 3});
       },
       {}},
      {"the zone shrinks away from it",
       [&] {
         // Half of 0.5 is 0.25, short of the mover's near side at 0.35. At the size of 2 that
         // follows, the zone reaches 1 again and covers it.
         zoneCollider->SetSize({0.5f, 0.5f});
       },
       {"zone TriggerExit Mover", "mover TriggerExit Zone"}},
      {"the zone grows back round it",
       [&] {
         zoneCollider->SetSize({2, 2});
       },
       {"zone TriggerEnter Mover", "mover TriggerEnter Zone"}},
      {"the zone is moved away",
       [&] {
         zone->transform().SetPosition({5, 0, 0});
       },
       {"zone TriggerExit Mover", "mover TriggerExit Zone"}},
      {"and back",
       [&] {
         zone->transform().SetPosition({0, 0, 0});
       },
       {"zone TriggerEnter Mover", "mover TriggerEnter Zone"}},
      {"the zone goes solid: a solid static against a solid kinematic never touches",
       [&] {
         // The mover has been solid so far and the zone alone made the pair report. With both
         // solid there is no contact, and one of them turning back into a trigger is enough to
         // restore it.
         zoneCollider->SetIsTrigger(false);
         moverCollider->SetIsTrigger(false);
       },
       {"zone TriggerExit Mover", "mover TriggerExit Zone"}},
      {"the mover becomes a trigger",
       [&] { moverCollider->SetIsTrigger(true); },
       {"zone TriggerEnter Mover", "mover TriggerEnter Zone"}},
      {"the zone turns kinematic too",
       [&] { zone->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic); },
       {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    // Several steps, so that a pair that flickers between touching and not touching would be
    // caught as well.
    Step(3);
    EXPECT_EQ(TakeChanges(), c.changes);
  }
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerStay Mover", "mover TriggerStay Zone"}));
  EXPECT_EQ(physics->touchingPairCount(), 1);
}

TEST_F(PhysicsContactsTest, SleepingBodiesHearWhatChangesAroundThem) {
  Object* sleeper = Make("Sleeper", {0, 0});
  Rigidbody2D* body = AddBody(sleeper);
  AddBox(sleeper, {0.5f, 0.5f});
  Log(sleeper, "sleeper");
  Step(60);
  // The rest of the test means something only if the body sleeps, so it stops here if not.
  ASSERT_FALSE(body->IsAwake()) << "at rest long enough to sleep";

  zone = Make("Zone", {0.5f, 0});
  zoneCollider = AddBox(zone, {2, 2}, true);
  Log(zone, "zone");
  Step();
  // The sleeper's collider was in the world first, so it hears first.
  EXPECT_EQ(TakeChanges(), (Events{"sleeper TriggerEnter Zone", "zone TriggerEnter Sleeper"}));
  // Sixty more steps at rest give the body time to fall asleep again before the zone is resized.
  for (int i = 0; i < 60; ++i) Step();
  zoneCollider->SetSize({2.5f, 2.5f});  // rebuilt, still round it
  Step(2);
  EXPECT_EQ(TakeChanges(), Events{});
  zone->transform().SetPosition({6, 0, 0});
  Step();
  EXPECT_EQ(TakeChanges(), (Events{"sleeper TriggerExit Zone", "zone TriggerExit Sleeper"}));
}

TEST_F(PhysicsContactsTest, CollisionsCarryTheOtherSideNormalsAndRelativeVelocity) {
  Physics2D::SetGravity({0, -9.81f});
  Object* ground = Make("Ground", {0, 0});
  AddBox(ground, {10, 1});
  PhysicsContactLog* groundLog = Log(ground, "ground");
  Object* crate = Make("Crate", {0, 2});
  Rigidbody2D* body = AddBody(crate);
  BoxCollider2D* box = AddBox(crate, {1, 1});
  PhysicsContactLog* crateLog = Log(crate, "crate");
  // Stops at the first collision, so the log holds the landing and not a later stay, when the
  // crate has already lost its speed.
  for (int i = 0; i < 60 && !crateLog->lastCollision; ++i) Step();
  ASSERT_TRUE(crateLog->lastCollision);
  EXPECT_EQ(TakeChanges(), (Events{"ground CollisionEnter Crate", "crate CollisionEnter Ground"}));

  const Collision2D& mine = *crateLog->lastCollision;
  // Seen from the crate, collider and rigidbody are the other side, while otherCollider and
  // otherRigidbody are its own.
  EXPECT_EQ(mine.collider, ground->GetComponent<BoxCollider2D>());
  EXPECT_EQ(mine.otherCollider, box);
  EXPECT_EQ(mine.rigidbody, nullptr) << "the ground is static";
  EXPECT_EQ(mine.otherRigidbody, body);
  // A flat face on a flat face touches at two points, the ends of the crate's lower side, both at
  // the ground's top of 0.5.
  ASSERT_EQ(mine.contactCount, 2);
  EXPECT_NEAR(mine.normal().y, 1, 1e-4) << "from the ground towards the crate";
  // The value is the other side's velocity less one's own. A fall of 1 m ends at about 4.4 m/s, so
  // the crate sees about +4.4 and the ground about -4.4.
  EXPECT_GT(mine.relativeVelocity.y, 3) << "the ground rushing up at the falling crate";
  for (int k = 0; k < 2; ++k) EXPECT_NEAR(mine.GetContact(k).point.y, 0.5f, 0.05f);

  const Collision2D& theirs = *groundLog->lastCollision;
  EXPECT_EQ(theirs.collider, box);
  EXPECT_EQ(theirs.rigidbody, body);
  EXPECT_NEAR(theirs.normal().y, -1, 1e-4);
  EXPECT_LT(theirs.relativeVelocity.y, -3);

  crate->transform().SetPosition({0, 5, 0});
  Step();
  EXPECT_EQ(TakeChanges(), (Events{"ground CollisionExit Crate", "crate CollisionExit Ground"}));
  // The exit is delivered after the two have parted, so it carries no contact points.
  EXPECT_EQ(crateLog->lastCollision->contactCount, 0);
}

TEST_F(PhysicsContactsTest, TheLayerMatrixFiltersContactsAndLayerChangesRefilter) {
  MakeZoneAndMover({0, 0});
  zone->SetLayer(9);
  mover->SetLayer(8);
  // The layers are set and the pair is ignored before the first step, so the overlapping boxes
  // never get to touch.
  Physics2D::IgnoreLayerCollision(8, 9);
  Step(2);
  EXPECT_TRUE(Take().empty());

  mover->SetLayer(10);
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone"}));

  // Neither object changes here. Editing the matrix alone must end a contact that already exists,
  // at the next step.
  Physics2D::SetLayerCollision(10, 9, false);
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerExit Mover", "mover TriggerExit Zone"}));
  // Set as 10 and 9 but read as 9 and 10: the matrix is symmetric. Layers 8 and 10 were never set
  // and still collide.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 10));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));
}

TEST_F(PhysicsContactsTest, DeactivatingAnObjectEndsItsContactsWithoutTellingIt) {
  MakeZoneAndMover({0, 0});
  Step();
  Take();
  // The exit is raised inside this call, without a step. Switching off just the collider would
  // tell the mover too, because its object would stay active.
  mover->SetActive(false);
  EXPECT_EQ(Take(), (Events{"zone TriggerExit Mover"})) << "the inactive side hears nothing";
  mover->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone"}));
}

TEST_F(PhysicsContactsTest, AnUnsimulatedBodyLeavesTheWorldWithItsColliders) {
  MakeZoneAndMover({0, 0});
  Step();
  Take();
  moverBody->SetSimulated(false);
  // The mover's object is still active, so unlike after a deactivation it hears its own exit.
  EXPECT_EQ(Take(), (Events{"zone TriggerExit Mover", "mover TriggerExit Zone"}));
  Step();
  EXPECT_TRUE(Take().empty());
  // Both boxes cover the origin, so finding the zone shows that the mover's box has left the world
  // for queries as well.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, kAllLayers), zoneCollider);
  moverBody->SetSimulated(true);
  Step();
  EXPECT_EQ(Take(), (Events{"zone TriggerEnter Mover", "mover TriggerEnter Zone"}));
}

TEST_F(PhysicsContactsTest, OneWayCollidersLetBodiesUpThroughAndCatchThemOnTheWayDown) {
  Physics2D::SetGravity({0, -9.81f});
  Object* ledge = Make("Ledge", {0, 2});
  BoxCollider2D* ledgeBox = AddBox(ledge, {4, 0.25f});
  ledgeBox->SetOneWay(true);
  Log(ledge, "ledge");
  Object* jumper = Make("Jumper", {0, 0});
  Rigidbody2D* body = AddBody(jumper);
  // Keeps the box level, so that the height of its centre after landing is exact enough to check.
  body->SetFreezeRotation(true);
  AddBox(jumper, {0.5f, 0.5f});
  body->SetVelocity({0, 9});  // peaks about 4.1 m up, well above the ledge
  float highest = 0;
  // 150 steps are 3 s. The way up takes about 0.9 s and the drop to the ledge about 0.6 s, which
  // leaves time to settle.
  for (int i = 0; i < 150; ++i) {
    Step();
    highest = std::max(highest, jumper->transform().position().y);
  }
  EXPECT_GT(highest, 3.5f) << "it passed up through the ledge";
  // The ledge's top is at 2 + 0.125 = 2.125, and half the jumper's height of 0.5 is added to reach
  // its centre.
  EXPECT_NEAR(jumper->transform().position().y, 2.125f + 0.25f, 0.05f) << "and landed on top of it";
  Events got = TakeChanges();
  // An empty list would mean that the landing went unheard. The next check then allows exactly one
  // enter and no exit for the whole flight.
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got, (Events{"ledge CollisionEnter Jumper"})) << "passing up through reports nothing";
}

}  // namespace
}  // namespace physics_test

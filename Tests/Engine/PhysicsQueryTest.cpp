// Queries, the shapes they see (offsets, mirroring, turning, scale), the
// settings file and merged tile geometry.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Json.hpp"
#include "Engine/Core/Layers.hpp"
#include "PhysicsTestSupport.hpp"

namespace physics_test {
namespace {

namespace fs = std::filesystem;

// Builds small scenes in the base fixture's world and checks what Physics2D's static queries,
// collider bounds, the settings loader and tile merging report. Hits and colliders are turned into
// object names by the Names helpers, so one vector comparison checks membership, order and
// duplicates together. Newly made colliders are queried straight away, whereas a moved, turned or
// scaled object gets a Step before it is queried. Expected numbers follow from the positions and
// sizes given in each scene, so changing a scene means working them out again.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  // Three static boxes along +x at 2, 4 and 6 (the middle one a trigger), on layers 8, 9, 8.
  void MakeRow() {
    // Unit boxes centred on y = 0 give the x spans the tests rely on: Near 1.5 to 2.5, Zone 3.5 to
    // 4.5, Far 5.5 to 6.5.
    near = AddBox(Make("Near", {2, 0}), {1, 1});
    zone = AddBox(Make("Zone", {4, 0}), {1, 1}, true);
    far = AddBox(Make("Far", {6, 0}), {1, 1});
    // Layers are set after the colliders exist, so the mask checks also depend on a layer change
    // reaching a collider already made.
    near->object().SetLayer(8);
    zone->object().SetLayer(9);
    far->object().SetLayer(8);
  }
  // All three stay null until MakeRow runs, so a test that uses them must call it first.
  BoxCollider2D* near = nullptr;
  BoxCollider2D* zone = nullptr;
  BoxCollider2D* far = nullptr;
};

// Keeps the order and any duplicates of the list, so a collider reported twice or out of order
// fails the comparison.
std::vector<std::string> Names(const std::vector<Collider2D*>& list) {
  std::vector<std::string> out;
  for (Collider2D* c : list) out.push_back(c->object().name());
  return out;
}
// Dereferences each hit's collider, so it takes real hits and not the empty result of a missed
// Raycast.
std::vector<std::string> Names(const std::vector<RaycastHit2D>& list) {
  std::vector<std::string> out;
  for (const RaycastHit2D& h : list) out.push_back(h.collider->object().name());
  return out;
}

TEST_F(PhysicsQueryTest, RaysHitTheNearestColliderOnTheirLayers) {
  MakeRow();
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, near);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4);
  EXPECT_NEAR(hit.normal.x, -1, 1e-4);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4);

  // The direction has length 2 on purpose: it counts as a direction only. The hit lies 1.5 along a
  // ray of 10, so the fraction is 0.15; scaling the distance by the direction's length would give
  // 0.075.
  RaycastHit2D limited = Physics2D::Raycast({0, 0}, {2, 0}, 10, kAllLayers);
  EXPECT_NEAR(limited.fraction, 0.15f, 1e-5) << "a fraction of the given distance";
  // Near's left face is at 1.5, so a ray of 1.4 stops 0.1 short of it.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0})) << "wrong way";

  struct Case {
    const char* what;
    uint32_t mask;
    bool hitTriggers;
    std::vector<std::string> all;
  };
  // Names are listed by distance along the ray. Raycast with the same arguments must return the
  // first entry of the RaycastAll list, or no hit when that list is empty.
  const Case cases[] = {
      {"every layer", kAllLayers, true, {"Near", "Zone", "Far"}},
      {"ignoring triggers", kAllLayers, false, {"Near", "Far"}},
      {"layer 9 only", 1u << 9, true, {"Zone"}},
      {"layer 8 only", 1u << 8, true, {"Near", "Far"}},
      {"no layer", 0, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, c.mask, c.hitTriggers)), c.all);
    RaycastHit2D first = Physics2D::Raycast({0, 0}, {1, 0}, Physics2D::kInfinity, c.mask, c.hitTriggers);
    // The empty case is split off because neither front() nor the hit's collider may be used when
    // nothing was found.
    if (c.all.empty())
      EXPECT_FALSE(first);
    else
      EXPECT_EQ(first.collider->object().name(), c.all.front());
  }

  // The call below passes no trigger argument, so it falls back on this setting; the cases above
  // passed theirs explicitly.
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, {1, 0})), (std::vector<std::string>{"Near", "Far"}))
      << "the global default";
}

TEST_F(PhysicsQueryTest, ARayStartingInsideAColliderHitsItAtOnce) {
  MakeRow();
  // The origin is Near's centre, so no face is crossed on the way in: the distance is 0 and the
  // normal points back against the ray.
  RaycastHit2D hit = Physics2D::Raycast({2, 0}, {1, 0});
  EXPECT_EQ(hit.collider, near);
  EXPECT_FLOAT_EQ(hit.distance, 0);
  EXPECT_NEAR(hit.normal.x, -1, 1e-6);
  EXPECT_EQ(Names(Physics2D::RaycastAll({2, 0}, {1, 0})), (std::vector<std::string>{"Near", "Zone", "Far"}));
  // With this off, the collider holding the origin is skipped and the ray goes on to the next one,
  // Zone.
  Physics2D::SetQueriesStartInColliders(false);
  EXPECT_EQ(Physics2D::Raycast({2, 0}, {1, 0}).collider, zone);
}

TEST_F(PhysicsQueryTest, OverlapsFindCollidersByShapeLayerAndTriggerInCreationOrder) {
  MakeRow();
  // The ball covers y 0.7 to 1.7, leaving a gap of 0.2 above Zone's top at 0.5. It is made last,
  // so it comes last in every list that holds it.
  Object* ball = Make("Ball", {4, 1.2f});
  ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);

  // A reach of 2.1 spans x 1.9 to 6.1, enough to cut into Near and Far. Ball is closer to the
  // centre than either and still comes last, which shows that distance does not set the order.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({4, 0}, 2.1f)),
            (std::vector<std::string>{"Near", "Zone", "Far", "Ball"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({4, 0}, 2.1f, 1u << 8)), (std::vector<std::string>{"Near", "Far"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll({4, 0}, 2.1f, kAllLayers, false)),
            (std::vector<std::string>{"Near", "Far", "Ball"}));
  // Zone contains the circle's centre, yet Near is returned because it was created first.
  EXPECT_EQ(Physics2D::OverlapCircle({4, 0}, 2.1f), near) << "the first one";
  EXPECT_EQ(Physics2D::OverlapCircle({3, 3}, 0.5f), nullptr);
  // This overload fills the caller's vector and returns the number found, so a vector can be used
  // again between calls.
  std::vector<Collider2D*> reused;
  EXPECT_EQ(Physics2D::OverlapCircleAll({6, 0}, 0.2f, reused), 1);
  EXPECT_EQ(reused.front(), far);

  // A thin box across the row, turned upright, only meets the middle box.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({4, 0}, {6, 0.2f}, 0)), (std::vector<std::string>{"Near", "Zone", "Far"}));
  // Turned by 90 degrees the box covers x 3.9 to 4.1 and y -3 to 3: it misses Near and Far but
  // reaches up to Ball.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll({4, 0}, {6, 0.2f}, 90)), (std::vector<std::string>{"Zone", "Ball"}));
  // Leaving triggers out drops Zone, so the first match becomes Ball.
  EXPECT_EQ(Physics2D::OverlapBox({4, 0}, {6, 0.2f}, 90, kAllLayers, false), ball->GetComponent<Collider2D>());

  // Zone's corner is at (4.5, 0.5), so this point is just inside it; x = 4.6 below is just
  // outside.
  EXPECT_EQ(Physics2D::OverlapPoint({4.4f, 0.4f}), zone);
  EXPECT_EQ(Physics2D::OverlapPoint({4.4f, 0.4f}, kAllLayers, false), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({4.6f, 0}), nullptr);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({4, 0.9f})), (std::vector<std::string>{"Ball"}));
}

TEST_F(PhysicsQueryTest, ShapesFollowOffsetScaleTurnAndTheMirrorOfFacingLeft) {
  Object* hero = Make("Hero", {0, 0});
  AddBody(hero, RigidbodyType2D::Kinematic);
  Object* hand = Make("Hand", {1, 0}, hero);
  auto* fist = hand->AddComponent<CircleCollider2D>();
  fist->SetRadius(0.25f);
  BoxCollider2D* shield = AddBox(hero, {0.2f, 1});
  // The shield spans x 0.4 to 0.6 and y -0.5 to 0.5 in the hero's own space. Its offset must be
  // mirrored, turned and scaled along with the hero.
  shield->SetOffset({0.5f, 0});
  EXPECT_NEAR(fist->bounds().center().x, 1, 1e-5);
  EXPECT_NEAR(shield->bounds().center().x, 0.5f, 1e-5);

  // Half a turn about y negates x, so the hand goes from 1 to -1 and the shield's centre from 0.5
  // to -0.5.
  hero->transform().SetLocalEulerAngles({0, 180, 0});  // now facing left
  EXPECT_NEAR(fist->bounds().center().x, -1, 1e-5) << "bounds follow the transform at once";
  EXPECT_NEAR(shield->bounds().center().x, -0.5f, 1e-5);
  // The bounds above were read before this step; the point queries below come after it.
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint({-1, 0}), fist);
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({-0.5f, 0.4f}), shield);
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.4f}), nullptr);

  // Turned a quarter about z (facing right again), then doubled in size.
  hero->transform().SetLocalEulerAngles({0, 0, 90});
  // The hand's local (1, 0) becomes (0, 2). The shield's centre becomes (0, 1), and its 0.2 by 1
  // box covers x -1 to 1 and y 0.8 to 1.2, so (0, 1.3) lies between the shield and the fist, whose
  // lowest point is 1.5.
  hero->transform().SetLocalScale({2, 2, 1});
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), fist);
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 1}), shield) << "the shield lies across, 2 wide and 0.4 thick";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 1.3f}), nullptr);
  Bounds2D b = fist->bounds();
  // The diameter is 2 * 0.25 * 2 = 1.
  EXPECT_NEAR(b.size().x, 1, 1e-4) << "the radius doubled";
}

TEST_F(PhysicsQueryTest, CapsulesAreOneColliderWithRoundEnds) {
  Object* o = Make("Enemy", {0, 0});
  auto* capsule = o->AddComponent<CapsuleCollider2D>();
  // The end radius is half the width, 0.4, which puts the end centres at y = 0.3 and -0.3. The
  // point (0.38, 0.68) is inside the bounding box but about 0.54 from the upper centre, so it is
  // outside the capsule.
  capsule->SetSize({0.8f, 1.4f});
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.65f}), capsule);
  EXPECT_EQ(Physics2D::OverlapPoint({0.38f, 0.68f}), nullptr) << "the corner is rounded off";
  EXPECT_EQ(Physics2D::OverlapPoint({0.38f, 0}), capsule);
  EXPECT_EQ(Physics2D::RaycastAll({-2, 0.5f}, {1, 0}).size(), 1u) << "one hit, not one per piece";
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1).size(), 1u);

  capsule->SetDirection(CapsuleDirection2D::Horizontal);
  capsule->SetSize({1.4f, 0.8f});
  EXPECT_EQ(Physics2D::OverlapPoint({0.65f, 0}), capsule);
  // This point was inside the upright capsule; lying down, the capsule is only 0.4 high on each
  // side of its axis.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0.5f}), nullptr);
  EXPECT_NEAR(capsule->bounds().size().x, 1.4f, 1e-5);
  EXPECT_NEAR(capsule->bounds().size().y, 0.8f, 1e-5);

  // Lying along x with length 0.8 and thickness 1.4, it has no room between its round ends. The
  // thickness wins, giving 1.4 both ways.
  capsule->SetSize({0.8f, 1.4f});  // shorter along its direction than across
  EXPECT_NEAR(capsule->bounds().size().x, 1.4f, 1e-5) << "a circle as wide as the capsule";
  EXPECT_NEAR(capsule->bounds().size().y, 1.4f, 1e-5);
}

// Overlaps take a shape lying wholly inside an upright box or a circle without
// testing it; a turned box's own bounds and a circle's square are wider than
// the query, so a shape in those corners must still be tested and left out.
TEST_F(PhysicsQueryTest, OverlapsFindShapesInsideOrAcrossTheQueryButNotInTheCornersOfItsBounds) {
  auto ball = [&](const char* name, Vec2 at) {
    Object* o = Make(name, at);
    o->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
  };
  ball("Inside", {0, 0});
  // Its centre is about 2.55 from the origin, so even less its radius of 0.2 it stays beyond the
  // circle's 2. The turned box ends where |x| + |y| is about 2.83, and this centre has 3.6.
  ball("Corner", {1.8f, 1.8f});  // inside the upright box; outside the circle and the turned box
  ball("Across", {2, 0});        // over every query's edge
  // Its left edge, x = 3.3, lies past the turned box's tip at about 2.83.
  ball("Outside", {3.5f, 0});
  Object* crowd = Make("Capsule", {-1, -1});  // of three pieces, inside all: found once
  AddBody(crowd);
  crowd->AddComponent<CapsuleCollider2D>()->SetSize({0.4f, 0.8f});
  Step();

  // The queries run while the array is being built, so the found lists are taken after the Step
  // above and before the loop.
  struct Case {
    const char* what;
    std::vector<Collider2D*> found;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"upright box", Physics2D::OverlapBoxAll({0, 0}, {4, 4}, 0), {"Inside", "Corner", "Across", "Capsule"}},
      {"turned box", Physics2D::OverlapBoxAll({0, 0}, {4, 4}, 45), {"Inside", "Across", "Capsule"}},
      {"circle", Physics2D::OverlapCircleAll({0, 0}, 2), {"Inside", "Across", "Capsule"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Names(c.found), c.expected);
  }
}

TEST_F(PhysicsQueryTest, TheSettingsFileSetsGravityTheFlagsAndTheLayerPairsThatDoNotCollide) {
  // The file names its layers, so the names must be registered before it is loaded. They are
  // cleared again at the end of the test.
  SetLayerName(8, "Player");
  SetLayerName(9, "Enemies");
  // The process id keeps test processes running at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("shardfall-physics-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is returned.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  std::string good = write("Physics.json", R"({
    "gravity": [0, -20], "queriesHitTriggers": false,
    "ignoreCollisions": [["Player", "Enemies"], ["Enemies", "Enemies"], [3, 4]] })");
  std::vector<std::string> errors;
  ASSERT_TRUE(LoadPhysicsSettings(good, errors)) << errors.front();
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -20}));
  EXPECT_FALSE(Physics2D::queriesHitTriggers());
  // Each pair is given once in the file but holds in both orders: [3, 4] also answers for (4, 3).
  // A layer may be paired with itself, as 9 is.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(8, 9));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 9));
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
  EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
  // Layer 9 keeps every bit except its two ignored layers, 8 and 9.
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(9), ~((1u << 8) | (1u << 9)));

  // One error is expected for each of three mistakes: a gravity with one number, an unknown layer
  // name and an unknown key. Loading must therefore go on collecting after the first.
  std::string bad = write("Bad.json", R"({"gravity": [0], "ignoreCollisions": [["Player", "Ghosts"]], "speed": 2})");
  errors.clear();
  EXPECT_FALSE(LoadPhysicsSettings(bad, errors));
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_NE(errors.front().find("Bad.json"), std::string::npos);
  EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -20})) << "a bad file changes nothing";
  EXPECT_FALSE(LoadPhysicsSettings((dir / "Missing.json").string(), errors));
  fs::remove_all(dir);
  SetLayerName(8, "");
  SetLayerName(9, "");
}

TEST_F(PhysicsQueryTest, SolidTilesMergeIntoFewRectanglesThatBodiesSlideAcross) {
  // Row 0 at the bottom; '#' solid.
  auto grid = [](std::vector<std::string> rowsTopDown, int& columns, int& rows) {
    rows = static_cast<int>(rowsTopDown.size());
    columns = static_cast<int>(rowsTopDown[0].size());
    std::vector<uint8_t> cells(static_cast<size_t>(columns * rows));
    // Strings are written top row first while cells start at the bottom, so row r reads string
    // rows - 1 - r. For {"#...", "####"} row 0 comes from "####".
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c)
        cells[static_cast<size_t>(r * columns + c)] =
            rowsTopDown[static_cast<size_t>(rows - 1 - r)][static_cast<size_t>(c)] == '#';
    return cells;
  };
  struct Case {
    std::vector<std::string> map;
    std::vector<TileRect> rects;
  };
  // Rectangles are column, row, width, height, and their order counts in the comparison. In
  // {"#...", "####"} the left column becomes {0, 0, 1, 2} and the other three floor cells {1, 0,
  // 3, 1}.
  const Case cases[] = {
      {{"####"}, {{0, 0, 4, 1}}},
      {{"####", "####"}, {{0, 0, 4, 2}}},
      {{"#...", "####"}, {{0, 0, 1, 2}, {1, 0, 3, 1}}},
      {{"..##", "####", "####"}, {{2, 0, 2, 3}, {0, 0, 2, 2}}},
      {{"#.#", "..."}, {{0, 1, 1, 1}, {2, 1, 1, 1}}},
      {{"..."}, {}},
  };
  for (const Case& c : cases) {
    int columns = 0, rows = 0;
    std::vector<uint8_t> cells = grid(c.map, columns, rows);
    EXPECT_EQ(TilemapCollider2D::MergeCells(cells, columns, rows), c.rects) << c.map[0];
  }

  // A floor of 40 one-unit tiles as one rectangle: a box sliding along it keeps its speed.
  Physics2D::SetGravity({0, -9.81f});
  std::vector<uint8_t> floor(40, 1);
  Object* map = Make("Map", {-20, -1});
  map->SetTag("Ground");
  auto* tiles = map->AddComponent<TilemapCollider2D>();
  tiles->SetFriction(0);
  // The map's corner is at (-20, -1), so the floor covers x -20 to 20 with its top at y = 0. The
  // merged rectangle is in local units, with its centre at (20, 0.5).
  tiles->SetFromCells(floor, 40, 1, {1, 1});
  ASSERT_EQ(tiles->rectangles().size(), 1u);
  EXPECT_EQ(tiles->rectangles()[0], (ColliderRect{{20, 0.5f}, {40, 1}}));
  EXPECT_EQ(Physics2D::OverlapPoint({-19.5f, -0.5f})->object().CompareTag("Ground"), true);
  // The box is 0.5 high, so a centre at 0.25 starts it resting on the floor with no drop.
  Object* sled = Make("Sled", {-15, 0.25f});
  Rigidbody2D* body = AddBody(sled);
  body->SetFreezeRotation(true);
  auto* box = AddBox(sled, {0.8f, 0.5f});
  box->SetFriction(0);
  body->SetVelocity({6, 0});
  // At speed 6 the expected 12 units take 2 seconds, or 0.02 a step. A catch on a seam between
  // tiles would show up as lost speed or distance.
  Step(100);
  EXPECT_NEAR(body->velocity().x, 6, 0.05f);
  EXPECT_NEAR(sled->transform().position().x, -15 + 12, 0.1f);

  // Roughening a surface that is already touching brakes the slide from the next step.
  tiles->SetFriction(1);
  box->SetFriction(1);
  // Half a second of braking at friction 1 and gravity 9.81 takes off about 4.9, from 6 down to
  // about 1.1, well under the limit of 3.
  Step(25);
  EXPECT_LT(body->velocity().x, 3);
}

}  // namespace
}  // namespace physics_test

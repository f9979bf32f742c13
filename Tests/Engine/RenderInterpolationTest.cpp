// Drawing between physics steps: bodies and the camera advance evenly at the
// display's rate while their transforms move only on steps; teleports are
// drawn at their new place at once; the world pass draws what it says.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/SpriteRenderer.hpp"
#include "Tests/Engine/PhysicsTestSupport.hpp"
#include "Tests/Engine/RenderTestSupport.hpp"

namespace {

using namespace eng;
using physics_test::PhysicsTest;

constexpr float kFrame = 1.0f / 60;
constexpr float kSpeed = 3;  // units per second

// Runs a callback from a chosen phase: code moving things between steps.
class Mover : public Component {
  ENG_COMPONENT(Mover)
 public:
  std::function<void()> onUpdate, onFixedUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
  void FixedUpdate() override {
    if (onFixedUpdate) onFixedUpdate();
  }
  static void Reflect(TypeBuilder<Mover>&) {}
};

class DrawInterpolationTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    RegisterRenderComponents();
    Registry::Global().Register<Mover>();
    InstallRender(world);
    smooth = world.GetSystem<DrawInterpolation>();
    ASSERT_TRUE(smooth);
  }

  // A kinematic body gliding right.
  Object* Glider(Vec2 at, float speed = kSpeed) {
    Object* o = Make("Glider", at);
    AddBody(o, RigidbodyType2D::Kinematic)->SetVelocity({speed, 0});
    return o;
  }
  Vec2 Drawn(const Object& o) { return smooth->ShiftFor(o).Apply(o.transform().position().xy()); }

  DrawInterpolation* smooth = nullptr;
};

TEST_F(DrawInterpolationTest, ABodyAtConstantSpeedIsDrawnAdvancingEvenlyWhileItsTransformMovesOnlyOnSteps) {
  Object* glider = Glider({0, 0});
  Object* child = Make("Sprite", {0, 1}, glider);    // drawn with its body
  Object* sensor = Make("Sensor", {0, -1}, glider);  // a body of its own, carried by the glider's
  AddBody(sensor, RigidbodyType2D::Kinematic);
  world.Frame(kFrame);
  Drawn(*glider);  // asked once: followed from here
  Drawn(*sensor);
  world.Frame(kFrame);
  world.Frame(kFrame);

  int standingFrames = 0;
  Vec2 lastDrawn = Drawn(*glider), lastTransform = glider->transform().position().xy();
  for (int frame = 0; frame < 60; ++frame) {
    world.Frame(kFrame);
    SCOPED_TRACE("frame " + std::to_string(frame));
    Vec2 drawn = Drawn(*glider), transform = glider->transform().position().xy();
    EXPECT_NEAR(drawn.x - lastDrawn.x, kSpeed * kFrame, 1e-4f);
    EXPECT_FLOAT_EQ(drawn.y, 0);
    // Behind the simulation by less than one step, never ahead of it.
    EXPECT_LE(drawn.x, transform.x + 1e-5f);
    EXPECT_GT(drawn.x, transform.x - kSpeed * 0.02f - 1e-5f);
    EXPECT_NEAR(Drawn(*child).x, drawn.x, 1e-5f);
    EXPECT_NEAR(Drawn(*child).y, 1, 1e-5f);
    EXPECT_NEAR(Drawn(*sensor).x, drawn.x, 1e-4f);
    EXPECT_NEAR(Drawn(*sensor).y, -1, 1e-5f);
    if (transform.x == lastTransform.x) ++standingFrames;
    lastDrawn = drawn;
    lastTransform = transform;
  }
  // 50 steps in 60 frames: the transform stands still on every sixth frame.
  EXPECT_EQ(standingFrames, 10);
  EXPECT_EQ(smooth->followedBodies(), 2u);
}

TEST_F(DrawInterpolationTest, ATeleportIsDrawnAtItsNewPlaceAtOnceAndSmoothedAgainFromThere) {
  struct Case {
    const char* where;
    std::function<void(Object& glider, bool& teleportNow)> arrange;
  };
  const Vec2 target{-2, 1.5f};  // nearer than a step could be taken for a teleport by its length
  const std::vector<Case> cases = {
      {"from a frame update",
       [&](Object& glider, bool& now) {
         glider.AddComponent<Mover>()->onUpdate = [&glider, &now, target] {
           if (now) glider.transform().SetPosition(target);
         };
       }},
      {"from a contact handler after the step",
       [&](Object& glider, bool& now) {
         AddBox(&glider, {0.2f, 0.2f});
         Object* gate = Make("Gate", {0.6f, 0});
         AddBox(gate, {0.1f, 4}, /*trigger=*/true);
         Log(&glider, "glider")->onContact = [&glider, &now, target](const std::string& kind, Collider2D&) {
           if (kind == "TriggerEnter") {
             glider.transform().SetPosition(target);
             now = true;
           }
         };
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    world.Clear();
    Object* glider = Glider({0, 0});
    bool teleportNow = false;
    c.arrange(*glider, teleportNow);
    for (int frame = 0; frame < 6; ++frame) {
      world.Frame(kFrame);
      Drawn(*glider);
    }
    ASSERT_GT(Drawn(*glider).x, 0.1f);
    // Frames until the teleport; the contact case teleports by itself.
    bool seen = false;
    for (int frame = 0; frame < 30 && !seen; ++frame) {
      if (frame == 3) teleportNow = true;
      world.Frame(kFrame);
      if (glider->transform().position().y < 1) {
        Drawn(*glider);
        continue;
      }
      seen = true;
      Vec2 drawn = Drawn(*glider);
      EXPECT_NEAR(drawn.x, glider->transform().position().x, 1e-5f) << "drawn where it now stands";
      EXPECT_NEAR(drawn.y, target.y, 1e-5f);
    }
    ASSERT_TRUE(seen);
    teleportNow = false;
    Vec2 last = Drawn(*glider);
    for (int frame = 0; frame < 12; ++frame) {
      world.Frame(kFrame);
      Vec2 drawn = Drawn(*glider);
      EXPECT_GE(drawn.x, last.x - 1e-5f) << "no smear back towards the old place";
      EXPECT_LE(drawn.x - last.x, kSpeed * 0.02f + 1e-4f) << "no smear from the old place";
      EXPECT_NEAR(drawn.y, target.y, 1e-5f);
      last = drawn;
    }
  }
}

TEST_F(DrawInterpolationTest, TheCameraFollowsBetweenStepsAndItsShakesRideOnTop) {
  Object* cameraObject = Make("Main Camera", {0, 0});
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<Camera>();
  // A follow on the physics step, and a shake of +1 in y on one frame.
  auto* mover = cameraObject->AddComponent<Mover>();
  mover->onFixedUpdate = [cameraObject] { cameraObject->transform().Translate({kSpeed * 0.02f, 0, 0}); };
  bool shake = false;
  mover->onUpdate = [&] {
    if (shake) cameraObject->transform().Translate({0, 1, 0});
  };
  for (int frame = 0; frame < 3; ++frame) {
    world.Frame(kFrame);
    smooth->DrawnCameraPosition(*camera);
  }
  Vec3 last = smooth->DrawnCameraPosition(*camera);
  for (int frame = 0; frame < 30; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    shake = frame == 10;
    world.Frame(kFrame);
    Vec3 drawn = smooth->DrawnCameraPosition(*camera);
    EXPECT_NEAR(drawn.x - last.x, kSpeed * kFrame, 1e-4f);
    EXPECT_NEAR(drawn.y, frame >= 10 ? 1 : 0, 1e-5f) << "the shake is drawn at once and kept";
    last = drawn;
  }
}

TEST_F(DrawInterpolationTest, TheWorldPassDrawsBodiesAndTheCameraWhereTheyAreSmoothedTo) {
  render_test::TestSheet sheet;
  auto renderer = render_test::Offscreen(240, 60);  // 6 pixels per unit at the default size 5
  Object* cameraObject = Make("Main Camera", {0, 0});
  cameraObject->SetTag("MainCamera");
  cameraObject->AddComponent<Camera>()->backgroundColor = Color::Black();
  Object* glider = Glider({-15, 0}, 30);  // 3 pixels a frame
  glider->AddComponent<SpriteRenderer>()->sprite = sheet.Sprite("red");
  auto leftEdge = [&] {
    auto frame = renderer->CaptureLastFrame();
    for (int x = 0; x < 240; ++x)
      if (frame->PixelAt(x, 30).r > 128) return x;
    return -1;
  };
  int lastEdge = -1;
  float lastTransform = 0;
  for (int frame = 0; frame < 40; ++frame) {
    world.Frame(kFrame);
    renderer->RenderFrame(world);
    int edge = leftEdge();
    float transform = glider->transform().position().x;
    if (frame > 3 && transform == lastTransform) {
      SCOPED_TRACE("frame " + std::to_string(frame));
      EXPECT_GT(edge, lastEdge) << "the sprite moves on although its body stood still";
      Vec2 expected = renderer->WorldToScreen({Drawn(*glider).x - 0.5f, 0, 0});
      EXPECT_NEAR(edge, expected.x, 1.0f);
    }
    lastEdge = edge;
    lastTransform = transform;
  }
}

}  // namespace

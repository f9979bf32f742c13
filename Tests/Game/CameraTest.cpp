// The main camera: the smoothed follow and its height limit, shakes (their
// strength curve, their end, a paused game, a camera that goes mid-shake),
// and the camera template shipped as content.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/DrawInterpolation.hpp"
#include "Engine/Render/RenderModule.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/CameraFollows.hpp"
#include "Scripts/CameraShake.hpp"
#include "Tests/Game/GameWorldFixture.hpp"

namespace {

using eng::Vec3;
using game::CameraFollows;
using game::CameraShake;

// Each axis is compared on its own, so a failure shows which one is off, and the tolerance bounds
// each axis rather than the distance between the points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// FollowStep is called on the class without a world or an object, so the arithmetic is checked
// apart from any frame timing. In the first row x covers 8 * 0.125 = 1 and y covers 4 * 0.125 =
// 0.5, while z has no gap and stays at -10.
TEST(CameraFollowStep, ClosesItsShareOfTheGapThenHoldsTheHeightLimit) {
  struct Case {
    const char* what;
    Vec3 current, desired;
    float smoothSpeed, maxHeight;
    Vec3 expected;
  };
  // The limit applies to the result of the step, not to the desired height. A desired y of 80
  // gives 10, which is cut to 6, while a desired y of 8 gives 1 and passes untouched although 8 is
  // above 6. The share is held between 0 and 1: unbounded, 1.5 would overshoot x to 4.5 and -0.5
  // would back away to 0.
  const std::vector<Case> cases = {
      {"an eighth of the gap", {0, 0, -10}, {8, 4, -10}, 0.125f, 100, {1, 0.5f, -10}},
      {"in all three axes", {0, 0, 0}, {8, -8, -16}, 0.125f, 100, {1, -1, -2}},
      {"a share above 1 closes the whole gap", {0, 0, 0}, {3, 2, 0}, 1.5f, 100, {3, 2, 0}},
      {"a negative share stays put", {1, 1, 0}, {3, 2, 0}, -0.5f, 100, {1, 1, 0}},
      {"above the limit: held at it, x and z kept", {0, 0, -10}, {8, 80, -10}, 0.125f, 6, {1, 6, -10}},
      {"exactly at the limit", {0, 6, 0}, {0, 6, 0}, 0.125f, 6, {0, 6, 0}},
      {"below the limit: untouched", {0, 0, 0}, {0, 8, 0}, 0.125f, 6, {0, 1, 0}},
  };
  for (const Case& c : cases)
    ExpectNear(CameraFollows::FollowStep(c.current, c.desired, c.smoothSpeed, c.maxHeight), c.expected, 1e-5f, c.what);
}

TEST(CameraShakeCurve, StraightLinesBetweenKeysAndTheEndValuesBeyondThem) {
  CameraShake::StrengthCurve curve;
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0) << "no keys: no shake";
  curve.keys = {{0, 0.4f}, {0.5f, 0.2f}, {1, 0}};
  // Halfway between two keys the value is their mean: 0.25 lies between 0.4 and 0.2 and gives 0.3,
  // and 0.75 lies between 0.2 and 0 and gives 0.1. Times of -1 and 3 fall outside the keys and
  // take the first and last value.
  const std::vector<std::pair<float, float>> cases = {{-1, 0.4f},    {0, 0.4f}, {0.25f, 0.3f}, {0.5f, 0.2f},
                                                      {0.75f, 0.1f}, {1, 0},    {3, 0}};
  for (const auto& [t, value] : cases) EXPECT_NEAR(curve.Evaluate(t), value, 1e-6f) << "t " << t;
}

// One physics step per frame.
class CameraTest : public gametest::GameWorldFixture {
 protected:
  void SetUp() override {
    GameWorldFixture::SetUp();
    // The physics step is also 0.02 s, so a count of frames in these tests is a count of follow
    // steps.
    frameSeconds = 0.02f;
    // A fixed seed makes whatever draws from this generator repeat the same values in each run.
    eng::Rng().Seed(11);
    player = world.CreateObject("Character-Kyudo");
    player->SetTag("Player");
    player->transform().SetPosition({3, 1, 0});

    cameraObject = world.CreateObject("Main Camera");
    // The object stays inactive until its components are added and their fields set, so nothing in
    // it runs on half a configuration.
    cameraObject->SetActive(false);
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<eng::Camera>();
    follow = cameraObject->AddComponent<CameraFollows>();
    // With the player at (3, 1, 0) the camera heads for (3, 3, -10). That is below the height
    // limit of 8, and z already matches the starting position, so only x and y have a gap to
    // close.
    follow->offset = {0, 2, -10};
    follow->maxHeight = 8;
    shake = cameraObject->AddComponent<CameraShake>();
    shake->duration = 0.5f;
    // A flat curve keeps the strength at 1 for the whole shake, so no frame near the end fades to
    // a move too small to notice.
    shake->animationCurve.keys = {{0, 1}, {1, 1}};
    cameraObject->SetActive(true);
  }
  Vec3 CameraAt() const { return cameraObject->transform().position(); }

  // The world creates and destroys these objects; the fixture only points at them, so a pointer is
  // of no use once its object has been destroyed.
  eng::Object* player = nullptr;
  eng::Object* cameraObject = nullptr;
  CameraFollows* follow = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraTest, FollowClosesAnEighthOfTheGapEachPhysicsStepAndSettlesOnThePlayerPlusOffset) {
  RunFrames(1);
  EXPECT_EQ(follow->target.Get(), player) << "the player is found when the camera starts";
  EXPECT_EQ(follow->character.Get(), player);
  const Vec3 settled{3, 3, -10};
  ExpectNear(follow->desiredPosition, settled, 1e-6f);

  // The gap is (3, 3, 0). Each step leaves seven eighths of it, so after one step x is 3 - 2.625 =
  // 0.375.
  Vec3 gap = settled - Vec3{0, 0, -10};
  ExpectNear(CameraAt(), settled - gap * 0.875f, 1e-5f, "after one step");
  RunFrames(4);
  // One frame ran before these four, which makes five steps: 0.875^5 is about 0.513, so x is near
  // 1.46.
  ExpectNear(CameraAt(), settled - gap * std::pow(0.875f, 5.0f), 1e-4f, "after five steps");
  RunFrames(200);
  ExpectNear(CameraAt(), settled, 1e-4f, "settled");
}

TEST_F(CameraTest, APlayerAboveTheLimitLeavesTheCameraAtTheLimit) {
  // By the arithmetic of FollowStep, y goes 0, 4, 7.5, and the third step would reach about 10.6
  // and is held at 8. From then on each step aims for 8 + 24 / 8 = 11 and is cut back to 8, while
  // x goes on closing its own gap.
  player->transform().SetPosition({-4, 30, 0});  // 30 + 2 is far above 8
  RunFrames(300);
  ExpectNear(CameraAt(), {-4, 8, -10}, 1e-3f);
}

TEST_F(CameraTest, WithoutAPlayerTheCameraStaysWhereItIs) {
  // The tag is taken away before the first frame, early enough for the camera's lookup of the
  // player to find nothing.
  player->SetTag("Untagged");
  RunFrames(10);
  EXPECT_FALSE(follow->target);
  ExpectNear(CameraAt(), {0, 0, -10}, 1e-6f);
}

TEST_F(CameraTest, AtSixtyFramesASecondTheViewScrollsEvenlyAndThePlayerStaysPutOnScreen) {
  // The follow runs on the physics step (50 a second): drawn as the
  // transforms stand, every sixth frame would show the same view twice.
  eng::InstallPhysics(world);
  eng::InstallRender(world);
  auto* smooth = world.GetSystem<eng::DrawInterpolation>();
  auto* camera = cameraObject->GetComponent<eng::Camera>();
  auto* body = player->AddComponent<eng::Rigidbody2D>();
  body->SetBodyType(eng::RigidbodyType2D::Kinematic);
  const float speed = 6;
  body->SetVelocity({speed, 0});
  // The player's drawn x relative to the drawn camera's x. Both sides are drawn positions; taking
  // either one from its transform would bring the uneven physics steps back into the difference.
  auto drawnOnScreen = [&] {
    eng::Vec2 p = smooth->ShiftFor(*player).Apply(player->transform().position().xy());
    return p.x - smooth->DrawnCameraPosition(*camera).x;
  };
  // 240 frames are 4 s, or 200 physics steps. The player covers 6 * 0.02 = 0.12 a step, so the lag
  // holds steady once an eighth of the gap equals that, at a gap of 0.96.
  for (int i = 0; i < 240; ++i) {  // the follow settles on a steady lag behind the player
    world.Frame(1.0f / 60);
    drawnOnScreen();
  }
  float lastCamera = smooth->DrawnCameraPosition(*camera).x, lastOnScreen = drawnOnScreen();
  int standingCameraFrames = 0;
  float lastTransform = CameraAt().x;
  for (int i = 0; i < 60; ++i) {
    world.Frame(1.0f / 60);
    SCOPED_TRACE("frame " + std::to_string(i));
    float drawnCamera = smooth->DrawnCameraPosition(*camera).x;
    EXPECT_NEAR(drawnCamera - lastCamera, speed / 60, 1e-3f) << "the view scrolls by the same amount every frame";
    EXPECT_NEAR(drawnOnScreen(), lastOnScreen, 1e-3f) << "the player stands still on the screen";
    // 60 frames span one second and hold 50 physics steps, so 10 frames pass without one. In those
    // the transform is not written, which is why an exact float comparison works.
    if (CameraAt().x == lastTransform) ++standingCameraFrames;
    lastCamera = drawnCamera;
    lastTransform = CameraAt().x;
  }
  EXPECT_EQ(standingCameraFrames, 10) << "the camera's own transform still moves only on physics steps";
}

// Shakes without the follow pulling the camera back, so their own moves show.
class CameraShakeTest : public CameraTest {
 protected:
  void SetUp() override {
    CameraTest::SetUp();
    player->SetTag("Untagged");
    follow->SetEnabled(false);
    // The caller sits on an object of its own, so the routine's host outlives the camera when a
    // test destroys it.
    caller = world.CreateObject("Enemy")->AddComponent<CameraFollows>();  // any component can run the shake
  }
  CameraFollows* caller = nullptr;
};

TEST_F(CameraShakeTest, AShakeMovesTheCameraEveryFrameWithinItsStrengthAndEndsOnItsLastBase) {
  shake->animationCurve.keys = {{0, 0.3f}, {1, 0.3f}};
  std::vector<Vec3> at = {CameraAt()};
  // The routine runs up to its first wait inside this call, so at[0] is the resting place and
  // at[1] already holds an offset.
  caller->StartRoutine(shake->Shaking());  // the first offset comes at once
  at.push_back(CameraAt());
  for (int i = 0; i < 40; ++i) {
    world.Frame(0.02f);
    at.push_back(CameraAt());
  }
  size_t last = 0;  // the last frame that moved the camera
  for (size_t i = 1; i < at.size(); ++i) {
    if (at[i] == at[i - 1]) continue;
    last = i;
    // The strength is a constant 0.3, so it bounds each offset. The closing move undoes the last
    // offset and keeps to the same bound.
    EXPECT_LT(Vec3::Distance(at[i], at[i - 1]), 0.3f + 1e-5f) << "each offset builds on where the camera stood";
  }
  // 0.5 s of 0.02 s frames, give or take the float sum, then one move back.
  EXPECT_GE(last, 26u);
  EXPECT_LE(last, 28u);
  // at[last - 1] is the final offset and at[last - 2] is where the camera stood before it. The
  // shake returns there and not to at[0], so the camera may end away from where it began.
  ExpectNear(at[last], at[last - 2], 1e-6f, "back on the base of the last shaking frame");
}

TEST_F(CameraShakeTest, TheStartToggleRunsOneShakeAndClearsItself) {
  shake->start = true;
  Vec3 rest = CameraAt();
  world.Frame(0.02f);
  EXPECT_FALSE(shake->start);
  EXPECT_NE(CameraAt(), rest);
  // 30 frames are 0.6 s, past the 0.5 s shake. Had the toggle stayed set, another shake would be
  // moving the camera in the frame checked next.
  RunFrames(30);
  Vec3 end = CameraAt();
  world.Frame(0.02f);
  EXPECT_EQ(CameraAt(), end) << "exactly one shake ran";
}

TEST_F(CameraShakeTest, WhilePausedAShakeKeepsMovingTheCameraAndNeverRunsOut) {
  // At time scale 0 the frames go on but game time does not, so the shake's elapsed time stands
  // still while its offsets continue.
  world.SetTimeScale(0);
  caller->StartRoutine(shake->Shaking());
  for (int i = 0; i < 100; ++i) {  // four times the shake's length in frames
    Vec3 before = CameraAt();
    world.Frame(0.02f);
    ASSERT_NE(CameraAt(), before) << "frame " << i;
  }
  world.SetTimeScale(1);
  // None of the 0.5 s was used up during the pause, so these 0.6 s have to cover the full length.
  RunFrames(30);
  Vec3 end = CameraAt();
  world.Frame(0.02f);
  EXPECT_EQ(CameraAt(), end) << "resumed, it runs its time out";
}

TEST_F(CameraShakeTest, StopShakingLeavesTheCameraWhereItIsAndRunningShakesGoOn) {
  caller->StartRoutine(shake->Shaking());
  world.Frame(0.02f);
  Vec3 at = CameraAt();
  // The routine belongs to the caller, so this call on the shake component does not end it.
  shake->StopShaking();
  EXPECT_EQ(CameraAt(), at);
  world.Frame(0.02f);
  EXPECT_NE(CameraAt(), at);
}

TEST_F(CameraShakeTest, ACameraDestroyedMidShakeEndsTheCallersShake) {
  caller->StartRoutine(shake->Shaking());
  world.Frame(0.02f);
  world.Destroy(cameraObject);
  // About 0.4 s of the shake is left when the camera goes, so the caller's routine is resumed with
  // its camera missing and has to end by itself.
  RunFrames(5);
  EXPECT_FALSE(world.FindWithTag("MainCamera"));
}

using CameraContent = gametest::GameWorldFixture;

TEST_F(CameraContent, TheMainCameraTemplateFramesAPhoneViewAndFollowsTheCharacter) {
  std::string error;
  auto tmpl = eng::Assets().Load<eng::Template>("Templates/Core/MainCamera.template.json", error);
  ASSERT_TRUE(tmpl) << error;
  eng::Object* camera = world.Instantiate(*tmpl);
  ASSERT_TRUE(camera);
  EXPECT_TRUE(eng::LoggedErrors().empty());
  EXPECT_EQ(camera->tag(), "MainCamera");
  auto* view = camera->GetComponent<eng::Camera>();
  ASSERT_TRUE(view);
  EXPECT_GE(view->orthographicSize, 6);
  EXPECT_LE(view->orthographicSize, 7);
  auto* follow = camera->GetComponent<CameraFollows>();
  ASSERT_TRUE(follow);
  EXPECT_FLOAT_EQ(follow->smoothSpeed, 0.125f);
  EXPECT_LT(follow->offset.z, 0) << "in front of the scene";
  EXPECT_GT(follow->maxHeight, 0);
  auto* shake = camera->GetComponent<CameraShake>();
  ASSERT_TRUE(shake);
  // The reference must lead to the component on this new instance.
  EXPECT_EQ(shake->cameraFollows.Get(), follow);
  EXPECT_GT(shake->duration, 0);
  // A curve without keys evaluates to 0, so this also catches a template whose keys did not load.
  EXPECT_GT(shake->animationCurve.Evaluate(0), 0);
}

}  // namespace

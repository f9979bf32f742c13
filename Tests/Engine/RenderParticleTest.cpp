// Particle systems and trails over time: rate, bursts, lifetime, looping,
// caps, gravity, pause, determinism, and what gets drawn.
#include <gtest/gtest.h>

#include "Engine/Core/World.hpp"
#include "Engine/Render/Camera.hpp"
#include "Engine/Render/ParticleSystem.hpp"
#include "Engine/Render/TrailRenderer.hpp"
#include "RenderTestSupport.hpp"

using namespace render_test;

namespace {

// Steps a world by hand and checks the particles and trail points it then holds, and at the end
// the pixels they give. The fixture makes its world current and installs the render module;
// AddSystem builds a quiet system that the test configures before it is switched on, and Run
// advances time in equal frames. Counts follow from rate, bursts and time, such as 10 a second for
// 0.5 s giving 5. The determinism test builds worlds of its own instead.
class RenderParticles : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::RegisterRenderComponents();
    eng::SetCurrentWorld(&world);
    eng::InstallRender(world);
  }
  void TearDown() override {
    // The objects go while their world is still current, and the pointer to it is dropped before
    // the fixture destroys the world.
    world.Clear();
    eng::SetCurrentWorld(nullptr);
  }
  // Configured before it is enabled, as content would be.
  eng::ParticleSystem* AddSystem(std::function<void(eng::ParticleSystem&)> configure, eng::Vec3 at = {}) {
    eng::Object* o = world.CreateObject("Particles");
    // Stays inactive until configure has run, so switching it on below finds playOnAwake, bursts
    // and the rest already set.
    o->SetActive(false);
    o->transform().SetPosition(at);
    auto* p = o->AddComponent<eng::ParticleSystem>();
    // Quiet defaults: particles stand still, outlive every run here and come only from bursts or
    // Emit. They are set before configure, so a test can override each of them.
    p->startSpeed = 0;
    p->startLifetime = 100;
    p->rateOverTime = 0;
    configure(*p);
    o->SetActive(true);
    return p;
  }
  void Run(float seconds, float step = 0.1f) {
    // Rounded, because a float quotient just under a whole number would otherwise lose a frame.
    // Run(0.5f) gives 5 frames, Run(1, 0.02f) gives 50.
    for (int i = 0, n = int(std::lround(seconds / step)); i < n; ++i) world.Frame(step);
  }

  eng::World world;
};

TEST_F(RenderParticles, RateOverTimeFillsUpToWhatTheLifetimeKeeps) {
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.rateOverTime = 10;
    s.startLifetime = 1;
  });
  Run(0.5f);
  EXPECT_EQ(p->particleCount(), 5);
  Run(1.5f);
  // After 2 s, 20 have been emitted and those older than 1 s are gone, leaving 10. The tolerance
  // allows for one right at the edge of its lifetime.
  EXPECT_NEAR(p->particleCount(), 10, 1);
}

TEST_F(RenderParticles, BurstsFireAtTheirTimeInEachCycle) {
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.duration = 1;
    // The later burst is listed first, so the list need not be in order of time.
    s.bursts = {{0.5f, 7, 1, 0.01f}, {0.0f, 2, 2, 0.2f}};  // 7 at 0.5; 2 at 0 and 2 at 0.2
  });
  Run(0.1f);
  EXPECT_EQ(p->particleCount(), 2);
  Run(0.2f);
  EXPECT_EQ(p->particleCount(), 4);
  Run(0.3f);
  EXPECT_EQ(p->particleCount(), 11);
  Run(0.6f);  // into the second cycle
  // At 1.2 s the second cycle has fired its bursts at 0 and 0.2, so 11 + 2 + 2 = 15.
  EXPECT_EQ(p->particleCount(), 15);
}

TEST_F(RenderParticles, ParticlesDieAtTheEndOfTheirLifetime) {
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.startLifetime = 0.5f;
    s.playOnAwake = false;
  });
  p->Emit(5);
  Run(0.4f);
  EXPECT_EQ(p->particleCount(), 5);
  Run(0.2f);
  EXPECT_EQ(p->particleCount(), 0);
  // A system counts as alive while it has particles, even when stopped, as the next test shows;
  // here neither is left.
  EXPECT_FALSE(p->IsAlive());
}

TEST_F(RenderParticles, ANonLoopingSystemStopsAfterItsDuration) {
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.looping = false;
    s.duration = 1;
    s.rateOverTime = 10;
  });
  Run(1.5f);
  EXPECT_FALSE(p->isPlaying());
  // It ran for 1.5 s but emitted only during its 1 s duration: 10 particles. Play then starts a
  // new duration, and 0.5 s more adds 5.
  EXPECT_EQ(p->particleCount(), 10);
  EXPECT_TRUE(p->IsAlive());
  p->Play();
  Run(0.5f);
  EXPECT_EQ(p->particleCount(), 15);
}

TEST_F(RenderParticles, StopPlayAndPlayOnAwake) {
  auto* idle = AddSystem([](eng::ParticleSystem& s) {
    s.playOnAwake = false;
    s.rateOverTime = 10;
  });
  Run(0.5f);
  EXPECT_EQ(idle->particleCount(), 0);
  idle->object().CallOperation("Play");
  Run(0.5f);
  EXPECT_EQ(idle->particleCount(), 5);
  idle->Stop();
  Run(0.5f);
  EXPECT_EQ(idle->particleCount(), 5) << "stopping keeps the live ones";
  idle->object().SetActive(false);
  // Unlike Stop, switching the object off drops the live particles.
  EXPECT_EQ(idle->particleCount(), 0);
}

// The module advances the systems it has listed as they were switched on:
// each once a frame, however often it was switched, and those already in the
// world when it was installed too.
TEST_F(RenderParticles, EverySystemAdvancesOnceAFrameWhateverItsHistory) {
  auto tenASecond = [](eng::ParticleSystem& s) { s.rateOverTime = 10; };
  auto* toggled = AddSystem(tenASecond);
  // Switches it both by component and by object. Were it listed twice, it would hold 10 particles
  // after 0.5 s instead of 5.
  for (int i = 0; i < 3; ++i) {
    toggled->SetEnabled(false);
    toggled->SetEnabled(true);
    toggled->object().SetActive(false);
    toggled->object().SetActive(true);
  }
  auto* gone = AddSystem(tenASecond);
  world.Destroy(&gone->object());
  world.Frame(0);  // the destroy takes effect; a new system may take its place in memory
  auto* after = AddSystem(tenASecond);
  Run(0.5f);
  EXPECT_EQ(toggled->particleCount(), 5);
  EXPECT_EQ(after->particleCount(), 5);

  eng::World early;
  eng::SetCurrentWorld(&early);
  eng::Object* o = early.CreateObject("Particles");
  // Added before InstallRender, unlike in the fixture. The rate is left at its default, which has
  // to be 10 a second for the 5 below.
  auto* before = o->AddComponent<eng::ParticleSystem>();
  before->startSpeed = 0;
  before->startLifetime = 100;
  eng::InstallRender(early);
  for (int i = 0; i < 5; ++i) early.Frame(0.1f);
  EXPECT_EQ(before->particleCount(), 5) << "made before the module was installed";
  early.Clear();
  // TearDown expects the fixture's world, and early is about to go out of scope.
  eng::SetCurrentWorld(&world);
}

TEST_F(RenderParticles, EmissionOffAndTheCapHoldBackNewParticles) {
  auto* off = AddSystem([](eng::ParticleSystem& s) {
    s.rateOverTime = 100;
    s.emission = false;
    s.bursts = {{0, 5, 1, 0.01f}};
  });
  auto* capped = AddSystem([](eng::ParticleSystem& s) {
    // A thousand are due in the second, and with a lifetime of 100 none dies to make room, so the
    // count stays at the cap.
    s.rateOverTime = 1000;
    s.maxParticles = 20;
  });
  Run(1);
  EXPECT_EQ(off->particleCount(), 0);
  EXPECT_EQ(capped->particleCount(), 20);
}

TEST_F(RenderParticles, TimeScaleZeroFreezesThem) {
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.rateOverTime = 10;
    s.startSpeed = 2;
    s.startLifetime = 1;
    s.gravityModifier = 1;
  });
  Run(0.5f);
  int count = p->particleCount();
  eng::Vec3 first = p->particles().front().position;
  world.SetTimeScale(0);
  // Unfrozen, these 3 s would outlast the 1 s lifetime and replace every particle counted above.
  Run(3);
  EXPECT_EQ(p->particleCount(), count);
  EXPECT_EQ(p->particles().front().position, first);
  world.SetTimeScale(1);
  Run(0.1f);
  EXPECT_NE(p->particles().front().position, first);
}

TEST_F(RenderParticles, GravityAndSpaces) {
  auto* world_ = AddSystem(
      [](eng::ParticleSystem& s) {
        s.gravityModifier = 1;
        s.simulationSpace = eng::ParticleSpace::World;
        s.playOnAwake = false;
        s.shape = eng::ParticleShape::Circle;
        // With radius 0 and no start speed both particles begin exactly at their object, so x is 5
        // without any random spread.
        s.radius = 0;
      },
      {5, 0, 0});
  auto* local = AddSystem(
      [](eng::ParticleSystem& s) {
        s.playOnAwake = false;
        s.shape = eng::ParticleShape::Circle;
        s.radius = 0;
      },
      {5, 0, 0});
  world_->Emit(1);
  local->Emit(1);
  Run(1, 0.02f);
  EXPECT_NEAR(world_->particles()[0].velocity.y, -9.81f, 1e-3);
  // Moving the objects carries local particles along, not world ones.
  world_->transform().SetPosition({0, 0, 0});
  local->transform().SetPosition({0, 0, 0});
  // The world particle keeps its own x of 5. The local one is at 0 from its object and follows it
  // to 0.
  EXPECT_NEAR(world_->WorldPositionOf(world_->particles()[0]).x, 5, 1e-3);
  EXPECT_NEAR(local->WorldPositionOf(local->particles()[0]).x, 0, 1e-3);
}

TEST(RenderParticleDeterminism, TheSameSceneGivesTheSameParticles) {
  eng::RegisterRenderComponents();
  auto run = [] {
    eng::World w;
    eng::InstallRender(w);
    eng::Object* o = w.CreateObject("Sparks");
    auto* p = o->AddComponent<eng::ParticleSystem>();
    p->rateOverTime = 30;
    p->startSpeed = {1, 4};
    p->startSize = {0.1f, 0.5f};
    p->coneAngle = 40;
    for (int i = 0; i < 10; ++i) w.Frame(0.1f);
    // Copied out, because Clear destroys the system that owns the particles.
    std::vector<eng::Vec3> positions;
    for (const auto& q : p->particles()) positions.push_back(q.position);
    w.Clear();
    return positions;
  };
  auto first = run();
  // About 30 are expected; the bound keeps two empty lists from passing as equal.
  EXPECT_GT(first.size(), 20u);
  EXPECT_EQ(run(), first);
}

TEST_F(RenderParticles, ColourAndSizeFollowTheirLifetime) {
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.playOnAwake = false;
    s.startLifetime = 1;
    s.startColor = {1, 0.5f, 1, 1};
    s.colorOverLifetimeEnd = {1, 1, 0, 0};
    s.startSize = 2;
    s.sizeOverLifetimeEnd = 0;
  });
  p->Emit(1);
  // Half the lifetime gives half the way to the end values: blue and alpha 1 × 0.5, size 2 × 0.5 =
  // 1, while green keeps its start value of 0.5.
  Run(0.5f);
  const eng::Particle& q = p->particles()[0];
  EXPECT_NEAR(p->ColorOf(q).g, 0.5f, 1e-3);
  EXPECT_NEAR(p->ColorOf(q).b, 0.5f, 1e-3);
  EXPECT_NEAR(p->ColorOf(q).a, 0.5f, 1e-3);
  EXPECT_NEAR(p->SizeOf(q), 1, 1e-3);
}

TEST_F(RenderParticles, ParticlesAndTrailsAreDrawn) {
  eng::Object* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<eng::Camera>()->backgroundColor = {0, 0, 0, 1};  // 18 px per unit on 320×180
  auto* p = AddSystem([](eng::ParticleSystem& s) {
    s.playOnAwake = false;
    s.startSize = 1;
    s.startColor = {0, 1, 0, 1};
  });
  p->Emit(3);
  eng::Object* mover = world.CreateObject("Mover");
  mover->transform().SetPosition({-6, 3, 0});
  auto* trail = mover->AddComponent<eng::TrailRenderer>();
  trail->time = 10;
  trail->startWidth = trail->endWidth = 0.5f;
  trail->startColor = trail->endColor = {1, 0, 0, 1};
  for (int i = 0; i <= 10; ++i) {
    mover->transform().SetPosition({-6.0f + 0.6f * float(i), 3, 0});
    world.Frame(0.1f);
  }
  // One point per frame: the loop runs 11 times, from x = -6 to 0.
  EXPECT_EQ(trail->points().size(), 11u);
  auto renderer = Offscreen();
  renderer->RenderFrame(world);
  EXPECT_EQ(PixelOf(*renderer, {160, 90}), kGreen);
  // World (-3, 3) lies on the trail. The next check is one unit lower, beyond the trail's half
  // width of 0.25.
  EXPECT_EQ(PixelOf(*renderer, {160 - 3 * 18, 90 - 3 * 18}), kRed);
  EXPECT_EQ(PixelOf(*renderer, {160 - 3 * 18, 90 - 2 * 18}), kBlack);
  // Three particles, and the whole trail as one draw.
  EXPECT_EQ(renderer->lastFrameStats().drawn, 4);

  // Points older than the trail's time go.
  trail->time = 0.25f;
  world.Frame(0.1f);
  // Points are 0.1 s apart, so at most those aged 0, 0.1 and 0.2 s fit within 0.25.
  EXPECT_LE(trail->points().size(), 3u);
  trail->emitting = false;
  // One frame longer than the trail's time ages out every point, and with emitting off no new one
  // is added.
  world.Frame(0.5f);
  EXPECT_TRUE(trail->points().empty());
}

}  // namespace

// The cost of the physics step through the engine against the physics
// engine alone, on a tile stage (a ground strip and some platforms, merged
// into rectangles) with enemy-sized walking bodies (0.8 x 1.4 m boxes or
// capsules, rotation frozen, enemies not colliding with each other).
//
// Both worlds get the same shapes, filters, velocities and iterations; the
// bare one also reads every body's pose back each step, as anything drawing
// the bodies would. BM_PhysicsOverhead steps the two in turn and reports the
// engine's time over the bare time as "ratio".
//
//   build/<dir>/Bench/shardfall_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsModule.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Physics/TilemapCollider2D.hpp"

namespace {

using namespace eng;

constexpr float kStep = 0.02f;
constexpr int kColumns = 400;  // the stage is 400 m wide, from x = -200
constexpr int kRows = 12;
constexpr float kWalkSpeed = 2;
constexpr int kEnemyLayer = 8;
constexpr Vec2 kEnemySize{0.8f, 1.4f};

enum class EnemyShape { Box = 0, Capsule = 1 };

// Ground two cells deep, and a platform of six cells every 20 m at two heights.
std::vector<TileRect> StageRectangles() {
  std::vector<uint8_t> cells(kColumns * kRows, 0);
  auto set = [&](int c, int r) { cells[static_cast<size_t>(r * kColumns + c)] = 1; };
  for (int c = 0; c < kColumns; ++c) {
    set(c, 0);
    set(c, 1);
  }
  for (int start = 10; start + 6 < kColumns; start += 20)
    for (int c = start; c < start + 6; ++c) set(c, (start / 20) % 2 ? 5 : 8);
  return TilemapCollider2D::MergeCells(cells, kColumns, kRows);
}

Vec2 EnemyStart(int i, int count) {
  float spacing = 380.0f / static_cast<float>(count);
  return {-190.0f + spacing * static_cast<float>(i), 2 + kEnemySize.y * 0.5f + 0.05f};
}

// Walks one way for two seconds, then the other; each enemy starts at its own point of the cycle.
float WalkDirection(int i, int stepIndex) { return ((stepIndex + i * 7) / 100) % 2 ? -1.0f : 1.0f; }

// ---------------------------------------------------------------- through the engine

class Walker : public Component {
  ENG_COMPONENT(Walker)

 public:
  int index = 0;
  int steps = 0;
  Rigidbody2D* body = nullptr;

  void Awake() override { body = GetComponent<Rigidbody2D>(); }
  void FixedUpdate() override {
    body->SetVelocity({WalkDirection(index, steps++) * kWalkSpeed, body->velocity().y});
  }
};

struct EngineStage {
  World world;

  EngineStage(int enemies, EnemyShape shape) {
    RegisterPhysicsComponents();
    Physics2D::ResetSettings();
    Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    SetCurrentWorld(&world);
    InstallPhysics(world);

    Object* map = world.CreateObject("Map");
    map->transform().SetPosition({-200, 0, 0});
    map->SetTag("Ground");
    std::vector<ColliderRect> rects;
    for (const TileRect& t : StageRectangles())
      rects.push_back(ColliderRect{{t.column + t.columns * 0.5f, t.row + t.rows * 0.5f},
                                   {static_cast<float>(t.columns), static_cast<float>(t.rows)}});
    map->AddComponent<TilemapCollider2D>()->SetRectangles(std::move(rects));

    for (int i = 0; i < enemies; ++i) {
      Object* o = world.CreateObject("Enemy");
      o->SetLayer(kEnemyLayer);
      o->SetTag("Enemies");
      o->transform().SetPosition(EnemyStart(i, enemies));
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetFreezeRotation(true);
      if (shape == EnemyShape::Box) {
        o->AddComponent<BoxCollider2D>()->SetSize(kEnemySize);
      } else {
        o->AddComponent<CapsuleCollider2D>()->SetSize(kEnemySize);
      }
      o->AddComponent<Walker>()->index = i;
    }
    for (int i = 0; i < 50; ++i) Step();  // land and start walking
  }
  ~EngineStage() {
    world.Clear();
    SetCurrentWorld(nullptr);
    Physics2D::ResetSettings();
  }
  void Step() { world.Frame(kStep); }  // one frame of 0.02 s is exactly one physics step
};

// ---------------------------------------------------------------- the physics engine alone

struct BareStage {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;
  std::vector<b2Vec2> poses;
  int steps = 0;

  BareStage(int enemies, EnemyShape shape) {
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (const TileRect& t : StageRectangles()) {
      b2PolygonShape box;
      box.SetAsBox(t.columns * 0.5f, t.rows * 0.5f, b2Vec2(-200 + t.column + t.columns * 0.5f, t.row + t.rows * 0.5f), 0);
      b2FixtureDef def;
      def.shape = &box;
      def.friction = 0.4f;
      ground->CreateFixture(&def);
    }
    b2Filter enemyFilter;
    enemyFilter.categoryBits = 0x2;
    enemyFilter.maskBits = 0x1;  // the ground only
    for (int i = 0; i < enemies; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      Vec2 p = EnemyStart(i, enemies);
      def.position.Set(p.x, p.y);
      def.fixedRotation = true;
      def.angularDamping = 0.05f;
      b2Body* body = world.CreateBody(&def);
      b2FixtureDef fd;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter = enemyFilter;
      if (shape == EnemyShape::Box) {
        b2PolygonShape box;
        box.SetAsBox(kEnemySize.x * 0.5f, kEnemySize.y * 0.5f);
        fd.shape = &box;
        body->CreateFixture(&fd);
      } else {
        float r = kEnemySize.x * 0.5f, straight = kEnemySize.y - kEnemySize.x;
        b2PolygonShape box;
        box.SetAsBox(r, straight * 0.5f);
        fd.shape = &box;
        body->CreateFixture(&fd);
        for (float side : {1.0f, -1.0f}) {
          b2CircleShape circle;
          circle.m_radius = r;
          circle.m_p.Set(0, side * straight * 0.5f);
          fd.shape = &circle;
          body->CreateFixture(&fd);
        }
      }
      b2MassData mass;
      body->GetMassData(&mass);
      mass.mass = 1;
      body->SetMassData(&mass);
      bodies.push_back(body);
    }
    poses.resize(bodies.size());
    for (int i = 0; i < 50; ++i) Step();
  }
  void Step() {
    for (size_t i = 0; i < bodies.size(); ++i) {
      b2Body* b = bodies[i];
      b->SetLinearVelocity(b2Vec2(WalkDirection(static_cast<int>(i), steps) * kWalkSpeed, b->GetLinearVelocity().y));
    }
    ++steps;
    world.Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->GetPosition();
    benchmark::DoNotOptimize(poses.data());
  }
};

void SetCounters(benchmark::State& state, int enemies) {
  state.counters["bodies"] = enemies;
  state.counters["per_body"] =
      benchmark::Counter(static_cast<double>(enemies), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

void BM_PhysicsEngineStage(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0));
  EngineStage stage(enemies, static_cast<EnemyShape>(state.range(1)));
  for (auto _ : state) stage.Step();
  SetCounters(state, enemies);
}

void BM_PhysicsBareStage(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0));
  BareStage stage(enemies, static_cast<EnemyShape>(state.range(1)));
  for (auto _ : state) stage.Step();
  SetCounters(state, enemies);
}

// Both in turn, so drifting clock speeds hit both alike.
void BM_PhysicsOverhead(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0));
  auto shape = static_cast<EnemyShape>(state.range(1));
  EngineStage engine(enemies, shape);
  BareStage bare(enemies, shape);
  using Clock = std::chrono::steady_clock;
  Clock::duration engineTime{}, bareTime{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.Step();
    auto t1 = Clock::now();
    bare.Step();
    auto t2 = Clock::now();
    engineTime += t1 - t0;
    bareTime += t2 - t1;
  }
  double iterations = static_cast<double>(state.iterations());
  state.counters["engine_us"] = std::chrono::duration<double, std::micro>(engineTime).count() / iterations;
  state.counters["bare_us"] = std::chrono::duration<double, std::micro>(bareTime).count() / iterations;
  state.counters["ratio"] = std::chrono::duration<double>(engineTime).count() /
                            std::chrono::duration<double>(bareTime).count();
  state.counters["bodies"] = enemies;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int n : {200, 1000}) b->Args({n, shape});
  b->ArgNames({"bodies", "capsule"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PhysicsEngineStage)->Apply(Sizes);
BENCHMARK(BM_PhysicsBareStage)->Apply(Sizes);
BENCHMARK(BM_PhysicsOverhead)->Apply(Sizes)->MinTime(2.0);

}  // namespace

// Hordes of real enemies on the real first stage: the simulation time of a
// frame with N Jungle enemies of mixed kinds (melee, ranged, charger, healer)
// walking, patrolling and chasing the player, spread along the stage or
// crowded together in front of the player.
//
// The game runs as the headless executable runs it: the real registry, the
// run-start scene, then "Stage1-1" with the chosen character, every module
// installed. Each frame is 0.02 s, exactly one physics step, so every frame
// carries one step. The player is kept immune, so the fight goes on.
//
// Beside it, in the same run, the physics engine alone steps a copy of the
// same bodies and fixtures (the stage's colliders, every enemy's body with
// each of its colliders, bodies of their own where the game has them, the
// same layer matrix as a contact filter), moved as the game moves them: each
// step it takes the game bodies' velocities, and a body that the game's code
// moved by its transform is moved there (as the engine then does). Frame
// times (CPU time of the game's thread, so that a shared machine's waits are
// left out) are reported as p50 and p99 in milliseconds and as ratios to the
// bare step's p50 and p99 ("box2d": every collider a fixture, query zones
// too, as a game on the physics engine alone would hold them; "box2d_core":
// only what the engine hands the physics engine, its query zones left out);
// "pairs" is the engine's count of touching pairs, "contacts" the bare
// world's contact count, "spawn_ms" the copies' creation and start steps.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=EnemyHorde
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Collider2D.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/PhysicsWorld.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Util/Random.hpp"

namespace {

using namespace eng;
using bench::Millis;
using bench::Quantile;
using bench::StageGame;
using Clock = bench::ThreadClock;
constexpr float kFrame = bench::kFrameSeconds;

constexpr int kWarmUpFrames = 50;  // a second: they land and start walking
constexpr int kMaxMeasuredFrames = 250;
constexpr int kMinMeasuredFrames = 10;
constexpr double kBudgetSeconds = 20;  // per case, so that a slow "before" still finishes
constexpr float kStageStart = 8, kStageEnd = 200;
constexpr float kCrowdNear = 2, kCrowdFar = 8;  // metres ahead of the player

const char* const kKinds[] = {"Melee",  "Ranged", "Melee",   "Charger", "Melee",
                              "Ranged", "Melee",  "Charger", "Healer",  "Melee"};

StageGame& HordeGame() {
  static StageGame game({.character = "Character-Kyudo", .seed = 7});
  return game;
}

// ---------------------------------------------------------------- the physics engine alone

class LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return !Physics2D::GetIgnoreLayerCollision(static_cast<int>(a->GetUserData().pointer),
                                               static_cast<int>(b->GetUserData().pointer));
  }
};

// A copy of the game's physics world, made once a case has settled: with
// its query zones as sensor fixtures, or without them.
class BareCopy {
 public:
  BareCopy(World& world, bool withZones) {
    bare_.SetContactFilter(&filter_);
    std::vector<Collider2D*> colliders;
    for (const auto& o : world.objects()) {
      if (!o->activeInHierarchy()) continue;
      for (Collider2D* c : o->GetComponents<Collider2D>())
        if (c->enabled() && (withZones || !(c->queryZone() && c->isTrigger()))) colliders.push_back(c);
    }
    for (Collider2D* c : colliders) {
      Rigidbody2D* rb = c->attachedRigidbody();
      b2Body* body = rb ? BodyFor(*rb) : StaticBodyAt(c->object());
      AddFixtures(*c, body);
    }
    for (Mirrored& m : bodies_) {
      if (m.bare->GetType() != b2_dynamicBody) continue;
      b2MassData mass;
      m.bare->GetMassData(&mass);
      mass.mass = m.game->mass();
      m.bare->SetMassData(&mass);
    }
  }
  ~BareCopy() { bare_.SetContactFilter(nullptr); }

  // One step moved as the game moved its bodies since its last step; returns its time.
  Clock::duration Step() {
    moves_.clear();
    for (Mirrored& m : bodies_) {
      Rigidbody2D* rb = m.game.Get();
      if (!rb) {
        if (m.bare) bare_.DestroyBody(m.bare);
        m.bare = nullptr;
        continue;
      }
      const Vec3 placed = rb->transform().position();
      const Vec2 stepped = rb->position();
      const bool moved = std::abs(placed.x - stepped.x) > 1e-6f || std::abs(placed.y - stepped.y) > 1e-6f;
      moves_.push_back({m.bare, rb->velocity(), moved, {placed.x, placed.y}});
    }
    const auto t0 = Clock::now();
    for (const Move& mv : moves_) {
      if (mv.moved) mv.body->SetTransform(b2Vec2(mv.to.x, mv.to.y), 0);
      mv.body->SetLinearVelocity(b2Vec2(mv.velocity.x, mv.velocity.y));
    }
    bare_.Step(kFrame, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    for (Mirrored& m : bodies_)
      if (m.bare) m.pose = m.bare->GetPosition();
    benchmark::DoNotOptimize(bodies_.data());
    return Clock::now() - t0;
  }

  int contacts() const { return bare_.GetContactCount(); }
  int bodies() const { return bare_.GetBodyCount(); }

 private:
  struct Mirrored {
    Handle<Rigidbody2D> game;
    b2Body* bare = nullptr;
    b2Vec2 pose;
  };
  struct Move {
    b2Body* body;
    Vec2 velocity;
    bool moved;
    Vec2 to;
  };

  b2Body* BodyFor(Rigidbody2D& rb) {
    for (Mirrored& m : bodies_)
      if (m.game.Get() == &rb) return m.bare;
    b2BodyDef def;
    def.type = rb.isDynamic() ? b2_dynamicBody : rb.isKinematic() ? b2_kinematicBody : b2_staticBody;
    const Vec2 p = rb.position();
    def.position.Set(p.x, p.y);
    def.fixedRotation = rb.freezeRotation();
    def.gravityScale = rb.gravityScale();
    def.linearDamping = rb.linearDrag();
    def.angularDamping = rb.angularDrag();
    const Vec2 v = rb.velocity();
    def.linearVelocity.Set(v.x, v.y);
    b2Body* body = bare_.CreateBody(&def);
    bodies_.push_back({&rb, body, def.position});
    return body;
  }

  b2Body* StaticBodyAt(const Object& o) {
    b2BodyDef def;
    const Vec3 p = o.transform().position();
    def.position.Set(p.x, p.y);
    return bare_.CreateBody(&def);
  }

  void AddFixtures(const Collider2D& c, b2Body* body) {
    std::vector<ColliderShape> shapes;
    c.CollectShapes(shapes);
    const Transform& t = c.object().transform();
    const Vec3 at = t.position();
    const Vec3 scale = t.lossyScale();
    const float mirror = t.IsMirrored() ? -1.0f : 1.0f;
    const b2Vec2 origin = body->GetPosition();
    b2FixtureDef fd;
    fd.isSensor = c.isTrigger();
    fd.friction = c.friction();
    fd.restitution = c.bounciness();
    fd.density = 1;
    fd.userData.pointer = static_cast<uintptr_t>(c.object().layer());
    for (const ColliderShape& s : shapes) {
      const b2Vec2 center(at.x + mirror * s.center.x * std::abs(scale.x) - origin.x,
                          at.y + s.center.y * std::abs(scale.y) - origin.y);
      if (s.kind == ColliderShape::Kind::Circle) {
        b2CircleShape circle;
        circle.m_p = center;
        circle.m_radius = s.radius * std::abs(scale.x);
        fd.shape = &circle;
        body->CreateFixture(&fd);
      } else {
        b2PolygonShape box;
        const float hx = std::max(0.005f, (s.size.x * 0.5f + s.radius) * std::abs(scale.x));
        const float hy = std::max(0.005f, (s.size.y * 0.5f + s.radius) * std::abs(scale.y));
        box.SetAsBox(hx, hy, center, 0);
        fd.shape = &box;
        body->CreateFixture(&fd);
      }
    }
  }

  LayerFilter filter_;
  b2World bare_{b2Vec2(0, -9.81f)};
  std::vector<Mirrored> bodies_;
  std::vector<Move> moves_;
};

// ---------------------------------------------------------------- one case

std::shared_ptr<const Template> EnemyTemplate(const char* kind) {
  return bench::LoadTemplate(std::string("Templates/Enemies/Jungle/Enemy-Jungle-") + kind + ".template.json");
}

void BM_EnemyHorde(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool crowded = state.range(1) != 0;
  StageGame& game = HordeGame();
  game.Enter();
  Rng().Seed(11);
  Object* player = game.Player();
  if (!player) {
    state.SkipWithError("no player on the stage");
    return;
  }
  const float playerX = player->transform().position().x;

  std::vector<Handle<Object>> horde;
  const auto spawnStart = Clock::now();
  for (int i = 0; i < count; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    const float x =
        crowded ? playerX + kCrowdNear + (kCrowdFar - kCrowdNear) * u : kStageStart + (kStageEnd - kStageStart) * u;
    const Vec3 at = bench::StandingPlaceFrom(x);
    auto tmpl = EnemyTemplate(kKinds[i % 10]);
    if (tmpl) horde.push_back(game.world.Instantiate(*tmpl, at));
  }
  game.Frame();  // their start steps
  const double spawnMs = Millis(Clock::now() - spawnStart);
  const auto warmUpStart = Clock::now();
  for (int i = 0; i < kWarmUpFrames; ++i) {
    game.Frame();
    if (bench::Seconds(Clock::now() - warmUpStart) > kBudgetSeconds / 2) break;
  }

  BareCopy bare(game.world, true);
  BareCopy core(game.world, false);
  std::vector<double> frameMs, bareMs, coreMs;
  const auto budgetStart = Clock::now();
  for (auto _ : state) {
    for (int i = 0; i < kMaxMeasuredFrames; ++i) {
      const auto t0 = Clock::now();
      game.Frame();
      frameMs.push_back(Millis(Clock::now() - t0));
      bareMs.push_back(Millis(bare.Step()));
      coreMs.push_back(Millis(core.Step()));
      const double spent = bench::Seconds(Clock::now() - budgetStart);
      if (i + 1 >= kMinMeasuredFrames && spent > kBudgetSeconds) break;
    }
  }
  const auto* physics = game.world.GetSystem<PhysicsWorld>();
  int alive = 0;
  for (const auto& h : horde) alive += h ? 1 : 0;
  state.counters["enemies"] = alive;
  state.counters["frames"] = static_cast<double>(frameMs.size());
  state.counters["p50_ms"] = Quantile(frameMs, 0.5);
  state.counters["p99_ms"] = Quantile(frameMs, 0.99);
  state.counters["box2d_p50_ms"] = Quantile(bareMs, 0.5);
  state.counters["box2d_p99_ms"] = Quantile(bareMs, 0.99);
  state.counters["x_box2d_p50"] = Quantile(frameMs, 0.5) / std::max(1e-9, Quantile(bareMs, 0.5));
  state.counters["x_box2d_p99"] = Quantile(frameMs, 0.99) / std::max(1e-9, Quantile(bareMs, 0.99));
  state.counters["box2d_core_p50_ms"] = Quantile(coreMs, 0.5);
  state.counters["x_box2d_core_p50"] = Quantile(frameMs, 0.5) / std::max(1e-9, Quantile(coreMs, 0.5));
  state.counters["pairs"] = physics ? physics->touchingPairCount() : 0;
  state.counters["contacts"] = bare.contacts();
  state.counters["bodies"] = bare.bodies();
  state.counters["spawn_ms"] = spawnMs;

  for (const auto& h : horde)
    if (h) game.world.Destroy(h.Get());
  for (int i = 0; i < 150; ++i) game.Frame();  // their arrows, popups and corpses go too
}

BENCHMARK(BM_EnemyHorde)
    ->ArgsProduct({{50, 200, 500, 1000}, {0, 1}})
    ->ArgNames({"enemies", "crowded"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

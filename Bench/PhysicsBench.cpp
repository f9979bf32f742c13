// The cost of the physics step through the engine against the physics
// engine alone, on a tile stage (a ground strip and some platforms, merged
// into rectangles).
//
// BM_PhysicsOverhead: enemy-sized walking bodies (0.8 x 1.4 m boxes or
// capsules, rotation frozen, enemies not colliding with each other), one
// bare body each.
//
// BM_PhysicsEnemies: enemies as the game builds them. Each is one dynamic
// body carrying its solid capsule, its body trigger, its front and back
// sensor zones, its wall probe and its weapon hitbox (switched on for a
// fifth of a second at each attack), on the layers the game's enemies use,
// with its layer matrix; the sensors and the body trigger have listeners for
// enter and exit, as the game's do. In the engine the sensor zones are query
// zones, as in the game's templates; the physics engine alone holds every
// part as a fixture of the body, as a game on it alone would. Enemies
// walk two seconds each way and turn round (their sensors mirror with them);
// a player body walks among them. Spread: over the whole 380 m stage;
// crowded: packed about seven to the metre around the player.
//
// Both worlds get the same shapes, filters, velocities and iterations; the
// bare one also reads every body's pose back each step, as anything drawing
// the bodies would, counts its begin and end contacts, and rebuilds the
// mirrored fixtures when an enemy turns round. The benchmarks step the two in
// turn and report the engine's time over the bare time as "ratio".
//
//   build/<dir>/Bench/shardfall_bench --benchmark_filter=Physics
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Physics/BoxCollider2D.hpp"
#include "Engine/Physics/CapsuleCollider2D.hpp"
#include "Engine/Physics/CircleCollider2D.hpp"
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
  void FixedUpdate() override { body->SetVelocity({WalkDirection(index, steps++) * kWalkSpeed, body->velocity().y}); }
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

// The stage's ground as the physics engine alone holds it: one static body, a box per merged rectangle.
void AddStageGround(b2World& world, const b2Filter& filter) {
  b2BodyDef groundDef;
  b2Body* ground = world.CreateBody(&groundDef);
  for (const TileRect& t : StageRectangles()) {
    b2PolygonShape box;
    box.SetAsBox(t.columns * 0.5f, t.rows * 0.5f, b2Vec2(-200 + t.column + t.columns * 0.5f, t.row + t.rows * 0.5f), 0);
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.4f;
    def.filter = filter;
    ground->CreateFixture(&def);
  }
}

struct BareStage {
  b2World world{b2Vec2(0, -9.81f)};
  std::vector<b2Body*> bodies;
  std::vector<b2Vec2> poses;
  int steps = 0;

  BareStage(int enemies, EnemyShape shape) {
    AddStageGround(world, b2Filter{});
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
  state.counters["per_body"] = benchmark::Counter(
      static_cast<double>(enemies), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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

// Steps our engine's world and the physics engine's alone in turn, so drifting
// clock speeds hit both alike, and reports each one's time and their ratio.
template <class EngineWorld, class BareWorld>
void StepBothInTurn(benchmark::State& state, EngineWorld& engine, BareWorld& bare) {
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
  state.counters["ratio"] =
      std::chrono::duration<double>(engineTime).count() / std::chrono::duration<double>(bareTime).count();
}

void BM_PhysicsOverhead(benchmark::State& state) {
  int enemies = static_cast<int>(state.range(0));
  auto shape = static_cast<EnemyShape>(state.range(1));
  EngineStage engine(enemies, shape);
  BareStage bare(enemies, shape);
  StepBothInTurn(state, engine, bare);
  state.counters["bodies"] = enemies;
}

// ---------------------------------------------------------------- enemies as the game builds them

// The layers the game's enemies and player use, and its matrix among them:
// enemies do not meet enemies, nor their weapons; sensor zones meet only the
// player's side, wall probes only walls.
enum BenchLayer : int {
  kGround = 6,
  kWall = 7,
  kPlayer = 9,
  kPlayerBody = 10,
  kEnemies = 13,
  kEnemiesBody = 14,
  kEnemyWeapons = 15,
  kEnemySensors = 26,
  kEnemyWallCheck = 27,
};
constexpr std::array<int, 9> kBenchLayers = {kGround,      kWall,         kPlayer,       kPlayerBody,    kEnemies,
                                             kEnemiesBody, kEnemyWeapons, kEnemySensors, kEnemyWallCheck};
bool LayersMeet(int a, int b) {
  auto pair = [&](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  if (a == kEnemySensors || b == kEnemySensors) return pair(kEnemySensors, kPlayer) || pair(kEnemySensors, kPlayerBody);
  if (a == kEnemyWallCheck || b == kEnemyWallCheck) return pair(kEnemyWallCheck, kWall);
  return !(pair(kEnemies, kEnemies) || pair(kEnemiesBody, kEnemiesBody) || pair(kEnemyWeapons, kEnemyWeapons) ||
           pair(kEnemyWeapons, kEnemies) || pair(kEnemyWeapons, kEnemiesBody));
}
void ApplyBenchMatrix() {
  for (int a : kBenchLayers)
    for (int b : kBenchLayers) Physics2D::SetLayerCollision(a, b, LayersMeet(a, b));
}

// A melee enemy's colliders (in its local space, facing right), as its template has them.
struct EnemyPart {
  const char* name;
  int layer;
  bool capsule;
  Vec2 size;
  Vec2 offset;
  bool trigger;
  bool weapon;
  bool queryZone;  // the engine tests it itself; the physics engine alone holds it as a sensor fixture
};
constexpr std::array<EnemyPart, 5> kEnemyParts = {{
    {"Body", kEnemiesBody, true, {0.8f, 1.6f}, {0, 0.8f}, true, false, false},
    {"FrontSensor", kEnemySensors, false, {3.5f, 1.6f}, {2.05f, 0.8f}, true, false, true},
    {"BackSensor", kEnemySensors, false, {2.5f, 1.6f}, {-1.55f, 0.8f}, true, false, true},
    {"WallCheck", kEnemyWallCheck, false, {0.2f, 0.64f}, {0.55f, 0.72f}, true, false, false},
    {"Weapon", kEnemyWeapons, false, {1.0f, 1.2f}, {0.75f, 0.8f}, true, true, false},
}};
constexpr Vec2 kCapsuleSize{0.8f, 1.6f};
constexpr Vec2 kCapsuleOffset{0, 0.8f};
constexpr float kGroundTop = 2;
constexpr int kAttackPeriod = 100;  // steps between attacks
constexpr int kAttackSteps = 10;    // the hitbox is on for a fifth of a second
constexpr float kWallSpacing = 40;

float EnemyX(int i, int count, bool crowded) {
  float span = crowded ? std::min(380.0f, 0.15f * static_cast<float>(count)) : 380.0f;
  return -span * 0.5f + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
}
bool Attacking(int i, int stepIndex) { return (stepIndex + i * 13) % kAttackPeriod < kAttackSteps; }
float PlayerDirection(int stepIndex) { return (stepIndex / 150) % 2 ? -1.0f : 1.0f; }

int g_contactsHeard = 0;  // keeps the listeners' work from being optimised away

// Notes enters and exits, as the game's sensors do; no stays.
class ContactListener : public Component {
  ENG_COMPONENT(ContactListener)

 public:
  void OnTriggerEnter2D(Collider2D&) override { ++g_contactsHeard; }
  void OnTriggerExit2D(Collider2D&) override { --g_contactsHeard; }
};

class EnemyWalker : public Component {
  ENG_COMPONENT(EnemyWalker)

 public:
  int index = 0;
  int steps = 0;
  float facing = 1;
  Rigidbody2D* body = nullptr;
  Collider2D* weapon = nullptr;

  void FixedUpdate() override {
    float direction = WalkDirection(index, steps);
    if (direction != facing) {
      facing = direction;
      transform().SetLocalEulerAngles({0, direction < 0 ? 180.0f : 0.0f, 0});
    }
    body->SetVelocity({direction * kWalkSpeed, body->velocity().y});
    bool attacking = Attacking(index, steps);
    if (attacking != weapon->enabled()) weapon->SetEnabled(attacking);
    ++steps;
  }
};

class PlayerWalker : public Component {
  ENG_COMPONENT(PlayerWalker)

 public:
  int steps = 0;
  Rigidbody2D* body = nullptr;
  void FixedUpdate() override { body->SetVelocity({PlayerDirection(steps++) * 3.0f, body->velocity().y}); }
};

void AddStage(World& world) {
  Object* map = world.CreateObject("Map");
  map->transform().SetPosition({-200, 0, 0});
  map->SetLayer(kGround);
  std::vector<ColliderRect> rects;
  for (const TileRect& t : StageRectangles())
    rects.push_back(ColliderRect{{t.column + t.columns * 0.5f, t.row + t.rows * 0.5f},
                                 {static_cast<float>(t.columns), static_cast<float>(t.rows)}});
  map->AddComponent<TilemapCollider2D>()->SetRectangles(std::move(rects));
  for (float x = -180; x <= 180; x += kWallSpacing) {
    Object* wall = world.CreateObject("Wall");
    wall->SetLayer(kWall);
    wall->transform().SetPosition({x, kGroundTop + 1.5f, 0});
    wall->AddComponent<BoxCollider2D>()->SetSize({0.5f, 3});
  }
}

struct EngineEnemies {
  World world;

  EngineEnemies(int enemies, bool crowded) {
    RegisterPhysicsComponents();
    Physics2D::ResetSettings();
    ApplyBenchMatrix();
    SetCurrentWorld(&world);
    InstallPhysics(world);
    AddStage(world);

    Object* player = world.CreateObject("Player");
    player->SetLayer(kPlayer);
    player->transform().SetPosition({0, kGroundTop + 0.05f, 0});
    auto* playerBody = player->AddComponent<Rigidbody2D>();
    playerBody->SetFreezeRotation(true);
    auto* playerCapsule = player->AddComponent<CapsuleCollider2D>();
    playerCapsule->SetSize(kCapsuleSize);
    playerCapsule->SetOffset(kCapsuleOffset);
    Object* playerTrigger = world.CreateObject("Body", player);
    playerTrigger->SetLayer(kPlayerBody);
    auto* playerBox = playerTrigger->AddComponent<CapsuleCollider2D>();
    playerBox->SetSize(kCapsuleSize);
    playerBox->SetOffset(kCapsuleOffset);
    playerBox->SetIsTrigger(true);
    playerBox->SetReportsToBody(false);
    playerTrigger->AddComponent<ContactListener>();
    player->AddComponent<PlayerWalker>()->body = playerBody;

    for (int i = 0; i < enemies; ++i) {
      Object* o = world.CreateObject("Enemy");
      o->SetLayer(kEnemies);
      o->transform().SetPosition({EnemyX(i, enemies, crowded), kGroundTop + 0.05f, 0});
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetFreezeRotation(true);
      auto* capsule = o->AddComponent<CapsuleCollider2D>();
      capsule->SetSize(kCapsuleSize);
      capsule->SetOffset(kCapsuleOffset);
      capsule->SetFriction(0);
      auto* walker = o->AddComponent<EnemyWalker>();
      walker->index = i;
      walker->body = rb;
      for (const EnemyPart& part : kEnemyParts) {
        Object* child = world.CreateObject(part.name, o);
        child->SetLayer(part.layer);
        Collider2D* c = nullptr;
        if (part.capsule) {
          auto* cap = child->AddComponent<CapsuleCollider2D>();
          cap->SetSize(part.size);
          c = cap;
        } else {
          auto* box = child->AddComponent<BoxCollider2D>();
          box->SetSize(part.size);
          c = box;
        }
        c->SetOffset(part.offset);
        c->SetIsTrigger(part.trigger);
        c->SetReportsToBody(false);
        c->SetQueryZone(part.queryZone);
        child->AddComponent<ContactListener>();
        if (part.weapon) {
          walker->weapon = c;
          c->SetEnabled(false);
        }
      }
    }
    for (int i = 0; i < 50; ++i) Step();  // land and start walking
  }
  ~EngineEnemies() {
    world.Clear();
    SetCurrentWorld(nullptr);
    Physics2D::ResetSettings();
  }
  void Step() { world.Frame(kStep); }
};

// Counts what the physics engine reports, as any game on it would have to.
class CountingListener : public b2ContactListener {
 public:
  int begun = 0;
  void BeginContact(b2Contact*) override { ++begun; }
  void EndContact(b2Contact*) override { --begun; }
};

struct BareEnemies {
  struct Enemy {
    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures;  // the capsule's three, then the parts'
    b2Fixture* weapon = nullptr;
    float facing = 1;
    bool weaponOn = false;
  };
  b2World world{b2Vec2(0, -9.81f)};
  CountingListener listener;
  std::vector<Enemy> enemies;
  b2Body* player = nullptr;
  std::vector<b2Vec2> poses;
  int steps = 0;

  // The physics engine's 16 filter bits: one per layer the benchmark uses.
  static uint16_t BitOf(int layer) {
    for (size_t i = 0; i < kBenchLayers.size(); ++i)
      if (kBenchLayers[i] == layer) return static_cast<uint16_t>(1u << i);
    return 0;
  }
  static b2Filter FilterFor(int layer) {
    b2Filter f;
    f.categoryBits = BitOf(layer);
    f.maskBits = 0;
    for (int other : kBenchLayers)
      if (LayersMeet(layer, other)) f.maskBits = static_cast<uint16_t>(f.maskBits | BitOf(other));
    return f;
  }
  // A capsule as the engine builds it: a box and two circles; mirrored by `facing`.
  static void AddCapsule(b2Body* body, Vec2 size, Vec2 offset, float facing, b2FixtureDef fd,
                         std::vector<b2Fixture*>& out) {
    float r = size.x * 0.5f, straight = size.y - size.x;
    b2Vec2 centre(offset.x * facing, offset.y);
    b2PolygonShape box;
    box.SetAsBox(r, straight * 0.5f, centre, 0);
    fd.shape = &box;
    out.push_back(body->CreateFixture(&fd));
    for (float side : {1.0f, -1.0f}) {
      b2CircleShape circle;
      circle.m_radius = r;
      circle.m_p.Set(centre.x, centre.y + side * straight * 0.5f);
      fd.shape = &circle;
      out.push_back(body->CreateFixture(&fd));
    }
  }
  static b2Fixture* AddBox(b2Body* body, const EnemyPart& part, float facing) {
    b2FixtureDef pd;
    pd.density = 0;
    pd.isSensor = part.trigger;
    pd.filter = FilterFor(part.layer);
    b2PolygonShape box;
    box.SetAsBox(part.size.x * 0.5f, part.size.y * 0.5f, b2Vec2(part.offset.x * facing, part.offset.y), 0);
    pd.shape = &box;
    return body->CreateFixture(&pd);
  }
  static void SetWeapon(Enemy& e, bool on) {
    e.weaponOn = on;
    if (e.weapon) e.body->DestroyFixture(e.weapon);
    e.weapon = on ? AddBox(e.body, kEnemyParts.back(), e.facing) : nullptr;
  }
  static void BuildEnemy(Enemy& e) {
    for (b2Fixture* f : e.fixtures) e.body->DestroyFixture(f);
    e.fixtures.clear();
    if (e.weapon) e.body->DestroyFixture(e.weapon);
    e.weapon = nullptr;
    b2FixtureDef fd;
    fd.density = 1;
    fd.friction = 0;
    fd.filter = FilterFor(kEnemies);
    AddCapsule(e.body, kCapsuleSize, kCapsuleOffset, e.facing, fd, e.fixtures);
    for (const EnemyPart& part : kEnemyParts) {
      if (part.weapon) {
        if (e.weaponOn) e.weapon = AddBox(e.body, part, e.facing);
      } else if (part.capsule) {
        b2FixtureDef pd;
        pd.density = 0;
        pd.isSensor = part.trigger;
        pd.filter = FilterFor(part.layer);
        AddCapsule(e.body, part.size, part.offset, e.facing, pd, e.fixtures);
      } else {
        e.fixtures.push_back(AddBox(e.body, part, e.facing));
      }
    }
    b2MassData mass;
    e.body->GetMassData(&mass);
    mass.mass = 1;
    e.body->SetMassData(&mass);
  }

  BareEnemies(int count, bool crowded) {
    world.SetContactListener(&listener);
    AddStageGround(world, FilterFor(kGround));
    for (float x = -180; x <= 180; x += kWallSpacing) {
      b2BodyDef def;
      def.position.Set(x, kGroundTop + 1.5f);
      b2Body* wall = world.CreateBody(&def);
      b2PolygonShape box;
      box.SetAsBox(0.25f, 1.5f);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.friction = 0.4f;
      fd.filter = FilterFor(kWall);
      wall->CreateFixture(&fd);
    }
    {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(0, kGroundTop + 0.05f);
      def.fixedRotation = true;
      player = world.CreateBody(&def);
      std::vector<b2Fixture*> unused;
      b2FixtureDef fd;
      fd.density = 1;
      fd.friction = 0.4f;
      fd.filter = FilterFor(kPlayer);
      AddCapsule(player, kCapsuleSize, kCapsuleOffset, 1, fd, unused);
      fd.density = 0;
      fd.isSensor = true;
      fd.filter = FilterFor(kPlayerBody);
      AddCapsule(player, kCapsuleSize, kCapsuleOffset, 1, fd, unused);
    }
    for (int i = 0; i < count; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(EnemyX(i, count, crowded), kGroundTop + 0.05f);
      def.fixedRotation = true;
      def.angularDamping = 0.05f;
      Enemy e;
      e.body = world.CreateBody(&def);
      BuildEnemy(e);
      enemies.push_back(e);
    }
    poses.resize(enemies.size() + 1);
    for (int i = 0; i < 50; ++i) Step();
  }
  void Step() {
    for (size_t i = 0; i < enemies.size(); ++i) {
      Enemy& e = enemies[i];
      int index = static_cast<int>(i);
      float direction = WalkDirection(index, steps);
      bool attacking = Attacking(index, steps);
      if (direction != e.facing) {
        e.facing = direction;
        BuildEnemy(e);
      }
      if (attacking != e.weaponOn) SetWeapon(e, attacking);
      e.body->SetLinearVelocity(b2Vec2(direction * kWalkSpeed, e.body->GetLinearVelocity().y));
    }
    player->SetLinearVelocity(b2Vec2(PlayerDirection(steps) * 3.0f, player->GetLinearVelocity().y));
    ++steps;
    world.Step(kStep, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    for (size_t i = 0; i < enemies.size(); ++i) poses[i] = enemies[i].body->GetPosition();
    poses.back() = player->GetPosition();
    benchmark::DoNotOptimize(poses.data());
  }
};

void BM_PhysicsEnemies(benchmark::State& state) {
  int count = static_cast<int>(state.range(0));
  bool crowded = state.range(1) != 0;
  EngineEnemies engine(count, crowded);
  BareEnemies bare(count, crowded);
  StepBothInTurn(state, engine, bare);
  benchmark::DoNotOptimize(g_contactsHeard);
  state.counters["touching"] = engine.world.GetSystem<PhysicsWorld>()->touchingPairCount();
  state.counters["contacts"] = bare.world.GetContactCount();
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (int shape : {0, 1})
    for (int n : {200, 1000}) b->Args({n, shape});
  b->ArgNames({"bodies", "capsule"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_PhysicsEngineStage)->Apply(Sizes);
BENCHMARK(BM_PhysicsBareStage)->Apply(Sizes);
BENCHMARK(BM_PhysicsOverhead)->Apply(Sizes)->MinTime(2.0);
BENCHMARK(BM_PhysicsEnemies)
    ->ArgsProduct({{50, 200, 500, 1000}, {0, 1}})
    ->ArgNames({"enemies", "crowded"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace

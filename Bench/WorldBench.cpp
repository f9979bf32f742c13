// The world's bookkeeping at the scale a late run reaches: destroying a wave
// of enemies at once, and finding objects by name and tag among thousands.
//
// An "enemy" here is shaped like the game's: a root with four children, a
// few components on each, some with a timed routine or a delayed call.
// Everything else in the world is scenery (single objects with a component).
//
//   build/<dir>/Bench/shardfall_bench --benchmark_filter=World
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Core/World.hpp"

namespace {

using namespace eng;

class BenchProbe : public Component {
  ENG_COMPONENT(BenchProbe)
 public:
  void Tick() {}
  static void Reflect(TypeBuilder<BenchProbe>& t) { t.Op("Tick", &BenchProbe::Tick); }
};

void RegisterOnce() {
  static const bool registered = (Registry::Global().Register<BenchProbe>(), true);
  (void)registered;
}

Routine Waiting() {
  for (;;) co_await WaitSeconds{1};
}

Object* MakeEnemy(World& world, int i) {
  Object* root = world.CreateObject("Enemy(Clone)");
  root->SetTag("Enemies");
  root->AddComponent<BenchProbe>()->StartRoutine(Waiting());
  root->AddComponent<BenchProbe>()->InvokeRepeating("Tick", 1, 1);
  const char* parts[] = {"Body", "Front", "Back", "Weapon"};
  const char* tags[] = {"EnemiesBody", "Enemies", "Enemies", "HitBoxEnemyWeapons"};
  for (int p = 0; p < 4; ++p) {
    Object* child = world.CreateObject(parts[p], root);
    child->SetTag(tags[p]);
    child->AddComponent<BenchProbe>();
  }
  (void)i;
  return root;
}

void FillScenery(World& world, int count) {
  for (int i = 0; i < count; ++i) {
    Object* o = world.CreateObject("Tile " + std::to_string(i));
    o->SetTag(i % 3 == 0 ? "Ground" : "Untagged");
    o->AddComponent<BenchProbe>();
  }
}

// A world of `range(0)` scenery objects and 300 enemies; each iteration
// destroys 150 enemies in one frame (timed: that frame's end) and spawns
// them again (not timed).
void BM_WorldDestroyWave(benchmark::State& state) {
  RegisterOnce();
  World world;
  SetCurrentWorld(&world);
  FillScenery(world, int(state.range(0)));
  std::vector<Object*> enemies;
  for (int i = 0; i < 300; ++i) enemies.push_back(MakeEnemy(world, i));
  world.Frame(1.0f / 60);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 150; ++i) world.Destroy(enemies[size_t(i) * 2]);
    state.ResumeTiming();
    world.CommitEndOfFrame();
    state.PauseTiming();
    for (int i = 0; i < 150; ++i) enemies[size_t(i) * 2] = MakeEnemy(world, i);
    world.Frame(1.0f / 60);
    state.ResumeTiming();
  }
  state.counters["objects"] = double(state.range(0) + 300 * 5);
  world.Clear();
  SetCurrentWorld(nullptr);
}
BENCHMARK(BM_WorldDestroyWave)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Lookups among `range(0)` scenery objects and 300 enemies, each iteration:
// a name created last, the first of a tag, and every enemy part of one tag.
void BM_WorldFind(benchmark::State& state) {
  RegisterOnce();
  World world;
  SetCurrentWorld(&world);
  FillScenery(world, int(state.range(0)));
  for (int i = 0; i < 300; ++i) MakeEnemy(world, i);
  world.CreateObject("Crystal-Portal");
  world.CreateObject("GameManager")->SetTag("GameController");
  for (auto _ : state) {
    switch (state.range(1)) {
      case 0:
        benchmark::DoNotOptimize(world.Find("Crystal-Portal"));
        break;
      case 1:
        benchmark::DoNotOptimize(world.FindWithTag("GameController"));
        break;
      default:
        benchmark::DoNotOptimize(world.FindAllWithTag("EnemiesBody").size());
        break;
    }
  }
  state.SetLabel(state.range(1) == 0 ? "Find" : state.range(1) == 1 ? "FindWithTag" : "FindAllWithTag(300)");
  world.Clear();
  SetCurrentWorld(nullptr);
}
BENCHMARK(BM_WorldFind)->ArgsProduct({{1000, 5000}, {0, 1, 2}})->Unit(benchmark::kNanosecond);

}  // namespace

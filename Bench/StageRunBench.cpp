// A late run on the first Jungle stage: "Stage1-1" at minute 15 on Insane,
// with falling crystals around the player that have released their whole cap
// (min(15 + 4, 20) = 19 each), besides the stage's own enemies, its spawn
// areas and its crystal spawner, which keeps dropping crystals as it does in
// play. Reported: the simulation time of a frame, p50 and p99 in
// milliseconds, with the enemies, crystals and tracker wisps alive.
//
// The game runs as the headless executable runs it: the real registry, the
// run-start scene, then the stage with the chosen character, every module
// installed. Each frame is 0.02 s, exactly one physics step. The player is
// kept immune, so the fight goes on; the crystals release one enemy per frame
// while the case sets up (their delay is content, and the case is about the
// crowd they leave, not the wait).
//
//   build/release/Bench/shardfall_bench --benchmark_filter=StageRun
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Scripts/Enemy/EnemyCrystalSpawner.hpp"
#include "Scripts/Enemy/EnemySpawner.hpp"
#include "Scripts/Timer.hpp"

namespace {

using namespace eng;
using bench::Quantile;

constexpr int kRunMinutes = 15;
constexpr int kInsane = 3;
constexpr int kMeasuredFrames = 500;  // 10 s of play: inside every crystal's 60 s countdown
// Ahead of the player, where the stage runs on (behind it is the left border and open sky).
const float kCrystalOffsets[] = {3, 9, 15, 21};

int CountCrystalEnemies(World& world, int& crystals) {
  int enemies = 0;
  crystals = 0;
  for (const game::EnemySpawner* crystal : world.FindObjectsOfType<game::EnemySpawner>()) {
    ++crystals;
    for (const auto& slot : crystal->enemiesSpawned) enemies += slot ? 1 : 0;
  }
  return enemies;
}

void BM_StageRunLateInsane(benchmark::State& state) {
  bench::StageGame run({.character = "Character-Kyudo", .seed = 5, .difficulty = kInsane});
  World& world = run.world;
  Object* controller = world.FindWithTag("GameController");
  auto* timer = controller ? controller->GetComponent<game::Timer>() : nullptr;
  Object* player = world.FindWithTag("Player");
  const auto* dropper = world.FindObjectOfType<game::EnemyCrystalSpawner>();
  if (!timer || !player || !dropper || !dropper->crystalSpawner) {
    state.SkipWithError("the stage lacks its timer, player or crystal spawner");
    return;
  }
  timer->timerMinutesCounter = kRunMinutes;

  const float playerX = player->transform().position().x;
  const float dropY = dropper->transform().position().y + game::EnemyCrystalSpawner::kDropHeight;
  std::vector<Handle<game::EnemySpawner>> crystals;
  for (float dx : kCrystalOffsets) {
    Object* crystal = world.Instantiate(*dropper->crystalSpawner, {playerX + dx, dropY, 0});
    if (auto* spawner = crystal ? crystal->GetComponent<game::EnemySpawner>() : nullptr) {
      spawner->spawnDelay = 0;
      crystals.push_back(spawner);
    }
  }
  // Until every crystal has landed and released its cap (bounded: a crystal may fall into a pit).
  for (int i = 0; i < 3000; ++i) {
    run.Frame();
    bool done = true;
    for (const auto& c : crystals) done = done && (!c || c->fullySpawned);
    if (done) break;
  }
  for (int i = 0; i < 100; ++i) run.Frame();  // the last ones land and find the player

  std::vector<double> frameMs;
  for (auto _ : state) frameMs = run.Measure(kMeasuredFrames);
  int crystalCount = 0;
  const int crystalEnemies = CountCrystalEnemies(world, crystalCount);
  int wisps = 0;
  for (const auto& o : world.objects())
    if (o && o->name() == "EnemiesTracker(Clone)") ++wisps;
  int capped = 0;
  for (const auto& c : crystals) {
    capped += (c && c->maxEnemies == 19 && c->fullySpawned) ? 1 : 0;
  }
  state.counters["p50_ms"] = Quantile(frameMs, 0.5);
  state.counters["p99_ms"] = Quantile(frameMs, 0.99);
  state.counters["enemies"] = static_cast<double>(world.FindAllWithTag("Enemies").size());
  state.counters["crystal_enemies"] = crystalEnemies;
  state.counters["crystals"] = crystalCount;
  state.counters["capped_crystals"] = capped;
  state.counters["wisps"] = wisps;
  state.counters["objects"] = static_cast<double>(world.objectCount());
}

BENCHMARK(BM_StageRunLateInsane)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

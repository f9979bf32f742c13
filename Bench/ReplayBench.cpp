// What recording a run costs at the scale of a late run: the state checksum a
// recording writes each second (and a playback compares), over Stage1-1 with
// the stage's own enemies and 300 more, the character and "GameManager" read
// field by field. Reported: milliseconds of this thread's CPU per checksum, and
// the objects it covered.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=StateChecksum
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/App/StateChecksum.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"

namespace {

void BM_StateChecksumLateStage(benchmark::State& state) {
  bench::StageGame run({.character = "Character-Kyudo", .seed = 5});
  auto melee = bench::LoadTemplate("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json");
  if (!melee || !run.onStage()) {
    state.SkipWithError("no stage or no enemy template");
    return;
  }
  for (int i = 0; i < int(state.range(0)); ++i)
    run.world.Instantiate(*melee, bench::StandingPlaceFrom(8.0f + float(i % 60) * 0.5f, 0.5f));
  for (int i = 0; i < 10; ++i) run.Frame();
  const std::vector<std::string> deep = {"Player", "GameManager"};
  std::vector<double> ms;
  for (auto _ : state) {
    run.Enter();
    auto t0 = bench::ThreadClock::now();
    benchmark::DoNotOptimize(eng::StateChecksum(run.world, eng::Prefs(), deep));
    ms.push_back(bench::Millis(bench::ThreadClock::now() - t0));
  }
  state.counters["p50_ms"] = bench::Quantile(ms, 0.5);
  state.counters["p99_ms"] = bench::Quantile(ms, 0.99);
  state.counters["objects"] = double(run.world.objectCount());
}
BENCHMARK(BM_StateChecksumLateStage)->Arg(0)->Arg(300)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

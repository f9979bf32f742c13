// The stage's merchants, totems, breakables and hazards at a late run's scale
// on the real first stage: 200 Jungle enemies spread ahead of the player, and
// with them 6 merchants, 4 bought weakening totems and 2 bought healing totems
// along the horde (so enemies walk in and out of the zones), 20 vases, 30
// crystal shards homing on the player and 10 thrown fire obstacles in the air,
// both topped up between frames as they are spent. "baseline" is the horde
// alone. Frame times are p50 and p99 in milliseconds of this thread's CPU.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=StageFixtures
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Crystal/CrystalTotemAuras.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"

namespace {

using namespace eng;
using bench::Millis;
using bench::Quantile;
using bench::StageGame;
using Clock = bench::ThreadClock;

constexpr int kEnemies = 200;
constexpr int kMerchants = 6, kWeakening = 4, kHealing = 2, kVases = 20, kShards = 30, kThrown = 10;
constexpr int kWarmUpFrames = 50;
constexpr int kMeasuredFrames = 250;
constexpr float kStageStart = 8, kStageEnd = 200;
// Big enough that blows hardly dent it, so the horde keeps its size while frames are timed, yet
// still below the 32-bit limit of 2,147,483,647.
constexpr std::int32_t kEnduringHealth = 1'000'000'000;

// Built on the first call and then shared by both arguments of the benchmark, so whatever one run
// places it must also remove.
StageGame& FixturesGame() {
  static StageGame game({.character = "Character-Kyudo", .seed = 7, .withoutStageEnemies = true});
  return game;
}

// Middle of the i-th of count equal slices of the stretch, so nothing lands on either end. With 6
// merchants a slice is 32 wide: the first gets 24, the last 184. The count must not be zero.
float Along(int i, int count) {
  return kStageStart + (kStageEnd - kStageStart) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
}

void BM_StageFixtures(benchmark::State& state) {
  const bool withFixtures = state.range(0) != 0;
  StageGame& game = FixturesGame();
  game.Enter();
  // The game outlives a run, so reseeding here starts both arguments from the same random
  // sequence.
  Rng().Seed(11);
  Object* player = game.Player();
  const auto enemy = bench::LoadTemplate("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json");
  const auto merchant = bench::LoadTemplate("Templates/World/Merchant-Random.template.json");
  const auto weaken = bench::LoadTemplate("Templates/World/CrystalTotem-Weaken.template.json");
  const auto heal = bench::LoadTemplate("Templates/World/CrystalTotem-Heal.template.json");
  const auto vase = bench::LoadTemplate("Templates/World/Vase.template.json");
  const auto shard = bench::LoadTemplate("Templates/Effects/CrystalSplatter.template.json");
  const auto thrown = bench::LoadTemplate("Templates/Spawners/Thrown-Fire.template.json");
  if (!player || !enemy || !merchant || !weaken || !heal || !vase || !shard || !thrown) {
    state.SkipWithError("no player or templates missing");
    return;
  }

  // Handles, because objects may be destroyed while frames run; the teardown tests each before
  // using it.
  std::vector<Handle<Object>> placed;
  for (int i = 0; i < kEnemies; ++i) {
    Object* e = game.world.Instantiate(*enemy, bench::StandingPlaceFrom(Along(i, kEnemies)));
    if (!e) continue;
    if (auto* health = e->GetComponent<game::EnemyHealth>())
      health->maxHealth = health->currentHealth = kEnduringHealth;
    placed.push_back(e);
  }
  if (withFixtures) {
    for (int i = 0; i < kMerchants; ++i)
      placed.push_back(game.world.Instantiate(*merchant, bench::StandingPlaceFrom(Along(i, kMerchants))));
    // One row of six: indices 0 to 3 weaken, at 27, 59, 91 and 123, then 4 and 5 heal, at 155 and
    // 187. The added 3 keeps them off the merchants' places.
    for (int i = 0; i < kWeakening + kHealing; ++i) {
      Object* totem = game.world.Instantiate(i < kWeakening ? *weaken : *heal,
                                             bench::StandingPlaceFrom(Along(i, kWeakening + kHealing) + 3));
      if (auto* part = totem ? totem->GetComponent<game::CrystalTotemAuras>() : nullptr) part->indexUpgrade = 3;
      placed.push_back(totem);
    }
    for (int i = 0; i < kVases; ++i)
      placed.push_back(game.world.Instantiate(*vase, bench::StandingPlaceFrom(Along(i, kVases) + 1)));
  }

  std::vector<Handle<Object>> flying;
  int made = 0;
  const auto topUp = [&] {
    if (!withFixtures) return;
    // An object waiting to be destroyed still has a live handle, so it needs its own test or it
    // would count as in the air.
    std::erase_if(flying, [](const Handle<Object>& h) { return !h || h->IsDestroyPending(); });
    const Vec3 at = player->transform().position();
    int shards = 0, throws = 0;
    // The name alone tells the kinds apart and must match the one set below; otherwise shards
    // would count as throws and 30 more would be made on every call.
    for (const auto& h : flying) (h->name() == "Crystal-Pieces" ? shards : throws) += 1;
    // The count rises even when nothing is created, so the loop ends, and "made" counts attempts,
    // warm-up included.
    for (; shards < kShards; ++shards, ++made)
      if (Object* s = game.world.Instantiate(*shard, {at.x + 6, at.y + 2, 0})) {
        s->SetName("Crystal-Pieces");
        flying.push_back(s);
      }
    for (; throws < kThrown; ++throws, ++made)
      if (Object* t = game.world.Instantiate(*thrown, {at.x + 4, at.y + 3, 0})) flying.push_back(t);
  };

  for (int i = 0; i < kWarmUpFrames; ++i) {
    topUp();
    game.Frame();
  }
  std::vector<double> frameMs;
  for (auto _ : state) {
    // The library's own time covers all 250 frames and their top-ups; only the samples taken here
    // isolate the frame.
    for (int i = 0; i < kMeasuredFrames; ++i) {
      topUp();
      const auto t0 = Clock::now();
      game.Frame();
      frameMs.push_back(Millis(Clock::now() - t0));
    }
  }
  state.counters["made"] = made;
  state.counters["p50_ms"] = Quantile(frameMs, 0.5);
  state.counters["p99_ms"] = Quantile(frameMs, 0.99);

  for (const auto& h : flying)
    if (h) game.world.Destroy(h.Get());
  for (const auto& h : placed)
    if (h) game.world.Destroy(h.Get());
  // Untimed frames let the removals settle before the next argument uses the same game.
  for (int i = 0; i < 150; ++i) game.Frame();
}

// A single iteration fixes the sample at 250 frames per argument.
BENCHMARK(BM_StageFixtures)->Arg(0)->Arg(1)->ArgName("fixtures")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

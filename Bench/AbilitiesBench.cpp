// The abilities' effects in flight on the real first stage: the simulation
// time of a frame with N Jungle enemies spread along the stage and, kept
// topped up around the player, a load of ability effects of a late run:
// hunting shots (the summoned creature's, homing on the nearest enemy),
// Kyudo's arrow rains (ten falling arrows each), Dual's blade storms (three
// hunting blades each), Falchion's blade waves and a few summoned creatures
// that shoot themselves. "effects" counts the effect objects alive in the
// measured frames; the case with no effects is the horde alone.
//
// The game runs as the headless executable runs it (the real registry, the
// run-start scene, then "Stage1-1" with Shair), each frame 0.02 s, one
// physics step, timed in CPU time of the game's thread. The player is kept
// immune and in place.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=AbilityEffects
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"

namespace {

using namespace eng;
using bench::Quantile;
using bench::StageGame;

constexpr int kWarmUpFrames = 50;
constexpr int kMeasuredFrames = 250;
constexpr float kStageStart = 8, kStageEnd = 200;

const char* const kKinds[] = {"Melee", "Ranged", "Melee", "Charger", "Melee"};

StageGame& AbilitiesGame() {
  static StageGame game({.character = "Character-Shair", .seed = 5});
  return game;
}

// One kind of effect kept at a count around the player.
struct EffectLoad {
  const char* path;
  int count;
  Vec3 offset;  // from the player
  int damage;
  std::shared_ptr<const Template> tmpl;
  std::vector<Handle<Object>> alive;
};

void TopUp(World& world, EffectLoad& load, Vec3 at) {
  std::erase_if(load.alive, [](const Handle<Object>& h) { return !h; });
  while (static_cast<int>(load.alive.size()) < load.count && load.tmpl) {
    const float spread = 0.3f * static_cast<float>(load.alive.size() % 7);
    Object* copy = world.Instantiate(*load.tmpl, {at.x + load.offset.x + spread, at.y + load.offset.y, 0});
    if (!copy) break;
    for (game::ProjectilesHoming* p : copy->GetComponentsInChildren<game::ProjectilesHoming>(true))
      p->damage = load.damage;
    load.alive.push_back(copy);
  }
}

void BM_AbilityEffects(benchmark::State& state) {
  const int enemies = static_cast<int>(state.range(0));
  const bool withEffects = state.range(1) != 0;
  StageGame& game = AbilitiesGame();
  game.Enter();
  Rng().Seed(13);
  Object* player = game.Player();
  if (!player) {
    state.SkipWithError("no player on the stage");
    return;
  }
  const Vec3 home = player->transform().position();

  std::vector<Handle<Object>> horde;
  for (int i = 0; i < enemies; ++i) {
    const float x =
        kStageStart + (kStageEnd - kStageStart) * (static_cast<float>(i) + 0.5f) / static_cast<float>(enemies);
    const Vec3 at = bench::StandingPlaceFrom(x);
    if (auto tmpl = bench::LoadTemplate(std::string("Templates/Enemies/Jungle/Enemy-Jungle-") + kKinds[i % 5] +
                                        ".template.json"))
      horde.push_back(game.world.Instantiate(*tmpl, at));
  }

  const std::string fx = "Templates/Effects/Abilities/";
  std::vector<EffectLoad> loads = {
      {"Projectiles-M2 Devil-Shair", 40, {0, 1.2f, 0}, 17, nullptr, {}},
      {"Ability-Kyudo-ArrowRain", 4, {0, 0, 0}, 12, nullptr, {}},
      {"Ability-Dual-BladeStorm", 4, {0, 0, 0}, 11, nullptr, {}},
      {"Ability-Falchion-BladeWave", 4, {0, 0, 0}, 0, nullptr, {}},
      {"Ability-Shair-Devil", 3, {0, 0.5f, 0}, 0, nullptr, {}},
  };
  for (EffectLoad& load : loads) load.tmpl = bench::LoadTemplate(fx + load.path + ".template.json");

  auto frame = [&] {
    if (Object* p = game.Player()) {
      p->transform().SetPosition(home);
      if (withEffects)
        for (EffectLoad& load : loads) TopUp(game.world, load, home);
    }
    game.Frame();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();

  std::vector<double> frameMs;
  double effectsSeen = 0;
  for (auto _ : state) {
    for (int i = 0; i < kMeasuredFrames; ++i) {
      const auto t0 = bench::ThreadClock::now();
      frame();
      frameMs.push_back(bench::Millis(bench::ThreadClock::now() - t0));
      for (const EffectLoad& load : loads) effectsSeen += static_cast<double>(load.alive.size());
    }
  }
  int alive = 0;
  for (const auto& h : horde) alive += h ? 1 : 0;
  state.counters["enemies"] = alive;
  state.counters["effects"] = effectsSeen / std::max<size_t>(1, frameMs.size());
  state.counters["p50_ms"] = Quantile(frameMs, 0.5);
  state.counters["p99_ms"] = Quantile(frameMs, 0.99);

  for (EffectLoad& load : loads)
    for (const auto& h : load.alive)
      if (h) game.world.Destroy(h.Get());
  for (const auto& h : horde)
    if (h) game.world.Destroy(h.Get());
  for (int i = 0; i < 150; ++i) game.Frame();
}

BENCHMARK(BM_AbilityEffects)
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->ArgNames({"enemies", "effects"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

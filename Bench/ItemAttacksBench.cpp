// Item projectiles hunting a late run's horde on the real first stage: the
// simulation time of a frame with 200 Jungle enemies spread ahead of the
// player and 40 homing item projectiles (Boomerang, Shuriken, Stone Cannon,
// Demonic Book copies in turn) in the air, topped up between frames as they
// are spent so the count holds. The enemies are given health enough to live
// through the run, so the hunt goes on; the player is kept immune.
//
// "baseline" is the same horde with no projectiles, to show what the hunt
// itself costs. Frame times are p50 and p99 in milliseconds.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=ItemAttacks
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"

namespace {

using namespace eng;
using bench::Millis;
using bench::Quantile;
using bench::StageGame;
using Clock = bench::ThreadClock;

constexpr int kEnemies = 200;
constexpr int kProjectiles = 40;
constexpr int kWarmUpFrames = 50;
constexpr int kMeasuredFrames = 250;
constexpr float kStageStart = 8, kStageEnd = 200;
constexpr std::int32_t kEnduringHealth = 1'000'000'000;

const char* const kShots[] = {"Projectiles-Boomerang", "Projectiles-Shuriken", "Projectiles-Cannon Ball",
                              "Projectiles-Wisp"};

// The game on "Stage1-1", kept for the whole run.
StageGame& HuntGame() {
  static StageGame game({.character = "Character-Kyudo", .seed = 7});
  return game;
}

void BM_ItemAttacks(benchmark::State& state) {
  const bool withProjectiles = state.range(0) != 0;
  StageGame& game = HuntGame();
  game.Enter();
  Rng().Seed(11);
  Object* player = game.Player();
  if (!player) {
    state.SkipWithError("no player on the stage");
    return;
  }
  auto enemyTemplate = bench::LoadTemplate("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json");
  std::vector<std::shared_ptr<const Template>> shots;
  for (const char* name : kShots)
    shots.push_back(bench::LoadTemplate(std::string("Templates/Effects/Items/") + name + ".template.json"));
  if (!enemyTemplate || std::find(shots.begin(), shots.end(), nullptr) != shots.end()) {
    state.SkipWithError("templates missing");
    return;
  }

  std::vector<Handle<Object>> horde;
  for (int i = 0; i < kEnemies; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(kEnemies);
    Object* enemy =
        game.world.Instantiate(*enemyTemplate, bench::StandingPlaceFrom(kStageStart + (kStageEnd - kStageStart) * u));
    if (!enemy) continue;
    if (auto* health = enemy->GetComponent<game::EnemyHealth>()) {
      health->maxHealth = kEnduringHealth;
      health->currentHealth = kEnduringHealth;
    }
    horde.push_back(enemy);
  }

  std::vector<Handle<Object>> flying;
  int launched = 0;
  const auto topUp = [&] {
    if (!withProjectiles) return;
    std::erase_if(flying, [](const Handle<Object>& h) { return !h || h->IsDestroyPending(); });
    const Vec3 at = player->transform().position();
    while (static_cast<int>(flying.size()) < kProjectiles) {
      Object* shot = game.world.Instantiate(*shots[launched % shots.size()], {at.x, at.y + 1, 0});
      ++launched;
      if (!shot) break;
      if (auto* homing = shot->GetComponent<game::ProjectilesHoming>()) homing->damage = 1;
      flying.push_back(shot);
    }
  };

  for (int i = 0; i < kWarmUpFrames; ++i) {
    topUp();
    game.Frame();
  }
  std::vector<double> frameMs;
  for (auto _ : state) {
    for (int i = 0; i < kMeasuredFrames; ++i) {
      topUp();
      const auto t0 = Clock::now();
      game.Frame();
      frameMs.push_back(Millis(Clock::now() - t0));
    }
  }
  int alive = 0;
  for (const auto& h : horde) alive += h ? 1 : 0;
  state.counters["enemies"] = alive;
  state.counters["projectiles"] = withProjectiles ? kProjectiles : 0;
  state.counters["launched"] = launched;
  state.counters["p50_ms"] = Quantile(frameMs, 0.5);
  state.counters["p99_ms"] = Quantile(frameMs, 0.99);

  for (const auto& h : flying)
    if (h) game.world.Destroy(h.Get());
  for (const auto& h : horde)
    if (h) game.world.Destroy(h.Get());
  for (int i = 0; i < 150; ++i) game.Frame();
}

BENCHMARK(BM_ItemAttacks)->Arg(0)->Arg(1)->ArgName("projectiles")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

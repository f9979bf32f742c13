// Items and capsules late in a run, on the real first stage: the simulation
// time of a frame with N items lying on the floor waiting to be picked up
// (their sparkles, their closed or open pickup triggers) and M capsules in
// flight, thrown together, and the frame on which the capsules land and turn
// into items.
//
// The game runs as the headless executable runs it: the real registry, the
// run-start scene, then "Stage1-1" with its enemies removed (so the figures
// are the items' own), every module installed. Each frame is 0.02 s, one
// physics step. Items and capsules are made through the item pool on the
// gameplay controller, from the shipped templates, spread along the floor
// ahead of the player and out of its reach.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=Items
//
// Counters (CPU time of the frame on the game's thread): "wait_p50_ms" / "wait_p99_ms" over frames with only the lying
// items, "flight_p50_ms" / "flight_p99_ms" over frames with the capsules in
// the air too, "landing_max_ms" the dearest frame while they land, "spawn_ms"
// the creation of the capsules (their copies and creation steps).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Items/Items.hpp"
#include "Scripts/Items/ItemsBall.hpp"
#include "Scripts/Items/ItemsPoolManager.hpp"
#include "Scripts/Tags.hpp"

namespace {

using namespace eng;
using bench::Millis;
using bench::Quantile;
using Clock = bench::ThreadClock;

constexpr int kSettleFrames = 150;   // 3 s: the items have landed and their windows opened
constexpr int kWaitFrames = 100;     // measured with the items alone
constexpr int kFlightFrames = 40;    // measured right after the throw: every capsule still rising or falling
constexpr int kLandingFrames = 200;  // long enough for every capsule to come down
constexpr float kAhead = 6, kSpread = 60;
constexpr float kDropHeight = 4;
constexpr float kCapsuleHeight = 6;

class ItemsGame : public bench::StageGame {
 public:
  static ItemsGame& Get() {
    static ItemsGame game;
    return game;
  }

  game::ItemsPoolManager* Pool() {
    Object* controller = world.FindWithTag(game::tags::kGameController);
    return controller ? controller->GetComponent<game::ItemsPoolManager>() : nullptr;
  }

  // Everything the last case made goes, so each case starts from the bare stage.
  void ClearItems() {
    for (const auto& o : world.objects())
      if (o->GetComponent<game::Items>() || o->GetComponent<game::ItemsBall>()) world.Destroy(o.get());
    for (int i = 0; i < 10; ++i) Frame();
  }

 private:
  ItemsGame() : StageGame({.character = "Character-Kyudo", .seed = 7, .withoutStageEnemies = true}) {}
};

// Spread along the floor ahead of the player, skipping pits.
std::vector<Vec3> PlacesAhead(float fromX, int count, float height) {
  std::vector<Vec3> places;
  for (int i = 0; i < count; ++i) {
    const float x = fromX + kAhead + kSpread * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    places.push_back(bench::StandingPlaceFrom(x, height));
  }
  return places;
}

void BM_ItemsLateRun(benchmark::State& state) {
  const int items = static_cast<int>(state.range(0));
  const int capsules = static_cast<int>(state.range(1));
  ItemsGame& game = ItemsGame::Get();
  game.Enter();
  Rng().Seed(13);
  Object* player = game.Player();
  game::ItemsPoolManager* pool = game.Pool();
  if (!player || !pool) {
    state.SkipWithError("no player or no item pool on the stage");
    return;
  }
  const float playerX = player->transform().position().x;
  const auto catalogue = game::ItemCatalogue();
  int made = 0;
  for (const Vec3& at : PlacesAhead(playerX, items, kDropHeight)) {
    const std::string name(catalogue[static_cast<std::size_t>(made) % catalogue.size()].objectName);
    made += pool->SpawnItemNamed(name, at) ? 1 : 0;
  }
  for (int i = 0; i < kSettleFrames; ++i) game.Frame();

  std::vector<double> waitMs, flightMs;
  double landingMaxMs = 0, spawnMs = 0;
  int opened = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWaitFrames; ++i) {
      const auto t0 = Clock::now();
      game.Frame();
      waitMs.push_back(Millis(Clock::now() - t0));
    }
    const auto spawnStart = Clock::now();
    const game::ItemRarity rarities[] = {game::ItemRarity::Common, game::ItemRarity::Uncommon, game::ItemRarity::Rare};
    int thrown = 0;
    for (const Vec3& at : PlacesAhead(playerX, capsules, kCapsuleHeight))
      pool->SpawnItemsBall(rarities[thrown++ % 3], at);
    spawnMs = Millis(Clock::now() - spawnStart);
    const std::size_t itemsBefore = game.world.FindObjectsOfType<game::Items>().size();
    for (int i = 0; i < kFlightFrames + kLandingFrames; ++i) {
      const auto t0 = Clock::now();
      game.Frame();
      const double ms = Millis(Clock::now() - t0);
      if (i < kFlightFrames)
        flightMs.push_back(ms);
      else
        landingMaxMs = std::max(landingMaxMs, ms);
    }
    opened = static_cast<int>(game.world.FindObjectsOfType<game::Items>().size() - itemsBefore);
  }
  state.counters["items"] = made;
  state.counters["capsules"] = capsules;
  state.counters["opened"] = opened;
  state.counters["wait_p50_ms"] = Quantile(waitMs, 0.5);
  state.counters["wait_p99_ms"] = Quantile(waitMs, 0.99);
  state.counters["flight_p50_ms"] = Quantile(flightMs, 0.5);
  state.counters["flight_p99_ms"] = Quantile(flightMs, 0.99);
  state.counters["landing_max_ms"] = landingMaxMs;
  state.counters["spawn_ms"] = spawnMs;
  game.ClearItems();
}

BENCHMARK(BM_ItemsLateRun)
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({0, 100})
    ->Args({100, 100})
    ->Args({300, 300})
    ->ArgNames({"items", "capsules"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

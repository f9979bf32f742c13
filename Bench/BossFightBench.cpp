// The boss fight at a stage's crystal portal: the simulation time of a frame
// on the real first stage with the shipped portal, before the fight (the
// portal idle), during it (the Jungle pair out, the player in the aura, the
// percentage climbing) and during the activation (the rebuilding, whose
// camera shake starts again every frame), against the same stage without a
// portal.
//
// The game runs as the headless executable runs it: the real registry, the
// run-start scene, then "Stage1-1" with its enemies removed (so the figures
// are the fight's own), every module installed. Each frame is 0.02 s, one
// physics step. The player stands in the aura, unhurt (immune), the bosses
// fight it.
//
//   build/release/Bench/shardfall_bench --benchmark_filter=BossFight
//
// Counters (CPU time of the frame on the game's thread, p50 and p99):
// "bare_*" the stage without a portal, "idle_*" with the portal before the
// fight, "fight_*" with the bosses out, "activation_*" while it rebuilds;
// "shakes_max" the camera shakes running at once during the activation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/ObjectNames.hpp"
#include "Scripts/Player/PlayerInteract.hpp"

namespace {

using namespace eng;
using bench::Millis;
using bench::Quantile;
using Clock = bench::ThreadClock;

constexpr int kMeasuredFrames = 200;
constexpr float kPortalX = 168, kPortalY = 4;  // the stage's portal spot

class BossFightGame : public bench::StageGame {
 public:
  BossFightGame() : StageGame({.character = "Character-Falchion", .seed = 7, .withoutStageEnemies = true}) {}

  // The stage's portal: the one it places, or the shipped template on its spot.
  game::CrystalPortal* Portal() {
    if (Object* placed = world.Find(game::names::kCrystalPortal)) return placed->GetComponent<game::CrystalPortal>();
    auto tmpl = bench::LoadTemplate("Templates/World/Crystal-Portal.template.json");
    if (!tmpl) return nullptr;
    Object* portal = world.Instantiate(*tmpl, {kPortalX, kPortalY, 0});
    portal->SetName(std::string(game::names::kCrystalPortal));
    return portal->GetComponent<game::CrystalPortal>();
  }

  void PlacePlayerAt(float x, float y) {
    if (Object* player = Player()) {
      player->transform().SetPosition({x, y + 0.05f, 0});
      if (auto* body = player->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    }
  }
};

void BM_BossFight(benchmark::State& state) {
  BossFightGame game;
  game.PlacePlayerAt(kPortalX - 1.2f, kPortalY);
  for (int i = 0; i < 20; ++i) game.Frame();
  std::vector<double> bare, idle, fight, activation;
  int shakesMax = 0;
  for (auto _ : state) {
    bare = game.Measure(kMeasuredFrames);
    game::CrystalPortal* portal = game.Portal();
    if (!portal) {
      state.SkipWithError("no crystal portal");
      return;
    }
    const Vec3 at = portal->transform().position();
    game.PlacePlayerAt(at.x - 1.2f, at.y);
    for (int i = 0; i < 20; ++i) game.Frame();
    idle = game.Measure(kMeasuredFrames);

    // Interact: the fight starts, the bosses come 1 s later.
    auto* interact = game.Player()->GetComponent<game::PlayerInteract>();
    for (int i = 0; i < 3; ++i) {
      interact->InterractThings();
      game.Frame();
    }
    interact->NotInterractThings();
    for (int i = 0; i < 60; ++i) game.Frame();
    auto* bosses = portal->GetComponent<game::CrystalPortalBosses>();
    if (!bosses->bossesArrived) {
      state.SkipWithError("the bosses did not arrive");
      return;
    }
    fight = game.Measure(kMeasuredFrames);

    // Won: the activation's 5 s of rebuilding.
    bosses->bossSpawnedCounter = 0;
    bosses->percentageCounter = 100;
    for (auto& boss : bosses->enemyBossSpawned)
      if (Object* o = boss.Get()) game.world.Destroy(o);
    game.Frame();
    for (int i = 0; i < 200; ++i) {
      const auto t0 = Clock::now();
      game.Frame();
      activation.push_back(Millis(Clock::now() - t0));
      shakesMax = std::max(shakesMax, portal->lifecycle().liveRoutines);
    }
  }
  state.counters["bare_p50_ms"] = Quantile(bare, 0.5);
  state.counters["bare_p99_ms"] = Quantile(bare, 0.99);
  state.counters["idle_p50_ms"] = Quantile(idle, 0.5);
  state.counters["idle_p99_ms"] = Quantile(idle, 0.99);
  state.counters["fight_p50_ms"] = Quantile(fight, 0.5);
  state.counters["fight_p99_ms"] = Quantile(fight, 0.99);
  state.counters["activation_p50_ms"] = Quantile(activation, 0.5);
  state.counters["activation_p99_ms"] = Quantile(activation, 0.99);
  state.counters["shakes_max"] = shakesMax;
}

BENCHMARK(BM_BossFight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

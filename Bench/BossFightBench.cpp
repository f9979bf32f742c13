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
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/App/App.hpp"
#include "Engine/App/Modules.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Physics/Rigidbody2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Crystal/CrystalPortal.hpp"
#include "Scripts/Crystal/CrystalPortalBosses.hpp"
#include "Scripts/GameRegistration.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/Player/PlayerInteract.hpp"

namespace {

using namespace eng;
// The frame's CPU time on this thread: the machine may be shared, and a wall clock would count the waits.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using time_point = std::chrono::time_point<Clock, duration>;
  static time_point now() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return time_point(duration(std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
  }
};

constexpr float kFrame = 0.02f;
constexpr int kMeasuredFrames = 200;
constexpr float kPortalX = 168, kPortalY = 4;  // the stage's portal spot

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

class BossFightGame {
 public:
  BossFightGame() {
    prefs_.OpenInMemory();
    SetCurrentPreferenceStore(&prefs_);
    prefs_.SetString("CharSelected", "Character-Falchion");
    prefs_.SetInt("HasPlayed", 1);
    analytics_.OpenInMemory();
    SetCurrentAnalytics(&analytics_);
    Rng().Seed(7);
    Assets().SetContentRoot(std::string(SHARDFALL_SOURCE_DIR) + "/Content");
    RegisterEngineComponents();
    const GameSetup setup = game::MakeGameSetup();
    setup.registerComponents();
    SetCurrentWorld(&world);
    LoadLayerSettings("Settings/Layers.json");
    LoadPhysicsSettings("Settings/Physics.json");
    ModuleConfig config;
    config.headless = true;
    if (!StartEngineModules(world, config)) std::fprintf(stderr, "the engine's modules did not start\n");
    if (setup.onWorldReady) setup.onWorldReady(world);
    world.LoadSceneNow(setup.runStartScene);
    Frame();
    world.LoadScene("Stage1-1");
    for (int i = 0; i < 200; ++i) Frame();  // the spawn intro: the player stands on the stage
    for (Object* enemy : world.FindAllWithTag("Enemies")) world.Destroy(enemy);
    Frame();
  }

  World world;

  Object* Player() { return world.FindWithTag("Player"); }

  void Frame() {
    if (Object* player = Player())
      if (auto* health = player->GetComponent<game::PlayerHealth>()) health->immune = true;
    BeginInputFrame();
    world.Frame(kFrame);
  }

  std::vector<double> Measure(int frames) {
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
      const auto t0 = Clock::now();
      Frame();
      ms.push_back(Millis(Clock::now() - t0));
    }
    return ms;
  }

  // The stage's portal: the one it places, or the shipped template on its spot.
  game::CrystalPortal* Portal() {
    if (Object* placed = world.Find(game::CrystalPortal::kObjectName))
      return placed->GetComponent<game::CrystalPortal>();
    std::string error;
    auto tmpl = Assets().Load<Template>("Templates/World/Crystal-Portal.template.json", error);
    if (!tmpl) return nullptr;
    Object* portal = world.Instantiate(*tmpl, {kPortalX, kPortalY, 0});
    portal->SetName(game::CrystalPortal::kObjectName);
    return portal->GetComponent<game::CrystalPortal>();
  }

  void PlacePlayerAt(float x, float y) {
    if (Object* player = Player()) {
      player->transform().SetPosition({x, y + 0.05f, 0});
      if (auto* body = player->GetComponent<Rigidbody2D>()) body->SetVelocity({0, 0});
    }
  }

 private:
  PreferenceStore prefs_;
  AnalyticsService analytics_;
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
  game.world.Clear();
  SetCurrentWorld(nullptr);
}

BENCHMARK(BM_BossFight)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

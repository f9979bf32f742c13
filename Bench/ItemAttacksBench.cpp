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
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Engine/App/App.hpp"
#include "Engine/App/Modules.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/GameRegistration.hpp"
#include "Scripts/Items/ProjectilesHoming.hpp"
#include "Scripts/Player/PlayerHealth.hpp"

namespace {

using namespace eng;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 0.02f;
constexpr int kEnemies = 200;
constexpr int kProjectiles = 40;
constexpr int kWarmUpFrames = 50;
constexpr int kMeasuredFrames = 250;
constexpr float kStageStart = 8, kStageEnd = 200;
constexpr std::int32_t kEnduringHealth = 1'000'000'000;

const char* const kShots[] = {"Projectiles-Boomerang", "Projectiles-Shuriken", "Projectiles-Cannon Ball",
                              "Projectiles-Wisp"};

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5))];
}

// The game as the headless executable sets it up, on "Stage1-1".
class HuntGame {
 public:
  static HuntGame& Get() {
    static HuntGame game;
    return game;
  }

  World world;

  void Enter() {
    SetCurrentWorld(&world);
    SetCurrentPreferenceStore(&prefs_);
    SetCurrentAnalytics(&analytics_);
    LoadLayerSettings("Settings/Layers.json");
    LoadPhysicsSettings("Settings/Physics.json");
  }

  Object* Player() { return world.FindWithTag("Player"); }

  void Frame() {
    if (Object* player = Player())
      if (auto* health = player->GetComponent<game::PlayerHealth>()) health->immune = true;
    BeginInputFrame();
    world.Frame(kFrame);
  }

 private:
  HuntGame() {
    prefs_.OpenInMemory();
    SetCurrentPreferenceStore(&prefs_);
    prefs_.SetString("CharSelected", "Character-Kyudo");
    prefs_.SetInt("HasPlayed", 1);
    analytics_.OpenInMemory();
    SetCurrentAnalytics(&analytics_);
    Rng().Seed(7);
    Assets().SetContentRoot(std::string(SHARDFALL_SOURCE_DIR) + "/Content");
    RegisterEngineComponents();
    const GameSetup setup = game::MakeGameSetup();
    setup.registerComponents();
    SetCurrentWorld(&world);
    ModuleConfig config;
    config.headless = true;
    if (!StartEngineModules(world, config)) std::fprintf(stderr, "the engine's modules did not start\n");
    if (setup.onWorldReady) setup.onWorldReady(world);
    world.LoadSceneNow(setup.runStartScene);
    Frame();
    world.LoadScene("Stage1-1");
    for (int i = 0; i < 200; ++i) Frame();
    if (world.activeSceneName() != "Stage1-1") std::fprintf(stderr, "Stage1-1 did not load\n");
  }

  PreferenceStore prefs_;
  AnalyticsService analytics_;
};

std::shared_ptr<const Template> Load(const std::string& path) {
  std::string error;
  auto t = Assets().Load<Template>(path, error);
  if (!t) std::fprintf(stderr, "%s\n", error.c_str());
  return t;
}

bool GroundAt(float x, float& y) {
  const RaycastHit2D hit =
      Physics2D::Raycast({x, 30}, {0, -1}, 40, 1u << static_cast<unsigned>(NameToLayer("Ground")), false);
  if (!hit) return false;
  y = hit.point.y + 0.05f;
  return true;
}

void BM_ItemAttacks(benchmark::State& state) {
  const bool withProjectiles = state.range(0) != 0;
  HuntGame& game = HuntGame::Get();
  game.Enter();
  Rng().Seed(11);
  Object* player = game.Player();
  if (!player) {
    state.SkipWithError("no player on the stage");
    return;
  }
  auto enemyTemplate = Load("Templates/Enemies/Jungle/Enemy-Jungle-Melee.template.json");
  std::vector<std::shared_ptr<const Template>> shots;
  for (const char* name : kShots)
    shots.push_back(Load(std::string("Templates/Effects/Items/") + name + ".template.json"));
  if (!enemyTemplate || std::find(shots.begin(), shots.end(), nullptr) != shots.end()) {
    state.SkipWithError("templates missing");
    return;
  }

  std::vector<Handle<Object>> horde;
  for (int i = 0; i < kEnemies; ++i) {
    const float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(kEnemies);
    float x = kStageStart + (kStageEnd - kStageStart) * u;
    float y = 0;
    for (int tries = 0; !GroundAt(x, y) && tries < 40; ++tries) x += 0.5f;
    Object* enemy = game.world.Instantiate(*enemyTemplate, {x, y, 0});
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

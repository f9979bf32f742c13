// Status effects and the HUD late in a run, on the real first stage.
//
// BM_StatusRowsLateRun: N Jungle enemies of mixed kinds spread along the
// stage, each carrying poison, bleed, a slow and the curse of thorns (a
// quarter also frozen), renewed every 2 s as a player's hits would; their
// icons stand in their rows with their bars counting down, the ticks land
// through EnemyHealth::TakeDamage with their damage numbers. The same
// enemies are timed first without effects, so the difference is what the
// effects cost.
//
// BM_HudLateRun: the gameplay HUD at its fullest (all 52 items on the items
// panel, half of them twice, the player's five condition and buff icons
// running, an ability cooling down), timed with the HUD shown and then hidden.
//
// The game runs as the headless executable runs it: the real registry, the
// run-start scene, then "Stage1-1" with its own enemies removed, every module
// installed, each frame 0.02 s (one physics step). The player is kept immune.
//
//   build/release/Bench/shardfall_bench --benchmark_filter='StatusRows|Hud'
//
// Counters (CPU time of a frame on the game's thread): "bare_p50_ms" /
// "bare_p99_ms" without effects (or with the HUD hidden), "status_p50_ms" /
// "status_p99_ms" with them (or "hud_*" with the HUD shown), "icons" the
// icons standing at the end, "us_per_enemy" the p50 difference per enemy.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "Bench/BenchSupport.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/Enemy/EnemyHealth.hpp"
#include "Scripts/Enemy/EnemyStatus.hpp"
#include "Scripts/Items/ItemCatalogue.hpp"
#include "Scripts/Items/ItemsDisplayManagerUI.hpp"
#include "Scripts/Items/PlayerStatsCalculator.hpp"
#include "Scripts/Player/PlayerAbilities.hpp"
#include "Scripts/Player/PlayerStatusGUI.hpp"
#include "Scripts/Tags.hpp"
#include "Scripts/User Interface/ModifierStatusGUI.hpp"

namespace {

using namespace eng;
using bench::Quantile;

constexpr int kWarmUpFrames = 50;     // a second: they land and start walking
constexpr int kMeasuredFrames = 250;  // 5 s: every tick rhythm comes round
constexpr int kRenewEveryFrames = 100;
constexpr float kStageStart = 8, kStageEnd = 200;
constexpr std::int32_t kUnkillable = 100000000;
const char* const kKinds[] = {"Melee", "Ranged", "Melee", "Charger", "Melee", "Ranged", "Melee", "Healer"};

bench::StageGame& StatusGame() {
  static bench::StageGame game({.character = "Character-Falchion", .seed = 7, .withoutStageEnemies = true});
  return game;
}

game::PlayerStatsCalculator* Stats(bench::StageGame& game) {
  Object* body = game.world.FindWithTag(game::tags::kPlayerBody);
  return body ? body->GetComponent<game::PlayerStatsCalculator>() : nullptr;
}

std::vector<Object*> PlaceEnemies(bench::StageGame& game, int count) {
  std::vector<Object*> made;
  const float from = game.Player()->transform().position().x + kStageStart;
  for (int i = 0; i < count; ++i) {
    const std::string kind = kKinds[static_cast<std::size_t>(i) % std::size(kKinds)];
    const auto tmpl = bench::LoadTemplate("Templates/Enemies/Jungle/Enemy-Jungle-" + kind + ".template.json");
    if (!tmpl) break;
    const float x = from + (kStageEnd - kStageStart) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
    if (Object* enemy = game.world.Instantiate(*tmpl, bench::StandingPlaceFrom(x, 0.1f))) made.push_back(enemy);
  }
  game.Frame();  // they start: their health fills
  for (Object* enemy : made)
    if (auto* health = enemy->GetComponent<game::EnemyHealth>())
      health->maxHealth = health->currentHealth = kUnkillable;
  return made;
}

void Afflict(const std::vector<Object*>& enemies, bool firstTime) {
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    auto* status = enemies[i]->GetComponent<game::EnemyStatus>();
    if (!status) continue;
    status->Poisoning();
    status->Bleeding();
    status->Slowing();
    if (i % 4 == 0) status->Freezing();
    if (firstTime) status->CursingOfThorns();
  }
}

int IconsStanding(World& world) { return static_cast<int>(world.FindObjectsOfType<game::ModifierStatusGUI>().size()); }

void BM_StatusRowsLateRun(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  bench::StageGame& game = StatusGame();
  game.Enter();
  Rng().Seed(11);
  game::PlayerStatsCalculator* stats = Stats(game);
  if (!game.Player() || !stats) {
    state.SkipWithError("no player or stats holder on the stage");
    return;
  }
  stats->poisonDamage = 12;
  stats->bleedDamage = 5;
  stats->slowDur = 5;
  stats->durFreeze = 2;
  const std::vector<Object*> enemies = PlaceEnemies(game, count);
  for (int i = 0; i < kWarmUpFrames; ++i) game.Frame();

  std::vector<double> bare, afflicted;
  int icons = 0;
  for (auto _ : state) {
    bare = game.Measure(kMeasuredFrames);
    Afflict(enemies, true);
    for (int frame = 0; frame < kMeasuredFrames; frame += kRenewEveryFrames) {
      const std::vector<double> part = game.Measure(kRenewEveryFrames);
      afflicted.insert(afflicted.end(), part.begin(), part.end());
      Afflict(enemies, false);
    }
    icons = IconsStanding(game.world);
  }
  const double bareP50 = Quantile(bare, 0.5), statusP50 = Quantile(afflicted, 0.5);
  state.counters["enemies"] = static_cast<double>(enemies.size());
  state.counters["icons"] = icons;
  state.counters["bare_p50_ms"] = bareP50;
  state.counters["bare_p99_ms"] = Quantile(bare, 0.99);
  state.counters["status_p50_ms"] = statusP50;
  state.counters["status_p99_ms"] = Quantile(afflicted, 0.99);
  state.counters["us_per_enemy"] = enemies.empty() ? 0 : (statusP50 - bareP50) * 1000 / static_cast<double>(count);
  for (Object* enemy : enemies) game.world.Destroy(enemy);
  for (int i = 0; i < 60; ++i) game.Frame();  // the damage numbers and ice effects go too
}

BENCHMARK(BM_StatusRowsLateRun)
    ->Arg(50)
    ->Arg(200)
    ->Arg(500)
    ->ArgName("enemies")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_HudLateRun(benchmark::State& state) {
  bench::StageGame& game = StatusGame();
  game.Enter();
  Object* panelObject = game.world.Find("ItemsPanel");
  Object* hud = game.world.Find("HUD");
  Object* player = game.Player();
  auto* panel = panelObject ? panelObject->GetComponent<game::ItemsDisplayManagerUI>() : nullptr;
  auto* statusIcons = player ? player->GetComponent<game::PlayerStatusGUI>() : nullptr;
  auto* abilities = player ? player->GetComponent<game::PlayerAbilities>() : nullptr;
  if (!panel || !hud || !statusIcons || !abilities) {
    state.SkipWithError("no HUD, items panel or character pieces");
    return;
  }
  int pickups = 0, kinds = 0;
  for (const auto& item : game::ItemCatalogue()) {
    for (int times = 0; times < 1 + kinds % 2; ++times, ++pickups)
      panel->SpawnDisplayItemsGUI(std::string(item.objectName));
    ++kinds;
  }
  const auto keepEverythingRunning = [&] {
    for (const char* name :
         {"Buff-AttackUp", "Buff-AttackSpeedUp", "Buff-MovementUp", "Status-Freeze", "Status-Burning"})
      statusIcons->SpawnDisplayStatusGUI(name, 30);
    abilities->delayM1 = abilities->initDelayM1 = 20;
  };
  keepEverythingRunning();
  for (int i = 0; i < kWarmUpFrames; ++i) game.Frame();

  std::vector<double> shown, hidden;
  for (auto _ : state) {
    keepEverythingRunning();
    shown = game.Measure(kMeasuredFrames);
    hud->SetActive(false);
    hidden = game.Measure(kMeasuredFrames);
    hud->SetActive(true);
  }
  state.counters["kinds"] = kinds;
  state.counters["pickups"] = pickups;
  state.counters["hud_p50_ms"] = Quantile(shown, 0.5);
  state.counters["hud_p99_ms"] = Quantile(shown, 0.99);
  state.counters["bare_p50_ms"] = Quantile(hidden, 0.5);
  state.counters["bare_p99_ms"] = Quantile(hidden, 0.99);
}

BENCHMARK(BM_HudLateRun)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

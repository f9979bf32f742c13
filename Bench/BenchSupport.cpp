/*
 * Sets up a headless game on a stage and gives the benchmarks their timing, statistics and
 * placement helpers. The StageGame constructor fills in-memory stores, registers components,
 * starts the modules, then steps through the run-start scene into the stage. After that, callers
 * drive it through Frame or Measure, both ending in one fixed world step. The current world,
 * stores and settings are shared by the process, so Enter must point them back at this game before
 * it is used again.
 */
#include "Bench/BenchSupport.hpp"

#include <time.h>

#include <algorithm>
#include <cstdio>

#include "Engine/App/App.hpp"
#include "Engine/App/Modules.hpp"
#include "Engine/Content/LayerSettings.hpp"
#include "Engine/Core/Asset.hpp"
#include "Engine/Core/Layers.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Physics/Physics2D.hpp"
#include "Engine/Util/Random.hpp"
#include "Scripts/GameRegistration.hpp"
#include "Scripts/Player/PlayerHealth.hpp"
#include "Scripts/PrefKeys.hpp"
#include "Scripts/Tags.hpp"

namespace bench {

using namespace eng;

ThreadClock::time_point ThreadClock::now() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  // Seconds are widened to 64 bits before the multiplication, which a 32-bit type would overflow
  // after about 2 s.
  return time_point(duration(std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec));
}

double Millis(ThreadClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double Seconds(ThreadClock::duration d) { return std::chrono::duration<double>(d).count(); }

double Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  // Adding 0.5 before the cast rounds to the nearest index: for 250 samples and q 0.99, 246.51 +
  // 0.5 gives index 247.
  const double at = q * static_cast<double>(samples.size() - 1) + 0.5;
  return samples[std::min(samples.size() - 1, static_cast<size_t>(at))];
}

namespace {
constexpr int kSpawnIntroFrames = 200;  // 4 s: past the intro, the player stands on the stage
}

StageGame::StageGame(const StageOptions& options) : stage_(options.stage) {
  prefs_.OpenInMemory();
  SetCurrentPreferenceStore(&prefs_);
  prefs_.SetString(game::prefkeys::kCharSelected, options.character);
  prefs_.SetInt(game::prefkeys::kHasPlayed, 1);
  if (options.difficulty >= 0) prefs_.SetInt(game::prefkeys::kDifficulty, options.difficulty);
  analytics_.OpenInMemory();
  SetCurrentAnalytics(&analytics_);
  Rng().Seed(options.seed);
  Assets().SetContentRoot(std::string(SHARDFALL_SOURCE_DIR) + "/Content");
  RegisterEngineComponents();
  const GameSetup setup = game::MakeGameSetup();
  setup.registerComponents();
  SetCurrentWorld(&world);
  ModuleConfig config;
  config.headless = true;
  // A failed start is only reported; construction goes on.
  if (!StartEngineModules(world, config)) std::fprintf(stderr, "the engine's modules did not start\n");
  if (setup.onWorldReady) setup.onWorldReady(world);
  world.LoadSceneNow(setup.runStartScene);
  Frame();
  world.LoadScene(stage_);
  for (int i = 0; i < kSpawnIntroFrames; ++i) Frame();
  if (!onStage()) std::fprintf(stderr, "%s did not load\n", stage_.c_str());
  if (options.withoutStageEnemies) {
    for (Object* enemy : world.FindAllWithTag(game::tags::kEnemies)) world.Destroy(enemy);
    Frame();
  }
}

StageGame::~StageGame() {
  // Before the store and the analytics go: the world's objects may write to them as they are destroyed.
  Enter();
  world.Clear();
  if (&Prefs() == &prefs_) SetCurrentPreferenceStore(nullptr);
  if (&Analytics() == &analytics_) SetCurrentAnalytics(nullptr);
  SetCurrentWorld(nullptr);
}

// The world keeps what earlier cases left in it, and the random generator is not reseeded, so a
// case wanting repeatable draws seeds it after this call.
void StageGame::Enter() {
  SetCurrentWorld(&world);
  SetCurrentPreferenceStore(&prefs_);
  SetCurrentAnalytics(&analytics_);
  LoadLayerSettings("Settings/Layers.json");
  LoadPhysicsSettings("Settings/Physics.json");
}

Object* StageGame::Player() { return world.FindWithTag(game::tags::kPlayer); }

void StageGame::Frame() {
  // Set before every step, so that it also covers a player who appears after a scene change.
  if (Object* player = Player())
    if (auto* health = player->GetComponent<game::PlayerHealth>()) health->immune = true;
  BeginInputFrame();
  world.Frame(kFrameSeconds);
}

std::vector<double> StageGame::Measure(int frames) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const auto t0 = ThreadClock::now();
    Frame();
    ms.push_back(Millis(ThreadClock::now() - t0));
  }
  return ms;
}

bool StageGame::onStage() const { return world.activeSceneName() == stage_; }

std::shared_ptr<const Template> LoadTemplate(const std::string& path) {
  std::string error;
  auto t = Assets().Load<Template>(path, error);
  if (!t) std::fprintf(stderr, "%s\n", error.c_str());
  return t;
}

bool GroundAt(float x, float& y) {
  // The ray runs from height 30 down to -10; ground outside that span counts as a pit, and y is
  // then left untouched.
  const RaycastHit2D hit =
      Physics2D::Raycast({x, 30}, {0, -1}, 40, 1u << static_cast<unsigned>(NameToLayer("Ground")), false);
  if (!hit) return false;
  y = hit.point.y;
  return true;
}

Vec3 StandingPlaceFrom(float x, float lift) {
  float y = 0;
  // If all 41 probes miss, x has moved 20 m and y is still 0, so the place returned may have no
  // ground.
  for (int tries = 0; !GroundAt(x, y) && tries < 40; ++tries) x += 0.5f;
  return {x, y + lift, 0};
}

}  // namespace bench

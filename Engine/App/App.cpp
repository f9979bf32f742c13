#include "Engine/App/App.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string_view>
#include <thread>
#include <vector>

#include "Engine/App/FrameTimes.hpp"
#include "Engine/App/Modules.hpp"
#include "Engine/App/Options.hpp"
#include "Engine/App/Replay.hpp"
#include "Engine/App/ReplaySession.hpp"
#include "Engine/App/Report.hpp"
#include "Engine/App/ScriptedInput.hpp"
#include "Engine/Audio/AudioEvents.hpp"
#include "Engine/Core/ContentFile.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/Template.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Input/Input.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/LogLimits.hpp"
#include "Engine/Util/Random.hpp"

namespace eng {
namespace {

bool g_quitRequested = false;
bool g_developerMode = false;
ReplaySession* g_replay = nullptr;

namespace fs = std::filesystem;

std::string FindContentRoot(const Options& o) {
  if (!o.contentRoot.empty()) return o.contentRoot;
  std::vector<fs::path> candidates;
  if (char* base = SDL_GetBasePath()) {
    fs::path b(base);
    SDL_free(base);
    candidates.push_back(b / "Content");
    candidates.push_back(b / ".." / "Content");
    candidates.push_back(b / ".." / ".." / "Content");
  }
  candidates.push_back(fs::path(SHARDFALL_SOURCE_DIR) / "Content");
  for (auto& c : candidates) {
    std::error_code ec;
    if (fs::is_directory(c, ec)) return fs::weakly_canonical(c, ec).string();
  }
  return (fs::path(SHARDFALL_SOURCE_DIR) / "Content").string();
}

std::string DataFolder() {
  if (char* p = SDL_GetPrefPath("Shardfall", "Shardfall")) {
    std::string s(p);
    SDL_free(p);
    return s;
  }
  return "./";
}

bool IsPortalOnly(const GameSetup& setup, const std::string& scene) {
  for (const auto& s : setup.portalOnlyScenes)
    if (s == scene) return true;
  return false;
}

// The templates "spawn" in an input script may name: by content path
// ("Templates/Items/Common/Item-Whetstone", the ".template.json" optional), or
// by the name of the root object when no other template's root has that name.
// A shared name (an item and its HUD icon are both "Item-Whetstone") is
// refused with the paths to choose from, never settled by the order the files
// happen to be found in.
class TemplateIndex {
 public:
  // The content path of the template `name` picks, or empty with `error` set.
  std::string Find(const std::string& name, std::string& error) {
    if (!built_) Build();
    if (name.find('/') != std::string::npos) {
      std::string path = NormalContentPath(name);
      if (!path.empty() && !path.ends_with(kSuffix)) path += kSuffix;
      if (!path.empty() && paths_.count(path)) return path;
      error = "no template at '" + name + "'";
      return {};
    }
    auto it = byName_.find(name);
    if (it == byName_.end()) {
      error = "no template whose root object is named '" + name + "'";
      return {};
    }
    if (it->second.size() > 1) {
      error = "'" + name + "' is the root of " + std::to_string(it->second.size()) + " templates (";
      for (size_t i = 0; i < it->second.size(); ++i)
        error += (i ? ", " : "") + it->second[i].substr(0, it->second[i].size() - kSuffix.size());
      error += "): spawn one by its path";
      return {};
    }
    return it->second.front();
  }

 private:
  static constexpr std::string_view kSuffix = ".template.json";
  void Build() {
    built_ = true;
    std::error_code ec;
    fs::path root(Assets().contentRoot());
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      if (!it->path().filename().string().ends_with(kSuffix)) continue;
      std::string rel = fs::relative(it->path(), root, ec).generic_string();
      std::string error;
      auto t = Assets().Load<Template>(rel, error);
      if (!t) continue;
      paths_.insert(rel);
      byName_[t->rootName()].push_back(rel);
    }
    for (auto& [name, paths] : byName_) std::sort(paths.begin(), paths.end());
  }
  bool built_ = false;
  std::set<std::string> paths_;
  std::map<std::string, std::vector<std::string>> byName_;
};

class AppScriptSink : public ScriptSink {
 public:
  explicit AppScriptSink(World& world) : world_(world) {}
  void SetControl(const std::string& control, bool down) override { ScriptControl(control, down); }
  void ClickDown(const std::string& name) override {
    if (!ScriptClick(world_, name, true)) LogError("Input script: no clickable button on an object named '{}'", name);
  }
  void ClickUp(const std::string& name) override { ScriptClick(world_, name, false); }
  void Key(const std::string& key) override { ScriptKey(key); }
  void AppEvent(const std::string& event) override { ScriptAppEvent(world_, event); }
  void Spawn(const std::string& name, std::optional<Vec2> at) override {
    // Recorded as asked, so a playback meets the same template (or the same refusal).
    if (g_replay) g_replay->RecordSpawn(name, at);
    std::string error;
    std::string path = templates_.Find(name, error);
    if (path.empty()) {
      LogError("Input script: spawn {}", error);
      return;
    }
    auto tmpl = Assets().Load<Template>(path);
    if (!tmpl) return;
    Vec3 position;
    if (at) {
      position = Vec3(at->x, at->y, 0);
    } else if (Object* player = world_.FindWithTag("Player")) {
      Vec3 p = player->transform().position();
      position = p + Vec3(player->transform().IsMirrored() ? -1.0f : 1.0f, 0, 0);
    }
    world_.Instantiate(*tmpl, position);
  }

 private:
  World& world_;
  TemplateIndex templates_;
};

bool WriteTextFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << text;
  return bool(out);
}

// A replay that plays back to a different state than it recorded.
constexpr int kReplayPartedStatus = 5;

// One run of the app: what start-up made, what the frames change, what the report reads.
struct AppRun {
  AppRun(const Options& o, const GameSetup& g, PreferenceStore& p, World& w, ReplaySession& r)
      : options(o), setup(g), prefs(p), world(w), replay(r) {}
  const Options& options;
  const GameSetup& setup;
  PreferenceStore& prefs;
  World& world;
  ReplaySession& replay;
  ScriptedInput script;
  std::string firstScene;
  std::string thenScene;  // a portal-only scene, entered after the first frame
  FrameTimes frameMs;
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  double startUpMs = -1;  // until the first frame in the scene asked for
};

// A frame that finishes well before the display would show the next one sleeps the rest
// of the display's period, so a window whose presenting does not wait for the display
// (vsync not in effect) does not spin. With vsync in effect presenting already takes
// about the whole period, and the pacer never sleeps.
class FramePacer {
 public:
  explicit FramePacer(int refreshHz) : period_(std::chrono::duration<double>(1.0 / (refreshHz > 0 ? refreshHz : 60))) {}
  void EndFrame() {
    auto now = std::chrono::steady_clock::now();
    auto due = lastEnd_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(period_);
    if (now - lastEnd_ < period_ * 0.75) {
      std::this_thread::sleep_until(due);
      lastEnd_ = due;
    } else {
      lastEnd_ = now;
    }
  }

 private:
  std::chrono::duration<double> period_;
  std::chrono::steady_clock::time_point lastEnd_ = std::chrono::steady_clock::now();
};

// Modules, the input script and the first scene. Returns the exit status so far.
int StartRun(AppRun& run) {
  const Options& options = run.options;
  World& world = run.world;
  int status = 0;
  world.AddSceneLoadedListener([&prefs = run.prefs](const std::string&) { prefs.Flush(); });
  if (!options.clearTags.empty())
    world.AddSceneLoadedListener([&world, &options](const std::string&) {
      for (const std::string& tag : options.clearTags)
        for (Object* object : world.FindAllWithTag(tag)) world.Destroy(object);
    });
  ModuleConfig config{options.headless, g_developerMode, options.width, options.height, run.setup.title};
  if (!StartEngineModules(world, config)) {
    LogError("Start-up failed");
    status = 3;
  }
  if (run.setup.onWorldReady) run.setup.onWorldReady(world);
  run.replay.Listen(GetInput());
  if (run.replay.playing()) SetPlatformPlayback(true);

  std::string error;
  if (status == 0 && !options.inputFile.empty() && !run.script.LoadFile(options.inputFile, error)) {
    LogError("{}", error);
    status = 2;
  }

  run.firstScene = options.scene.empty() ? run.setup.openingScene : options.scene;
  if (!options.scene.empty() && IsPortalOnly(run.setup, options.scene) && !run.setup.runStartScene.empty()) {
    run.firstScene = run.setup.runStartScene;
    run.thenScene = options.scene;
  }
  if (status == 0 && !world.LoadSceneNow(run.firstScene)) status = 3;
  return status;
}

bool ShouldStop(const AppRun& run) {
  const Options& options = run.options;
  const TimeState& time = run.world.time();
  if (g_quitRequested) return true;
  if (options.frames && time.frameCount >= *options.frames) return true;
  if (options.seconds) {
    // Headless runs count frames, so "--seconds 2 --fps 50" is exactly 100 frames.
    if (options.headless) return time.frameCount >= int64_t(std::ceil(*options.seconds * options.fps - 1e-6));
    return time.unscaledTime >= *options.seconds;
  }
  return false;
}

// The frames until the run ends. Returns the exit status: 3 when the scene asked for on
// the command line refuses to load after the run-start scene.
int RunFrames(AppRun& run) {
  const Options& options = run.options;
  World& world = run.world;
  AppScriptSink sink(world);
  FramePacer pacer(DisplayRefreshRate());
  bool awaitingScene = !run.thenScene.empty();
  auto last = std::chrono::steady_clock::now();
  const float headlessDt = 1.0f / float(options.fps);
  ReplaySession& replay = run.replay;
  for (;;) {
    if (replay.PlaybackOver(world.time().frameCount)) return 0;
    BeginInputFrame();
    replay.BeginInput(world.time().frameCount);
    if (!options.headless) {
      if (!PumpPlatformEvents(world)) return 0;
      if (FocusLostThisFrame()) run.prefs.Flush();
    }
    if (replay.playing())
      replay.PlayInput(world, GetInput(), sink);
    else
      run.script.Update(world.time().unscaledTime, sink);
    replay.EndInput();

    float dt = headlessDt;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      last = now;
    }
    dt = replay.Step(dt);
    auto t0 = std::chrono::steady_clock::now();
    if (run.startUpMs < 0 && !awaitingScene)
      run.startUpMs = std::chrono::duration<double, std::milli>(t0 - run.started).count();
    world.Frame(dt);
    run.frameMs.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    run.prefs.Tick(world.time().unscaledTime);
    std::string parted;
    if (!replay.AfterFrame(world, run.prefs, parted)) {
      LogError("{}", parted);
      return kReplayPartedStatus;
    }

    if (world.time().frameCount == 1 && !run.thenScene.empty()) {
      world.LoadScene(run.thenScene);
    } else if (awaitingScene && !world.loadPending()) {
      awaitingScene = false;
      if (world.activeSceneName() != run.thenScene) {
        LogError("Scene '{}' was asked for on the command line and did not load", run.thenScene);
        return 3;
      }
    }
    if (!options.headless) {
      RenderWorld(world);
      pacer.EndFrame();
    }
    if (ShouldStop(run)) return 0;
  }
}

// The screenshot and the report. Returns the exit status: 4 when the report cannot be written.
int FinishRun(AppRun& run, int status, uint64_t seed) {
  const Options& options = run.options;
  World& world = run.world;
  if (!options.screenshotFile.empty() && status == 0) {
    if (!SaveScreenshot(world, options.screenshotFile, options.width, options.height))
      LogError("Screenshot '{}' could not be written", options.screenshotFile);
  }
  run.prefs.Flush();
  if (options.reportFile.empty()) return status;

  Json report = CollectReportSections();
  report["frames"] = world.time().frameCount;
  report["gameTime"] = world.time().time;
  report["realTime"] = world.time().unscaledTime;
  report["scene"] = world.activeSceneName();
  report["scenesLoaded"] = world.scenesLoaded();
  std::map<std::string, int> byTag;
  for (const auto& o : world.objects()) byTag[o->tag()] += 1;
  report["objectsByTag"] = byTag;
  report["prefs"] = PreferencesToJson(run.prefs);
  if (!report.contains("analytics")) report["analytics"] = Json::array();
  if (!report.contains("audio")) report["audio"] = Json::array();
  report["errors"] = LoggedErrors();
  // What the capped records left out of a long run, so a short list is never mistaken for a whole one.
  report["dropped"] = {{"errors", DroppedLoggedErrorCount()},
                       {"audio", DroppedAudioEventCount()},
                       {"analytics", Analytics().unlistedCount()}};
  // Every wall-clock figure stays under frameMs: the rest of a report is the same for one seed.
  report["frameMs"] = FrameTimeSummary(run.frameMs);
  report["frameMs"]["startUp"] = run.startUpMs < 0 ? Json(nullptr) : Json(run.startUpMs);
  report["dump"] = DumpObjects(world, options.dumpNames);
  report["seed"] = seed;
  if (!WriteTextFile(options.reportFile, ReportText(report) + "\n")) {
    LogError("Report '{}' could not be written", options.reportFile);
    if (status == 0) status = 4;
  }
  return status;
}

}  // namespace

void RequestQuit() { g_quitRequested = true; }

std::string SaveRunReplay(std::string& error) {
  if (!g_replay) {
    error = "no run is being played";
    return "";
  }
  return g_replay->SaveCopy(error);
}

std::string RunReplayPath() { return g_replay ? g_replay->recordingPath() : std::string(); }
bool DeveloperMode() { return g_developerMode; }

namespace {

// A replay asked for on the command line: the recording is read and checked, and the options take the run's start
// from it. Returns false, with the message printed, when it cannot be played.
bool LoadPlayback(Options& options, const std::string& replayFolder, ReplaySession& replay) {
  std::string file = options.replayFile;
  if (options.replayLast && (file = LastRunReplay(replayFolder)).empty()) {
    std::fprintf(stderr, "--replay-last: no run has been recorded in %s\n", replayFolder.c_str());
    return false;
  }
  std::string error;
  Replay recorded;
  if (!recorded.LoadFile(file, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  if (recorded.version != ReplaySession::BuildVersion()) {
    std::fprintf(stderr, "replay %s was recorded by %s; this is %s, which would not play it the same: it is refused\n",
                 file.c_str(), recorded.version.c_str(), ReplaySession::BuildVersion());
    return false;
  }
  if (options.seed && *options.seed != recorded.seed) {
    std::fprintf(stderr, "replay %s was recorded with seed %llu: --seed %llu cannot be given with it\n", file.c_str(),
                 static_cast<unsigned long long>(recorded.seed), static_cast<unsigned long long>(*options.seed));
    return false;
  }
  // The recording says how the run started.
  options.seed = recorded.seed;
  options.scene = recorded.scene;
  options.clearTags = recorded.clearTags;
  options.dev = recorded.developerMode;
  if (recorded.fps > 0) options.fps = recorded.fps;
  if (!options.sizeGiven) options.width = recorded.width, options.height = recorded.height;
  replay.StartPlayback(std::move(recorded));
  return true;
}

// A replay starts from the recorded preferences and keeps nothing: watching a run changes no progress.
void OpenPlaybackStores(const Options& options, const std::string& replayFolder, ReplaySession& replay,
                        PreferenceStore& prefs, AnalyticsService& analytics) {
  Log("Playing back {}", options.replayFile.empty() ? LastRunReplay(replayFolder) : options.replayFile);
  prefs.OpenInMemory();
  for (const PreferenceEntry& entry : replay.playbackPrefs())
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::int32_t>) prefs.SetInt(entry.key, v);
          if constexpr (std::is_same_v<T, float>) prefs.SetFloat(entry.key, v);
          if constexpr (std::is_same_v<T, std::string>) prefs.SetString(entry.key, v);
        },
        entry.value);
  SetCurrentPreferenceStore(&prefs);
  g_developerMode = options.dev;
  analytics.OpenInMemory();
}

// A played run opens the player's own store, applies the command line's presets and starts its recording.
void OpenPlayedStores(const Options& options, const std::string& prefsPath, const std::string& replayFolder,
                      uint64_t seed, ReplaySession& replay, PreferenceStore& prefs, AnalyticsService& analytics) {
  if (!prefs.Open(prefsPath)) {
    LogError("Preference store '{}' could not be opened; progress will not be kept this session", prefsPath);
    prefs.OpenInMemory();
  }
  SetCurrentPreferenceStore(&prefs);
  for (const auto& p : options.presets) ApplyPresetPreference(prefs, p);
  g_developerMode = options.dev || prefs.GetInt("Developer.Mode") == 1;
  // The analytics service keeps its events beside the preference store, so a
  // run with its own --prefs keeps its own events too.
  analytics.Open((fs::path(prefsPath).parent_path() / "analytics.db").string());
  Replay header;
  header.version = ReplaySession::BuildVersion();
  header.seed = seed;
  header.scene = options.scene;
  header.developerMode = g_developerMode;
  header.fps = options.headless ? options.fps : 0;
  header.width = options.width;
  header.height = options.height;
  header.clearTags = options.clearTags;
  header.prefs = prefs.Entries();
  if (replayFolder.empty() || !replay.StartRecording(replayFolder, header))
    Log("This run is not recorded: the folder {} cannot be written", replayFolder);
}

// The world's whole life: start, frames, the report. Returns the exit status.
int PlayWorld(const Options& options, const GameSetup& setup, PreferenceStore& prefs, ReplaySession& replay,
              std::chrono::steady_clock::time_point started, uint64_t seed) {
  int status = 0;
  World world;
  SetCurrentWorld(&world);
  AppRun run(options, setup, prefs, world, replay);
  run.started = started;
  g_replay = &replay;
  status = StartRun(run);
  if (status == 0) status = RunFrames(run);
  replay.Finish(world.time().frameCount);
  // A content mistake met on the way (a refused scene, a template that would not copy, an asset that would
  // not load) fails the run even though it went on: a check that only reads exit codes must see it.
  if (status == 0 && ContentErrorCount() > 0) {
    LogError("The run met {} content error{} (logged above)", ContentErrorCount(), ContentErrorCount() == 1 ? "" : "s");
    status = 3;
  }
  status = FinishRun(run, status, seed);
  world.Clear();
  StopEngineModules(world);
  SetCurrentWorld(nullptr);
  g_replay = nullptr;
  return status;
}

}  // namespace

int RunApp(int argc, char** argv, const GameSetup& setup) {
  auto started = std::chrono::steady_clock::now();
  std::string error;
  auto parsed = ParseOptions(argc, argv, error);
  if (!parsed) {
    std::fprintf(stderr, "%s\n\n%s", error.c_str(), OptionsHelp());
    return 2;
  }
  Options options = *parsed;
  if (options.help) {
    std::fputs(OptionsHelp(), stdout);
    return 0;
  }

  std::string dataFolder = DataFolder();
  std::string prefsPath = options.prefsPath.empty() ? dataFolder + "prefs.db" : options.prefsPath;
  // Recordings sit beside the preference store, as the analytics events do, so a run with its own --prefs
  // keeps its own.
  const std::string replayFolder = ReplayFolder(fs::path(prefsPath).parent_path().string());
  ReplaySession replay(setup.checksumObjects);
  if ((!options.replayFile.empty() || options.replayLast) && !LoadPlayback(options, replayFolder, replay)) return 2;

  OpenLogFile(dataFolder + "shardfall.log");
  Log("Shardfall starting ({})", options.headless ? "headless" : "windowed");

  uint64_t seed = options.seed ? *options.seed : Rng().SeedFromClock();
  Rng().Seed(seed);
  Log("Random seed: {}", seed);

  PreferenceStore prefs;
  AnalyticsService analytics;
  if (replay.playing())
    OpenPlaybackStores(options, replayFolder, replay, prefs, analytics);
  else
    OpenPlayedStores(options, prefsPath, replayFolder, seed, replay, prefs, analytics);
  SetCurrentAnalytics(&analytics);

  Assets().SetContentRoot(FindContentRoot(options));
  RegisterEngineComponents();
  if (setup.registerComponents) setup.registerComponents();

  const int status = PlayWorld(options, setup, prefs, replay, started, seed);
  analytics.Close();
  SetCurrentAnalytics(nullptr);
  prefs.Close();
  SetCurrentPreferenceStore(nullptr);
  Log("Shardfall stopped");
  CloseLogFile();
  return status;
}

}  // namespace eng

#pragma once
// What the benchmarks on the real game share: a clock that counts this
// thread's own CPU time, frame-time quantiles, and StageGame, the game set up
// as the headless executable sets it up and standing on a stage.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Services/AnalyticsService.hpp"

namespace eng {
class Template;
}

namespace bench {

// The CPU time of this thread: the machine may be shared, and a wall clock would count the waits.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadClock, duration>;
  static constexpr bool is_steady = true;
  static time_point now();
};

double Millis(ThreadClock::duration d);
double Seconds(ThreadClock::duration d);
// The q-quantile (0..1) of the samples, the nearest one; 0 for none.
double Quantile(std::vector<double> samples, double q);

// One frame of the game as the benchmarks step it: 0.02 s, exactly one physics step.
constexpr float kFrameSeconds = 0.02f;

struct StageOptions {
  std::string character = "Character-Kyudo";
  std::string stage = "Stage1-1";
  std::uint64_t seed = 7;
  int difficulty = -1;  // the store's default when negative
  // Destroys the stage's own enemies once it stands, so a case measures only what it adds.
  bool withoutStageEnemies = false;
};

// The real registry, a fresh in-memory store with the character chosen, every
// engine module installed headless, the run-start scene, then the stage, past
// its spawn intro: the player stands on it. The player is kept immune by
// Frame(), so a fight goes on.
//
// A benchmark may keep one for the whole run (loading the stage once keeps
// start-up out of every case) and call Enter() at the start of each case:
// other benchmarks of this binary set the current world, store and settings
// to theirs.
class StageGame {
 public:
  explicit StageGame(const StageOptions& options = {});
  ~StageGame();
  StageGame(const StageGame&) = delete;
  StageGame& operator=(const StageGame&) = delete;

  eng::World world;

  void Enter();
  eng::Object* Player();
  void Frame();
  // Frames, each timed on its own (ms of this thread's CPU).
  std::vector<double> Measure(int frames);
  bool onStage() const;

 private:
  eng::PreferenceStore prefs_;
  eng::AnalyticsService analytics_;
  std::string stage_;
};

// A template by its content path; nothing (with a line on stderr) when it does not load.
std::shared_ptr<const eng::Template> LoadTemplate(const std::string& path);
// The top of the ground at x, or false over a pit.
bool GroundAt(float x, float& y);
// The first x from `x` on (in steps of 0.5 m, up to 20 m) with ground, and its standing height plus `lift`.
eng::Vec3 StandingPlaceFrom(float x, float lift = 0.05f);

}  // namespace bench

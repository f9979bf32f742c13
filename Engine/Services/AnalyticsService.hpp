#pragma once
// The analytics service: the game logs named events, with no parameter or
// one named integer parameter, and the service keeps them (in order, in an
// SQLite file in the data folder, see AnalyticsEventStore.hpp) and lists
// this run's events in the runner's report under "analytics":
//   [{"name": "login", "parameter": null, "value": null, "sent": true},
//    {"name": "Player Play The Game", "parameter": "Character-Kyudo", "value": 1, "sent": true}, ...]
//
// Start-up is asynchronous from the game's side, without any thread: the
// service answers Initialize on the main loop at the start of the next frame
// (the system InstallAnalytics adds pumps it), never inside the call.
//
//   eng::Analytics().Open(dataFolder + "analytics.db");   // the app, once
//   eng::InstallAnalytics(world);                         // per world
//   eng::Analytics().Initialize([](const eng::AnalyticsStartResult& r) { ... });
//   eng::Analytics().LogEvent(eng::analyticsevents::kLogin);
//   eng::Analytics().LogEvent("Reviving!", "Time Spend", 3);
//
// Events logged before the service is ready are held, in order, and handed
// on once it is; if it cannot start they are recorded as unsent, and so is
// every event after that (and every event while collection is switched off).
// Events still held when the record is closed are recorded as unsent too, so
// the record never loses one.
//
// Setting "Analytics.FailInit" = 1 in the preference store (for example
// `--set Analytics.FailInit=1`) makes every start-up fail, to exercise that path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Reflection.hpp"
#include "Engine/Services/AnalyticsEventStore.hpp"

namespace eng {

class World;

// The service's three standard event names.
namespace analyticsevents {
inline constexpr const char* kLogin = "login";
inline constexpr const char* kTutorialBegin = "tutorial_begin";
inline constexpr const char* kLevelStart = "level_start";
}  // namespace analyticsevents

// The preference (int) that makes start-up fail when it is 1.
inline constexpr const char* kAnalyticsFailStartKey = "Analytics.FailInit";

enum class AnalyticsState { NotStarted, Starting, Ready, Failed };

struct AnalyticsStartResult {
  bool ok = false;
  std::string error;  // why it failed; empty on success
};

class AnalyticsService {
 public:
  using StartCallback = std::function<void(const AnalyticsStartResult&)>;

  AnalyticsService() = default;
  ~AnalyticsService();
  AnalyticsService(const AnalyticsService&) = delete;
  AnalyticsService& operator=(const AnalyticsService&) = delete;

  // Where events are kept. Without one they live only in this run's list.
  bool Open(const std::string& path) { return store_.Open(path); }
  bool OpenInMemory() { return store_.OpenInMemory(); }
  // Records held events as unsent, then closes the file.
  void Close();
  // Every stored event, oldest first, earlier runs included.
  std::vector<AnalyticsEvent> ReadStored() const { return store_.ReadAll(); }

  // Asks the service to start. The callback runs at the next Pump (the next
  // frame), after the service's state has changed. Asking again while ready
  // answers success again.
  void Initialize(StartCallback callback);
  // Delivers start-up results that are due; called once per frame.
  void Pump();
  AnalyticsState state() const { return state_; }

  // On by default; off, events are recorded as unsent.
  void SetCollectionEnabled(bool enabled) { collectionEnabled_ = enabled; }
  bool collectionEnabled() const { return collectionEnabled_; }

  void LogEvent(std::string_view name);
  void LogEvent(std::string_view name, std::string_view parameter, std::int32_t value);

  // This run's events, in the order they were logged (`sent` as it stands now).
  const std::vector<AnalyticsEvent>& EventsThisRun() const { return thisRun_; }
  std::size_t heldCount() const { return held_.size(); }
  // Events past the list's cap (about 100,000 a run): in the record, not in the list.
  std::size_t unlistedCount() const { return unlisted_; }
  // The report's "analytics" list (see the top of this file).
  Json Report() const;

  // Back to a service that was never started: forgets this run's events and
  // pending answers (the file stays open). Tests use it between cases.
  void Reset();

 private:
  struct PendingAnswer {
    StartCallback callback;
    AnalyticsStartResult result;
  };
  struct HeldEvent {
    AnalyticsEvent event;
    std::size_t runIndex;  // position in thisRun_, or kNotListed
  };
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

  void Take(AnalyticsEvent event);
  void Deliver(AnalyticsEvent event, std::size_t runIndex, bool sent);
  void ReleaseHeld(bool sent);

  AnalyticsEventStore store_;
  AnalyticsState state_ = AnalyticsState::NotStarted;
  bool collectionEnabled_ = true;
  std::vector<PendingAnswer> pending_;
  std::vector<HeldEvent> held_;
  std::vector<AnalyticsEvent> thisRun_;
  std::size_t unlisted_ = 0;
};

// The service the game logs to. The app installs its own; until then (or
// after installing nullptr) a process-wide one stands in.
AnalyticsService& Analytics();
void SetCurrentAnalytics(AnalyticsService* service);

// Adds the system that pumps the current service at the start of every frame,
// and the report's "analytics" section.
void InstallAnalytics(World& world);

}  // namespace eng

/*
 * Answers ad requests from local state and preference settings, through two channels that Pump
 * drains. Initialize, Load and a refused Show queue a closure in pending_, while an accepted Show
 * fills showing_, which Pump takes through start, wait and end over several frames. A load
 * succeeds only after the start-up answer was delivered, and a show only after the load's. The
 * state sits in one service shared by the whole process, while the system that pumps it belongs to
 * a world.
 */
#include "Engine/Services/AdsService.hpp"

#include <utility>

#include "Engine/App/Report.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

bool Setting(const char* key) { return Prefs().GetInt(key) == 1; }

const char* CompletionName(AdsShowCompletion state) {
  switch (state) {
    case AdsShowCompletion::Completed:
      return "completed";
    case AdsShowCompletion::Skipped:
      return "skipped";
    default:
      return "unknown";
  }
}

class AdsSystem : public WorldSystem {
 public:
  explicit AdsSystem(World& world) : world_(world) {}
  // Unscaled time lets a show run out even while the game's own time is paused.
  void BeforeFrame() override { Ads().Pump(world_, world_.time().unscaledTime); }

 private:
  World& world_;
};

}  // namespace

bool AdsService::isSupported() const { return !Setting(kAdsUnsupportedKey); }

void AdsService::Record(const std::string& what, const std::string& unit, const std::string& result) {
  // A long run shows an ad every few minutes at most; the cap only guards a script gone wrong.
  if (report_.size() < 10000) report_.push_back({what, unit, result});
}

Json AdsService::Report() const {
  Json list = Json::array();
  for (const Entry& e : report_) list.push_back(Json{{"what", e.what}, {"unit", e.unit}, {"result", e.result}});
  return list;
}

void AdsService::Initialize(const std::string& gameId, bool testMode, AdsInitializeCallbacks callbacks) {
  // Returns without calling either callback, both on an unsupported device and while an earlier
  // start is still unanswered.
  if (!isSupported() || initializing_) return;
  initializing_ = true;
  Record("initialize", gameId, testMode ? "test mode" : "live");
  // The outcome is fixed at the request; changing the setting before the answer arrives has no
  // effect on it.
  const bool fails = Setting(kAdsFailInitKey) || gameId.empty();
  pending_.push_back({0, [this, fails, callbacks = std::move(callbacks)] {
                        // The flags change before the callback runs, so a `complete` handler can
                        // call Load at once and find the service initialized.
                        initializing_ = false;
                        if (fails) {
                          Record("initialize", "", "failed");
                          if (callbacks.failed) callbacks.failed("INTERNAL_ERROR", "the ads stand-in was set to fail");
                          return;
                        }
                        initialized_ = true;
                        Record("initialize", "", "complete");
                        if (callbacks.complete) callbacks.complete();
                      }});
}

void AdsService::Load(const std::string& unit, AdsLoadCallbacks callbacks) {
  Record("load", unit, "asked");
  // A load asked for in the same frame as Initialize fails, because initialized_ turns true only
  // in the next Pump.
  const bool fails = !initialized_ || Setting(kAdsFailLoadKey);
  pending_.push_back({0, [this, unit, fails, callbacks = std::move(callbacks)] {
                        if (fails) {
                          Record("load", unit, "failed");
                          if (callbacks.failed)
                            callbacks.failed(unit, initialized_ ? "NO_FILL" : "NOT_INITIALIZED", "no ad to load");
                          return;
                        }
                        loaded_.insert(unit);
                        Record("load", unit, "loaded");
                        if (callbacks.loaded) callbacks.loaded(unit);
                      }});
}

void AdsService::Show(const std::string& unit, AdsShowCallbacks callbacks) {
  Record("show", unit, "asked");
  const bool ready = initialized_ && loaded_.count(unit) && !showing_;
  if (!ready || Setting(kAdsFailShowKey)) {
    pending_.push_back({0, [this, unit, ready, callbacks = std::move(callbacks)] {
                          Record("show", unit, "failed");
                          if (callbacks.failed)
                            callbacks.failed(unit, ready ? "VIDEO_PLAYER_ERROR" : "NOT_READY", "the ad could not play");
                        }});
    return;
  }
  // Accepting the show uses up the load. Nothing is reported yet: Pump calls `start` when it first
  // sees showing_.
  loaded_.erase(unit);
  Showing showing;
  showing.unit = unit;
  showing.callbacks = std::move(callbacks);
  showing_ = std::move(showing);
}

void AdsService::Pump(World& world, double now) {
  // Due answers are moved out before any runs, because a callback may make a new request and push
  // to pending_ during the loop. Such a request is answered in the next pump.
  std::vector<Answer> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Answer& answer : due) answer.deliver();

  if (!showing_) return;
  Showing& show = *showing_;
  // First pump of this show; one accepted by a callback just above starts here in the same call.
  // Returning afterwards keeps `start` and `complete` in separate frames, even with a duration of
  // 0.
  if (!show.started) {
    show.started = true;
    float seconds = Prefs().HasKey(kAdsShowSecondsKey) ? Prefs().GetFloat(kAdsShowSecondsKey) : kDefaultShowSeconds;
    show.endsAt = now + (seconds > 0 ? seconds : 0);
    if (placeholder_) show.placeholder = world.Instantiate(*placeholder_);
    Record("show", show.unit, "started");
    if (show.callbacks.start) show.callbacks.start(show.unit);
    return;
  }
  if (now < show.endsAt) return;
  if (Object* shown = show.placeholder.Get()) world.Destroy(shown);
  const std::string outcome = Prefs().GetString(kAdsShowOutcomeKey);
  const AdsShowCompletion state = outcome == "skipped"   ? AdsShowCompletion::Skipped
                                  : outcome == "unknown" ? AdsShowCompletion::Unknown
                                                         : AdsShowCompletion::Completed;
  // The show is moved out and cleared before `complete` runs, so that handler can call Show again
  // without being refused as already showing.
  Showing ended = std::move(show);
  showing_.reset();
  Record("show", ended.unit, CompletionName(state));
  if (ended.callbacks.complete) ended.callbacks.complete(ended.unit, state);
}

// Unanswered requests are dropped without their callbacks being called.
void AdsService::Reset() {
  initialized_ = initializing_ = false;
  loaded_.clear();
  pending_.clear();
  showing_.reset();
  placeholder_.reset();
  report_.clear();
}

AdsService& Ads() {
  static AdsService service;
  return service;
}

void InstallAds(World& world) {
  // The check keeps a repeated install from pumping the service twice per frame.
  if (!world.GetSystem<AdsSystem>()) world.AddSystem<AdsSystem>(world);
  SetReportSection("ads", [] { return Ads().Report(); });
}

}  // namespace eng

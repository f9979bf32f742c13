#pragma once
// The advertising service, as the game sees it: it starts once per app run
// with a game identifier and a test-mode flag, then loads and shows ad units
// (an interstitial, a rewarded ad). Every answer comes back through the
// callbacks given with the request, on the main loop at the start of a later
// frame (the system InstallAds adds pumps it), never inside the call, as a
// networked service's would.
//
//   eng::Ads().Initialize("1234567", /*testMode=*/true, {onComplete, onFailed});
//   eng::Ads().Load("Rewarded_Android", {onLoaded, onFailedToLoad});
//   eng::Ads().Show("Rewarded_Android", {onFailed, onStart, onClick, onComplete});
//
// This build's service is a local stand-in, with no network: a load is ready
// the next frame; a show covers the screen with a placeholder "ad" (a copy of
// the template handed to SetPlaceholder) for a few seconds of real time, then
// reports the show complete and removes the copy. A shown unit must be loaded
// again before the next show; showing one that is not loaded fails with
// "NOT_READY". Preference settings make its paths fail, to test them:
//   "Ads.Unsupported" = 1  the device supports no ads: nothing ever starts
//   "Ads.FailInit" = 1     start-up fails
//   "Ads.FailLoad" = 1     every load fails
//   "Ads.FailShow" = 1     every show fails
//   "Ads.ShowOutcome"      "skipped" or "unknown" instead of a fully watched ad
//   "Ads.ShowSeconds"      how long the placeholder stays (3 s by default)
// Every request and answer is listed in the runner's report under "ads".
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Engine/Core/Handle.hpp"
#include "Engine/Core/Reflection.hpp"
#include "Engine/Core/Template.hpp"

namespace eng {

class Object;
class World;

inline constexpr const char* kAdsUnsupportedKey = "Ads.Unsupported";
inline constexpr const char* kAdsFailInitKey = "Ads.FailInit";
inline constexpr const char* kAdsFailLoadKey = "Ads.FailLoad";
inline constexpr const char* kAdsFailShowKey = "Ads.FailShow";
inline constexpr const char* kAdsShowOutcomeKey = "Ads.ShowOutcome";
inline constexpr const char* kAdsShowSecondsKey = "Ads.ShowSeconds";

// How a show ended: watched to the end, skipped, or not known.
enum class AdsShowCompletion { Completed, Skipped, Unknown };

struct AdsInitializeCallbacks {
  std::function<void()> complete;
  std::function<void(const std::string& error, const std::string& message)> failed;
};

struct AdsLoadCallbacks {
  std::function<void(const std::string& unit)> loaded;
  std::function<void(const std::string& unit, const std::string& error, const std::string& message)> failed;
};

struct AdsShowCallbacks {
  std::function<void(const std::string& unit, const std::string& error, const std::string& message)> failed;
  std::function<void(const std::string& unit)> start;
  std::function<void(const std::string& unit)> click;
  std::function<void(const std::string& unit, AdsShowCompletion state)> complete;
};

class AdsService {
 public:
  static constexpr float kDefaultShowSeconds = 3;

  bool isSupported() const;
  bool isInitialized() const { return initialized_; }
  bool isShowing() const { return showing_.has_value(); }
  // Loaded and not shown yet (a unit loaded in an earlier scene of this app run counts).
  bool IsLoaded(const std::string& unit) const { return loaded_.count(unit) > 0; }

  void Initialize(const std::string& gameId, bool testMode, AdsInitializeCallbacks callbacks);
  void Load(const std::string& unit, AdsLoadCallbacks callbacks);
  void Show(const std::string& unit, AdsShowCallbacks callbacks);
  // What the stand-in shows during an ad (content: a canvas above the game).
  void SetPlaceholder(AssetRef<Template> placeholder) { placeholder_ = std::move(placeholder); }

  // Delivers the answers that are due at `now` (unscaled seconds); once per frame.
  void Pump(World& world, double now);
  Json Report() const;
  // Back to a service that never started (tests, between cases).
  void Reset();

 private:
  struct Answer {
    double due = 0;  // unscaled seconds; 0: the next pump
    std::function<void()> deliver;
  };
  struct Showing {
    std::string unit;
    AdsShowCallbacks callbacks;
    double endsAt = 0;  // set when it starts
    bool started = false;
    Handle<Object> placeholder;
  };
  struct Entry {
    std::string what, unit, result;
  };
  void Record(const std::string& what, const std::string& unit, const std::string& result);

  bool initialized_ = false;
  bool initializing_ = false;
  std::set<std::string> loaded_;
  std::vector<Answer> pending_;
  std::optional<Showing> showing_;
  AssetRef<Template> placeholder_;
  std::vector<Entry> report_;
};

// The one service of the app (the stand-in).
AdsService& Ads();
// Adds the system that pumps the service at the start of every frame, and the report's "ads" section.
void InstallAds(World& world);

}  // namespace eng

/*
 * Lists each logged event for this run and writes it to the store, holding events back while the
 * start-up result is still open. Both LogEvent overloads go through Take, which either parks the
 * event in held_ or passes it to Deliver, where its sent flag is settled and the row is appended.
 * Initialize queues an answer; Pump later moves the state to Ready or Failed, releases the held
 * events and then runs the callback. No lock guards this state, so calls belong on one thread.
 */
#include "Engine/Services/AnalyticsService.hpp"

#include "Engine/App/Report.hpp"
#include "Engine/Core/Json.hpp"
#include "Engine/Core/World.hpp"
#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

// A long session must not grow the in-memory list without end; the file keeps everything.
constexpr std::size_t kMaxListedEvents = 100000;

// Not owned. Null makes Analytics() use Fallback(), and a service that is destroyed while current
// clears it.
AnalyticsService* g_current = nullptr;

// Never destroyed: closing it at exit would log after the log itself is gone.
AnalyticsService& Fallback() {
  static AnalyticsService* service = new AnalyticsService;
  return *service;
}

// Looks the service up again each frame, so one made current later is pumped without adding
// another system.
class AnalyticsSystem final : public WorldSystem {
 public:
  // First thing in the frame, so an answer reaches the game before any of its code runs.
  void BeforeFrame() override { Analytics().Pump(); }
};

}  // namespace

AnalyticsService::~AnalyticsService() {
  Close();
  if (g_current == this) g_current = nullptr;
}

void AnalyticsService::Close() {
  if (!held_.empty()) {
    eng::Log("Analytics closing with {} event(s) not yet sent; they are kept as unsent", held_.size());
    // Must come before store_.Close(): releasing the held events appends them to the store.
    ReleaseHeld(false);
  }
  store_.Close();
}

// The outcome is fixed here, at the call, so changing the preference before the next Pump does not
// alter it. A Ready service answers success whatever the preference says and stays Ready; a Failed
// one goes back to Starting, so new events are held again.
void AnalyticsService::Initialize(StartCallback callback) {
  AnalyticsStartResult result;
  if (state_ == AnalyticsState::Ready) {
    result.ok = true;
  } else if (Prefs().GetInt(kAnalyticsFailStartKey) == 1) {
    result.error = std::string("dependencies could not be resolved (") + kAnalyticsFailStartKey + " is set)";
  } else {
    result.ok = true;
  }
  if (state_ != AnalyticsState::Ready) state_ = AnalyticsState::Starting;
  pending_.push_back(PendingAnswer{std::move(callback), std::move(result)});
}

void AnalyticsService::Pump() {
  if (pending_.empty()) return;
  // Answers asked for from inside a callback wait for the next pump.
  std::vector<PendingAnswer> due;
  due.swap(pending_);
  for (PendingAnswer& answer : due) {
    if (answer.result.ok) {
      bool wasReady = state_ == AnalyticsState::Ready;
      state_ = AnalyticsState::Ready;
      // Runs before the callback, so events the callback logs are stored after the held ones.
      if (!wasReady) ReleaseHeld(true);
    } else {
      state_ = AnalyticsState::Failed;
      LogError("Analytics could not start: {}", answer.result.error);
      ReleaseHeld(false);
    }
    if (answer.callback) answer.callback(answer.result);
  }
}

void AnalyticsService::LogEvent(std::string_view name) {
  Take(AnalyticsEvent{std::string(name), std::nullopt, 0, false});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, std::int32_t value) {
  Take(AnalyticsEvent{std::string(name), std::string(parameter), value, false});
}

// The list gets a copy with sent still false, and runIndex lets Deliver correct that copy later.
// With 100000 events listed, the next one gets kNotListed and raises unlisted_, but still goes on
// to the store.
void AnalyticsService::Take(AnalyticsEvent event) {
  std::size_t runIndex = kNotListed;
  if (thisRun_.size() < kMaxListedEvents) {
    runIndex = thisRun_.size();
    thisRun_.push_back(event);
    if (thisRun_.size() == kMaxListedEvents)
      eng::Log("Analytics list full ({} events): later events are kept in the record only", kMaxListedEvents);
  } else {
    ++unlisted_;
  }
  // Held events are released the moment the state leaves these two, so
  // nothing logged later can overtake them.
  if (state_ == AnalyticsState::NotStarted || state_ == AnalyticsState::Starting) {
    held_.push_back(HeldEvent{std::move(event), runIndex});
    return;
  }
  Deliver(std::move(event), runIndex, state_ == AnalyticsState::Ready && collectionEnabled_);
}

void AnalyticsService::Deliver(AnalyticsEvent event, std::size_t runIndex, bool sent) {
  event.sent = sent;
  if (runIndex != kNotListed && runIndex < thisRun_.size()) thisRun_[runIndex].sent = sent;
  store_.Append(event);
}

void AnalyticsService::ReleaseHeld(bool sent) {
  std::vector<HeldEvent> held;
  held.swap(held_);
  // Collection is judged at release, not at logging: an event logged while it was on is recorded
  // as unsent if it was switched off before start-up finished.
  for (HeldEvent& h : held) Deliver(std::move(h.event), h.runIndex, sent && collectionEnabled_);
}

Json AnalyticsService::Report() const {
  Json list = Json::array();
  for (const AnalyticsEvent& e : thisRun_) {
    list.push_back(Json{{"name", e.name},
                        {"parameter", e.parameter ? Json(*e.parameter) : Json(nullptr)},
                        {"value", e.parameter ? Json(e.value) : Json(nullptr)},
                        {"sent", e.sent}});
  }
  return list;
}

void AnalyticsService::Reset() {
  state_ = AnalyticsState::NotStarted;
  collectionEnabled_ = true;
  pending_.clear();
  // These held events are dropped without reaching the store. Their run indexes point into
  // thisRun_, so the two are cleared together.
  held_.clear();
  thisRun_.clear();
  unlisted_ = 0;
}

AnalyticsService& Analytics() { return g_current ? *g_current : Fallback(); }

void SetCurrentAnalytics(AnalyticsService* service) { g_current = service; }

void InstallAnalytics(World& world) {
  if (!world.GetSystem<AnalyticsSystem>()) world.AddSystem<AnalyticsSystem>();
  SetReportSection("analytics", [] { return Analytics().Report(); });
}

}  // namespace eng

#pragma once
// The analytics service's local record: every event in the order it was
// logged, kept in an SQLite file in the data folder ("analytics.db"), one
// row per event. Names and parameters are stored exactly as given (bound as
// values, never spliced into SQL), so any text is safe to log.
//
// A file that is damaged or is not an event record is moved aside to
// "<path>.corrupt" (replacing an older backup) and a fresh one takes its
// place; when no file can be used at all, Open returns false and appends are
// dropped (the service still keeps this run's events in memory).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

struct AnalyticsEvent {
  std::string name;
  std::optional<std::string> parameter;  // empty: an event without a parameter
  std::int32_t value = 0;                // the parameter's value (0 without one)
  // Handed on by the service. False while it waits for the service to be
  // ready, and for good when the service could not start or collection was off.
  bool sent = false;

  bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsEventStore {
 public:
  AnalyticsEventStore() = default;
  ~AnalyticsEventStore();
  AnalyticsEventStore(const AnalyticsEventStore&) = delete;
  AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

  // Opens (creating the file and its folders when missing) and keeps what it
  // already holds. Any file open before is closed first.
  bool Open(const std::string& path);
  // An SQLite database in memory (tests).
  bool OpenInMemory();
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }

  // Adds one event after every earlier one. False (logged) when it could not be written.
  bool Append(const AnalyticsEvent& event);
  // Every stored event, oldest first.
  std::vector<AnalyticsEvent> ReadAll() const;

 private:
  bool Attach(const std::string& sqlitePath);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  std::string path_;
};

}  // namespace eng

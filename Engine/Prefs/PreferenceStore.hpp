#pragma once
// The preference store: the game's only lasting state, a flat map from
// case-sensitive text keys to one int, one float or one text value.
//
// Reads and writes go to an in-memory hash map (some keys are touched every
// frame), so they never wait on the disk. Changes are written to an SQLite
// file in one transaction per Flush; Tick flushes on its own at most one
// second after a change, so a crash loses at most the last second of
// changes and never leaves a half-written store.
//
// Typed reads follow one rule the game relies on everywhere: a key that is
// absent, or that holds a value of another type, reads 0, 0.0f or "".
// A set of another type replaces the value and its type.
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;

namespace eng {

// The three value kinds, in the order of the variant's alternatives.
using PreferenceValue = std::variant<std::int32_t, float, std::string>;

struct PreferenceEntry {
  std::string key;
  PreferenceValue value;
};

class PreferenceStore {
 public:
  // A store that is not backed by any file yet: fully usable, never persisted.
  PreferenceStore();
  // Flushes pending changes and closes the file.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // Loads the store kept at `path` (creating the file and its parent folders
  // when missing). A file that is damaged or is not a preference store is
  // moved aside to "<path>.corrupt-YYYYMMDD-HHMMSS" (its -wal, -shm and
  // -journal siblings along with it), an error line names both paths, and a
  // fresh empty store takes its place. Returns false only when no file could
  // be used at all; the store then keeps working in memory, unpersisted.
  // Any store open before is flushed and closed first.
  //
  // One copy of the game keeps a store: Open holds a lock on it
  // ("<path>.lock", released when the store closes or the process ends, even
  // killed). A second copy that finds the lock held, or any copy whose data
  // folder cannot be written, opens the store read-only: it plays with the
  // saved progress, says in an error line that its changes will not be kept
  // (and, for a second copy, that the other one keeps the progress), and
  // keeps its changes in memory only (IsReadOnly).
  bool Open(const std::string& path);
  // Same, on an SQLite database that lives in memory (tests).
  bool OpenInMemory();
  // Flushes and detaches from the file; the values stay readable in memory.
  void Close();
  bool IsPersistent() const { return db_ != nullptr; }
  // Opened read-only: the saved values were read; changes stay in memory.
  bool IsReadOnly() const { return readOnly_; }
  const std::string& Path() const { return path_; }

  std::int32_t GetInt(std::string_view key) const;
  float GetFloat(std::string_view key) const;
  std::string GetString(std::string_view key) const;
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // The value under `key`, whatever its type; nullptr when absent. The
  // pointer is valid until the next change to the store.
  const PreferenceValue* Find(std::string_view key) const;
  // Every key, sorted, so reports and diffs are stable.
  std::vector<std::string> Keys() const;
  // Every key with its value, sorted by key.
  std::vector<PreferenceEntry> Entries() const;
  // {"key": value, ...} with ints and floats as numbers and text as strings.
  nlohmann::json ToJson() const;

  // Writes every change since the last flush in one transaction. A failed
  // write is logged, rolled back and retried by the next Flush or Tick.
  // Returns false when the changes could not be written.
  bool Flush();
  // Called once per frame with an unscaled clock in seconds: flushes once a
  // second has passed since the first unflushed change.
  void Tick(double nowSeconds);
  bool HasUnflushedChanges() const { return allErased_ || !changedKeys_.empty(); }
  // Transactions committed on the current file (diagnostics and tests).
  std::uint64_t CommitCount() const { return commitCount_; }

 private:
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using ValueMap = std::unordered_map<std::string, PreferenceValue, KeyHash, std::equal_to<>>;
  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  void Set(std::string_view key, PreferenceValue value);
  void MarkChanged(std::string_view key);
  bool Attach(const std::string& sqlitePath, bool onDisk);
  bool AttachReadOnly(const std::string& path, const std::string& why);
  enum class Lock { Held, HeldByAnother, Unavailable };
  Lock TakeLock(const std::string& path);
  bool WriteChanges();
  void Detach();
  static int CountCommit(void* self);

  ValueMap values_;
  KeySet changedKeys_;      // set or deleted since the last flush
  bool allErased_ = false;  // DeleteAll since the last flush
  std::optional<double> lastTick_;
  std::optional<double> firstChangeTime_;
  bool lastFlushFailed_ = false;
  sqlite3* db_ = nullptr;
  std::string path_;
  int lockFd_ = -1;
  bool readOnly_ = false;
  std::uint64_t commitCount_ = 0;
};

// The store game code reads and writes. The app installs the current one;
// until then (or after installing nullptr) a process-wide store that is never
// persisted stands in, so headless code and tests always have one.
PreferenceStore& Prefs();
void SetCurrentPreferenceStore(PreferenceStore* store);

}  // namespace eng

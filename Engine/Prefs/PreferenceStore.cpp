#include "Engine/Prefs/PreferenceStore.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Stamped in the file header so a database that merely happens to sit at our
// path is never mistaken for a preference store ("SfPr").
constexpr std::int32_t kApplicationId = 0x53665072;
constexpr int kSchemaVersion = 1;

// Column `type` holds the index of the value's alternative in PreferenceValue.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// Finalizes on every path out of a function, so Close never finds a statement
// still open.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK; }
  int PrepareCode() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

  bool BindText(int index, std::string_view text) {
    return sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
  }
  // Runs a statement that returns no rows, ready to be bound again.
  int Run() {
    int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// The outcome of trying a file: in use, damaged (move it aside and start
// over), or unusable for a reason moving it would not fix (no permission,
// locked by another process, out of memory).
enum class OpenOutcome { Opened, Damaged, Failed };

bool IsDamageCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

OpenOutcome ClassifyError(int rc) { return IsDamageCode(rc) ? OpenOutcome::Damaged : OpenOutcome::Failed; }

struct ProbeResult {
  OpenOutcome outcome = OpenOutcome::Failed;
  std::string reason;
  bool isEmpty = false;  // a new file that still needs the schema
};

// Single-value pragmas; returns the SQLite code of the step on failure.
int ReadIntPragma(sqlite3* db, const char* sql, std::int64_t& out) {
  Statement st(db, sql);
  if (!st.Ok()) return st.PrepareCode();
  int rc = sqlite3_step(st.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  out = sqlite3_column_int64(st.get(), 0);
  return SQLITE_OK;
}

ProbeResult Fail(int rc, std::string_view what, sqlite3* db) {
  return {ClassifyError(rc), fmt::format("{} ({})", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))};
}

// Checks that `db` is a sound preference store, or an empty database that
// can become one. Never writes to a file that fails the checks.
ProbeResult Probe(sqlite3* db) {
  {
    Statement check(db, "PRAGMA quick_check(1)");
    if (!check.Ok()) return Fail(check.PrepareCode(), "could not be read", db);
    int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return Fail(rc, "could not be read", db);
    const unsigned char* verdict = sqlite3_column_text(check.get(), 0);
    if (!verdict || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
      return {OpenOutcome::Damaged, fmt::format("failed its integrity check ({})",
                                                verdict ? reinterpret_cast<const char*>(verdict) : "no result")};
    }
  }
  std::int64_t applicationId = 0, objectCount = 0;
  if (int rc = ReadIntPragma(db, "PRAGMA application_id", applicationId); rc != SQLITE_OK) {
    return Fail(rc, "could not be read", db);
  }
  if (int rc = ReadIntPragma(db, "SELECT count(*) FROM sqlite_schema", objectCount); rc != SQLITE_OK) {
    return Fail(rc, "could not be read", db);
  }
  if (applicationId == 0 && objectCount == 0) return {OpenOutcome::Opened, {}, true};
  if (applicationId != kApplicationId) return {OpenOutcome::Damaged, "is not a preference store"};
  Statement shape(db, "SELECT key, type, value FROM preferences LIMIT 0");
  if (!shape.Ok()) return {OpenOutcome::Damaged, "is a preference store with a damaged layout"};
  return {OpenOutcome::Opened, {}};
}

// WAL with synchronous=NORMAL: a commit is complete once its frames are in
// the write-ahead log, so killing the process right after Flush loses
// nothing, and a kill in the middle of a write leaves the previous commit
// intact. Only a power cut can roll back the most recent commits (never tear
// the file); FULL would close that gap with an fsync per flush, a stall of
// tens of milliseconds on phone storage every second the player is active.
bool ConfigureJournal(sqlite3* db) {
  return Exec(db, "PRAGMA journal_mode=WAL") && Exec(db, "PRAGMA synchronous=NORMAL");
}

bool CreateSchema(sqlite3* db) {
  // `value` has no declared type so each row keeps the storage class it was
  // written with (integer, real or text).
  static const std::string sql = fmt::format(
      "BEGIN IMMEDIATE;"
      "CREATE TABLE preferences ("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  type INTEGER NOT NULL CHECK (type IN ({}, {}, {})),"
      "  value"
      ") WITHOUT ROWID;"
      "PRAGMA application_id = {};"
      "PRAGMA user_version = {};"
      "COMMIT;",
      kTypeInt, kTypeFloat, kTypeText, kApplicationId, kSchemaVersion);
  if (Exec(db, sql.c_str())) return true;
  Exec(db, "ROLLBACK");
  return false;
}

template <typename Map>
int LoadRows(sqlite3* db, Map& out) {
  Statement rows(db, "SELECT key, type, value FROM preferences");
  if (!rows.Ok()) return rows.PrepareCode();
  int rc;
  while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
    sqlite3_stmt* st = rows.get();
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
    switch (sqlite3_column_int(st, 1)) {
      case kTypeInt:
        out[std::move(key)] = static_cast<std::int32_t>(sqlite3_column_int64(st, 2));
        break;
      case kTypeFloat:
        // SQLite stores a NaN as NULL; bring it back as the NaN it was.
        out[std::move(key)] = sqlite3_column_type(st, 2) == SQLITE_NULL
                                  ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(st, 2));
        break;
      case kTypeText: {
        const unsigned char* text = sqlite3_column_text(st, 2);
        out[std::move(key)] = std::string(text ? reinterpret_cast<const char*>(text) : "",
                                          static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
        break;
      }
      default:
        break;  // the CHECK constraint keeps these out
    }
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens and checks the file, creating the schema in a new one. On success
// `out` is the connection and `loaded` holds every row; otherwise the file
// has been closed untouched.
template <typename Map>
ProbeResult OpenChecked(const std::string& path, sqlite3*& out, Map& loaded) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    ProbeResult failed = Fail(rc, "could not be opened", db);
    sqlite3_close_v2(db);
    return failed;
  }
  sqlite3_extended_result_codes(db, 1);
  // Another copy of the game holding the file briefly should not fail a flush.
  sqlite3_busy_timeout(db, 100);
  // Until the file has passed the checks, closing must not checkpoint and
  // delete its -wal file: that belongs in the backup as it was.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  ProbeResult probe = Probe(db);
  if (probe.outcome == OpenOutcome::Opened) {
    if (!ConfigureJournal(db) || (probe.isEmpty && !CreateSchema(db))) {
      probe = Fail(sqlite3_errcode(db), "could not be set up", db);
    } else if (int loadRc = LoadRows(db, loaded); loadRc != SQLITE_OK) {
      probe = Fail(loadRc, "could not be read", db);
    }
  }
  if (probe.outcome != OpenOutcome::Opened) {
    sqlite3_close_v2(db);
    return probe;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  out = db;
  return probe;
}

std::string LocalTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

bool AnyExists(const std::string& base) {
  std::error_code ec;
  if (fs::exists(base, ec)) return true;
  for (const char* suffix : kSiblingSuffixes) {
    if (fs::exists(base + suffix, ec)) return true;
  }
  return false;
}

// Moves the store file and its journal siblings to a dated backup name.
// Returns the backup path, or nothing when the file could not be moved.
// A sibling that can neither be moved nor removed would be replayed into the
// fresh store, so that also counts as failure.
std::optional<std::string> MoveAside(const std::string& path) {
  std::string base = path + ".corrupt-" + LocalTimestamp();
  std::string backup = base;
  for (int n = 2; AnyExists(backup); ++n) backup = fmt::format("{}-{}", base, n);

  std::error_code ec;
  fs::rename(path, backup, ec);
  if (ec) {
    LogError("Preference store {} could not be moved to {}: {}", path, backup, ec.message());
    return std::nullopt;
  }
  for (const char* suffix : kSiblingSuffixes) {
    std::string sibling = path + suffix;
    if (!fs::exists(sibling, ec)) continue;
    fs::rename(sibling, backup + suffix, ec);
    if (ec && !fs::remove(sibling, ec)) {
      LogError("Preference store journal {} could not be moved aside: {}", sibling, ec.message());
      return std::nullopt;
    }
  }
  return backup;
}

// A file name as an SQLite URI ("file:" + the path with the characters URIs reserve escaped).
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#')
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    else
      uri += c;
  }
  return uri + "?" + query;
}

PreferenceStore* g_currentStore = nullptr;

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() {
  Close();
  if (g_currentStore == this) g_currentStore = nullptr;
}

// ---- values --------------------------------------------------------------

std::int32_t PreferenceStore::GetInt(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  const std::int32_t* number = value ? std::get_if<std::int32_t>(value) : nullptr;
  return number ? *number : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  const float* number = value ? std::get_if<float>(value) : nullptr;
  return number ? *number : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
  const PreferenceValue* value = Find(key);
  const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
  return text ? *text : std::string();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    return;  // keys rewritten every frame with the same value cost no write
  } else {
    it->second = std::move(value);
  }
  MarkChanged(key);
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  MarkChanged(key);
}

void PreferenceStore::DeleteAll() {
  if (!HasUnflushedChanges()) firstChangeTime_ = lastTick_;
  values_.clear();
  changedKeys_.clear();
  allErased_ = true;
}

void PreferenceStore::MarkChanged(std::string_view key) {
  if (!HasUnflushedChanges()) firstChangeTime_ = lastTick_;
  if (changedKeys_.find(key) == changedKeys_.end()) changedKeys_.emplace(key);
}

const PreferenceValue* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  return keys;
}

std::vector<PreferenceEntry> PreferenceStore::Entries() const {
  std::vector<PreferenceEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  return entries;
}

nlohmann::json PreferenceStore::ToJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&out, &name = key](const auto& v) { out[name] = v; }, value);
  }
  return out;
}

// ---- persistence ---------------------------------------------------------

bool PreferenceStore::Open(const std::string& path) {
  Close();
  values_.clear();
  path_ = path;
  fs::path parent = fs::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !fs::is_directory(parent, ec)) {
    fs::create_directories(parent, ec);
    if (ec) {
      LogError("Preference store folder {} could not be created ({}); preferences will not be saved", parent.string(),
               ec.message());
      return false;
    }
  }
  switch (TakeLock(path)) {
    case Lock::HeldByAnother:
      return AttachReadOnly(path,
                            "is in use by another copy of the game, which keeps the progress; this copy plays with the "
                            "saved progress and its changes will not be kept");
    case Lock::Unavailable:
      return AttachReadOnly(path,
                            "is in a folder that cannot be written; playing with the saved progress, changes will not "
                            "be kept");
    case Lock::Held:
      break;
  }
  // A store (or its folder, where the write-ahead files go) that cannot be written is still read.
  const std::string folder = parent.empty() ? std::string(".") : parent.string();
  if (::access(folder.c_str(), W_OK) != 0 || (fs::exists(path, ec) && ::access(path.c_str(), W_OK) != 0))
    return AttachReadOnly(path, "cannot be written; playing with the saved progress, changes will not be kept");
  if (Attach(path, true)) return true;
  // A file the store can read but not write (a read-only file, or WAL files that cannot be made): play from it.
  if (!fs::exists(path, ec)) return false;
  return AttachReadOnly(path, "cannot be written; playing with the saved progress, changes will not be kept");
}

PreferenceStore::Lock PreferenceStore::TakeLock(const std::string& path) {
  const std::string lockPath = path + ".lock";
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  const int createError = errno;
  if (fd < 0) fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);  // an existing lock in a read-only folder
  if (fd < 0) {
    // A folder the game may not write to cannot keep a store; anything else (an odd file system
    // without locks) should not stop the game from saving.
    return createError == EACCES || createError == EROFS || createError == EPERM ? Lock::Unavailable : Lock::Held;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    bool another = errno == EWOULDBLOCK;
    ::close(fd);
    return another ? Lock::HeldByAnother : Lock::Held;
  }
  lockFd_ = fd;
  return Lock::Held;
}

bool PreferenceStore::AttachReadOnly(const std::string& path, const std::string& why) {
  // Read-only, a WAL store needs its -shm file; when none can be made and no -wal holds
  // unfinished commits, the file alone is the whole store and can be read as unchanging.
  std::error_code ec;
  const bool walPending = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    if (query[0] == 'i' && walPending) break;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(FileUri(path, query).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    ValueMap loaded;
    bool ok = rc == SQLITE_OK;
    if (ok) {
      sqlite3_extended_result_codes(db, 1);
      sqlite3_busy_timeout(db, 100);
      ProbeResult probe = Probe(db);
      ok = probe.outcome == OpenOutcome::Opened && (probe.isEmpty || LoadRows(db, loaded) == SQLITE_OK);
    }
    sqlite3_close_v2(db);
    if (!ok) continue;
    values_ = std::move(loaded);
    readOnly_ = true;
    path_ = path;
    LogError("Preference store {} {}", path, why);
    return true;
  }
  LogError("Preference store {} {}, and could not be read either; preferences will not be saved", path,
           why.substr(0, why.find(';')));
  return false;
}

bool PreferenceStore::OpenInMemory() {
  Close();
  values_.clear();
  path_ = ":memory:";
  return Attach(path_, false);
}

bool PreferenceStore::Attach(const std::string& sqlitePath, bool onDisk) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    ValueMap loaded;
    ProbeResult probe = OpenChecked(sqlitePath, db, loaded);
    if (probe.outcome == OpenOutcome::Opened) {
      db_ = db;
      values_ = std::move(loaded);
      sqlite3_commit_hook(db_, &PreferenceStore::CountCommit, this);
      return true;
    }
    if (probe.outcome == OpenOutcome::Failed || !onDisk || attempt > 0) {
      LogError("Preference store {} {}; preferences will not be saved", sqlitePath, probe.reason);
      return false;
    }
    std::optional<std::string> backup = MoveAside(sqlitePath);
    if (!backup) return false;
    LogError("Preference store {} {}; moved it to {} and started a new, empty store", sqlitePath, probe.reason,
             *backup);
  }
  return false;
}

int PreferenceStore::CountCommit(void* self) {
  ++static_cast<PreferenceStore*>(self)->commitCount_;
  return 0;  // let the commit proceed
}

void PreferenceStore::Close() {
  Flush();
  Detach();
}

void PreferenceStore::Detach() {
  if (db_) sqlite3_close_v2(db_);  // the last connection checkpoints and removes the -wal file
  db_ = nullptr;
  if (lockFd_ >= 0) ::close(lockFd_);  // closing the file releases the lock
  lockFd_ = -1;
  readOnly_ = false;
  path_.clear();
  commitCount_ = 0;
  lastFlushFailed_ = false;
  changedKeys_.clear();
  allErased_ = false;
  firstChangeTime_.reset();
}

bool PreferenceStore::Flush() {
  if (!HasUnflushedChanges()) return true;
  // Read-only: the changes stay in memory for this session; Open said so.
  if (db_ && !WriteChanges()) {
    if (!lastFlushFailed_) {
      LogError("Preference store {} could not be written ({}); will retry", path_, sqlite3_errmsg(db_));
    }
    lastFlushFailed_ = true;
    return false;
  }
  lastFlushFailed_ = false;
  changedKeys_.clear();
  allErased_ = false;
  firstChangeTime_.reset();
  return true;
}

bool PreferenceStore::WriteChanges() {
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  bool ok = !allErased_ || Exec(db_, "DELETE FROM preferences");
  Statement upsert(db_, "INSERT OR REPLACE INTO preferences (key, type, value) VALUES (?1, ?2, ?3)");
  Statement erase(db_, "DELETE FROM preferences WHERE key = ?1");
  ok = ok && upsert.Ok() && erase.Ok();
  for (auto it = changedKeys_.begin(); ok && it != changedKeys_.end(); ++it) {
    const std::string& key = *it;
    const PreferenceValue* value = Find(key);
    if (!value) {
      ok = erase.BindText(1, key) && erase.Run() == SQLITE_DONE;
      continue;
    }
    sqlite3_stmt* st = upsert.get();
    ok = upsert.BindText(1, key) && sqlite3_bind_int(st, 2, static_cast<int>(value->index())) == SQLITE_OK;
    if (const auto* number = std::get_if<std::int32_t>(value)) {
      ok = ok && sqlite3_bind_int(st, 3, *number) == SQLITE_OK;
    } else if (const auto* real = std::get_if<float>(value)) {
      ok = ok && sqlite3_bind_double(st, 3, *real) == SQLITE_OK;
    } else {
      ok = ok && upsert.BindText(3, std::get<std::string>(*value));
    }
    ok = ok && upsert.Run() == SQLITE_DONE;
  }
  if (ok && Exec(db_, "COMMIT")) return true;
  Exec(db_, "ROLLBACK");
  return false;
}

void PreferenceStore::Tick(double nowSeconds) {
  lastTick_ = nowSeconds;
  if (!HasUnflushedChanges()) return;
  // Changes made before the first tick (or under a clock that went back)
  // start their second now.
  if (!firstChangeTime_ || nowSeconds < *firstChangeTime_) firstChangeTime_ = nowSeconds;
  if (nowSeconds - *firstChangeTime_ < 1.0) return;
  if (!Flush()) firstChangeTime_ = nowSeconds;  // retry a second later, not every frame
}

// ---- the current store ---------------------------------------------------

PreferenceStore& Prefs() {
  static PreferenceStore unsaved;
  return g_currentStore ? *g_currentStore : unsaved;
}

void SetCurrentPreferenceStore(PreferenceStore* store) { g_currentStore = store; }

}  // namespace eng

/*
 * Keeps analytics events as rows of an SQLite table, on disk or in memory, and reads them back in
 * the order they were added. Both ways of opening go through AttachDatabase, which yields a
 * connection with a prepared insert, or neither. Append reuses that statement, while ReadAll
 * prepares its own. A file found damaged or foreign is renamed aside and replaced by a new one,
 * once per Open. While nothing is open, Append returns false and ReadAll returns an empty list.
 */
#include "Engine/Services/AnalyticsEventStore.hpp"

#include <sqlite3.h>

#include <filesystem>

#include "Engine/Util/Log.hpp"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Stamped in the file header so a database that merely sits at our path is
// never taken for an event record ("SfAn").
constexpr int kApplicationId = 0x5366416e;

// AUTOINCREMENT never reuses an id, so ordering by id is the order of insertion.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS analytics_events ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  name TEXT NOT NULL,"
    "  parameter TEXT,"
    "  value INTEGER,"
    "  sent INTEGER NOT NULL CHECK (sent IN (0, 1))"
    ")";
// The placeholders match the bind indices in Append, which count from 1; the columns of the select
// below match those in ReadAll, which count from 0.
constexpr const char* kInsert = "INSERT INTO analytics_events (name, parameter, value, sent) VALUES (?1, ?2, ?3, ?4)";
constexpr const char* kSelectAll = "SELECT name, parameter, value, sent FROM analytics_events ORDER BY id";

// Damaged makes Open move the file away and try again; Failed, as for a locked file, leaves it
// where it is.
enum class AttachOutcome { Opened, Damaged, Failed };

bool IsDamage(int rc) {
  // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
  // 11, SQLITE_CORRUPT.
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

int ReadApplicationId(sqlite3* db, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &st, nullptr);
  int id = 0;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      id = sqlite3_column_int(st, 0);
      // A row is turned into SQLITE_OK so callers have one success value to test.
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return id;
}

int CountSchemaObjects(sqlite3* db, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_schema", -1, &st, nullptr);
  int count = 0;
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      count = sqlite3_column_int(st, 0);
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(st);
  return count;
}

// Opens `sqlitePath` as an event record, creating the table in an empty
// database. On success `db` and `insert` are live; otherwise both are null
// and `reason` says why.
AttachOutcome AttachDatabase(const std::string& sqlitePath, sqlite3*& db, sqlite3_stmt*& insert, std::string& reason) {
  db = nullptr;
  insert = nullptr;
  // SQLite does not read the file's contents on opening, so a file that is no database shows
  // itself only at the first query below.
  int rc = sqlite3_open_v2(sqlitePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto fail = [&](int code, AttachOutcome outcome) {
    // The message belongs to the connection and must be copied before the close. A failed open can
    // still hand back a connection, which needs closing too.
    reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    if (insert) sqlite3_finalize(insert);
    insert = nullptr;
    sqlite3_close_v2(db);
    db = nullptr;
    return outcome;
  };
  if (rc != SQLITE_OK) return fail(rc, AttachOutcome::Failed);
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 100);

  int applicationId = ReadApplicationId(db, rc);
  if (rc != SQLITE_OK) return fail(rc, IsDamage(rc) ? AttachOutcome::Damaged : AttachOutcome::Failed);
  int objects = CountSchemaObjects(db, rc);
  if (rc != SQLITE_OK) return fail(rc, IsDamage(rc) ? AttachOutcome::Damaged : AttachOutcome::Failed);
  // A new database has id 0 and no schema objects. Id 0 with tables present is someone else's
  // database and is turned away below.
  bool fresh = applicationId == 0 && objects == 0;
  if (!fresh && applicationId != kApplicationId) {
    reason = "is not an analytics event record";
    sqlite3_close_v2(db);
    db = nullptr;
    return AttachOutcome::Damaged;
  }

  // A few events per minute at most: WAL with synchronous=NORMAL keeps each
  // one a cheap append without risking the file on a crash.
  if (!Exec(db, "PRAGMA journal_mode=WAL") || !Exec(db, "PRAGMA synchronous=NORMAL")) {
    rc = sqlite3_extended_errcode(db);
    return fail(rc, IsDamage(rc) ? AttachOutcome::Damaged : AttachOutcome::Failed);
  }
  if (fresh) {
    // One transaction, so the table and the stamp appear together; if it is interrupted the file
    // still counts as fresh next time.
    std::string setUp = std::string("BEGIN IMMEDIATE;") + kSchema +
                        ";PRAGMA application_id = " + std::to_string(kApplicationId) + ";COMMIT;";
    if (!Exec(db, setUp.c_str())) {
      rc = sqlite3_extended_errcode(db);
      // Execution stops at the first failing statement, which can leave the transaction open.
      Exec(db, "ROLLBACK");
      return fail(rc, AttachOutcome::Failed);
    }
  }
  rc = sqlite3_prepare_v2(db, kInsert, -1, &insert, nullptr);
  if (rc != SQLITE_OK) {
    // Our stamp on a file whose table is missing or has another shape.
    return fail(rc, (IsDamage(rc) || !fresh) ? AttachOutcome::Damaged : AttachOutcome::Failed);
  }
  return AttachOutcome::Opened;
}

bool MoveAside(const std::string& path, std::string& backup) {
  backup = path + ".corrupt";
  std::error_code ec;
  fs::rename(path, backup, ec);
  if (ec) {
    LogError("Analytics record {} could not be moved to {}: {}", path, backup, ec.message());
    return false;
  }
  // SQLite finds these files by the database's name, so they move along: "a.db-wal" becomes
  // "a.db.corrupt-wal". One that cannot be moved is deleted, or it would lie beside the new
  // database as if it were its own.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::string sibling = path + suffix;
    if (!fs::exists(sibling, ec)) continue;
    fs::rename(sibling, backup + suffix, ec);
    if (ec) fs::remove(sibling, ec);
  }
  return true;
}

}  // namespace

AnalyticsEventStore::~AnalyticsEventStore() { Close(); }

bool AnalyticsEventStore::Open(const std::string& path) {
  Close();
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  // The error is not checked here; a missing directory makes the open below fail, and that is
  // reported.
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string reason;
  AttachOutcome outcome = AttachDatabase(path, db_, insert_, reason);
  if (outcome == AttachOutcome::Damaged) {
    std::string backup;
    if (MoveAside(path, backup)) {
      LogError("Analytics record {} {}; it was moved to {} and a new one started", path, reason, backup);
      // Tried once more only; a second failure of any kind falls through to the error below.
      outcome = AttachDatabase(path, db_, insert_, reason);
    }
  }
  if (outcome != AttachOutcome::Opened) {
    LogError("Analytics record {} could not be used ({}); events of this session are not kept", path, reason);
    return false;
  }
  path_ = path;
  return true;
}

bool AnalyticsEventStore::OpenInMemory() {
  Close();
  std::string reason;
  if (AttachDatabase(":memory:", db_, insert_, reason) != AttachOutcome::Opened) {
    LogError("Analytics record in memory could not be set up ({})", reason);
    return false;
  }
  path_ = ":memory:";
  return true;
}

// Can be called repeatedly, since the pointers are nulled. The statement is finalized first
// because it belongs to the connection.
void AnalyticsEventStore::Close() {
  if (insert_) sqlite3_finalize(insert_);
  insert_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  path_.clear();
}

bool AnalyticsEventStore::Append(const AnalyticsEvent& event) {
  if (!db_) return false;
  // The explicit length keeps text with embedded zero bytes whole, and SQLITE_TRANSIENT makes
  // SQLite take its own copy.
  sqlite3_bind_text64(insert_, 1, event.name.data(), event.name.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (event.parameter) {
    sqlite3_bind_text64(insert_, 2, event.parameter->data(), event.parameter->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_int(insert_, 3, event.value);
  } else {
    // Without a parameter the value is not stored either, and ReadAll leaves both at their
    // defaults.
    sqlite3_bind_null(insert_, 2);
    sqlite3_bind_null(insert_, 3);
  }
  sqlite3_bind_int(insert_, 4, event.sent ? 1 : 0);
  int rc = sqlite3_step(insert_);
  // Reset on success and failure alike, so the next Append can bind and run the same statement.
  sqlite3_reset(insert_);
  sqlite3_clear_bindings(insert_);
  if (rc != SQLITE_DONE) {
    LogError("Analytics event '{}' could not be stored: {}", event.name, sqlite3_errmsg(db_));
    return false;
  }
  return true;
}

std::vector<AnalyticsEvent> AnalyticsEventStore::ReadAll() const {
  std::vector<AnalyticsEvent> out;
  if (!db_) return out;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, kSelectAll, -1, &st, nullptr) != SQLITE_OK) {
    LogError("Analytics record could not be read: {}", sqlite3_errmsg(db_));
    return out;
  }
  auto text = [st](int column) {
    const unsigned char* p = sqlite3_column_text(st, column);
    // The text is fetched before its byte count, so the count refers to the UTF-8 form.
    return std::string(p ? reinterpret_cast<const char*>(p) : "",
                       static_cast<size_t>(sqlite3_column_bytes(st, column)));
  };
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    AnalyticsEvent e;
    e.name = text(0);
    if (sqlite3_column_type(st, 1) != SQLITE_NULL) {
      e.parameter = text(1);
      e.value = sqlite3_column_int(st, 2);
    }
    e.sent = sqlite3_column_int(st, 3) != 0;
    out.push_back(std::move(e));
  }
  // Rows read before the error are still returned.
  if (rc != SQLITE_DONE) LogError("Analytics record could not be read to the end: {}", sqlite3_errmsg(db_));
  sqlite3_finalize(st);
  return out;
}

}  // namespace eng

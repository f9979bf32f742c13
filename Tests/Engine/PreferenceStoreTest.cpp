/*
 * Exercises the preference store, from typed reads in memory up to files that outlive a killed
 * process. The file-based tests share a fixture that gives each one its own folder and an emptied
 * error list; they mostly change one store, flush or close it, and check the result through
 * another store on the same path. The crash and read-only cases run a store in a forked child that
 * reports through a pipe, so the parent judges by what was sent and what is on disk. The recovery
 * cases plant damaged or foreign files first, then compare backups, logged errors and the reopened
 * store.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "Engine/Prefs/PreferenceStore.hpp"
#include "Engine/Util/Log.hpp"
#include "Engine/Util/Random.hpp"

namespace fs = std::filesystem;
using eng::PreferenceStore;

namespace {

// Owns a private folder per test and a database path inside it. No file exists at that path until
// a test opens a store or writes bytes there.
class PreferenceStoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // The process id keeps test processes running side by side apart, and the counter keeps tests
    // in one process apart: the third test in process 4321 gets a name ending in 4321-2.
    dir_ =
        fs::temp_directory_path() / ("shardfall-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run could otherwise hand this test an
    // old database.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
    // The error list outlives a single test, and many tests compare its exact size, so it must
    // start empty.
    eng::ClearLoggedErrors();
  }
  void TearDown() override {
    // Tests that provoke errors mute stderr. Doing the reset here restores it even when a failed
    // ASSERT leaves the test body early.
    eng::SetLogToStderr(true);
    fs::remove_all(dir_);
  }

  // Returns full paths of the files whose whole name matches the dated pattern, in whatever order
  // the directory yields them. Companions ending in -wal or -shm do not match, so one recovery
  // counts as one backup.
  std::vector<std::string> BackupsInDir() const {
    static const std::regex dated(R"(prefs\.db\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (std::regex_match(name, dated)) found.push_back(entry.path().string());
    }
    return found;
  }

  fs::path dir_;
  std::string path_;
};

// Binary mode prevents newline translation and truncation drops the old content, so the file ends
// up holding exactly these bytes.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A missing file gives an empty string, because the iterator over an unopened stream is at its end
// from the start.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The same size and seed give the same bytes again. Range leaves out its upper bound, so 256 here
// covers every byte value from 0 to 255.
std::string Garbage(std::size_t size, std::uint64_t seed) {
  eng::Random random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random.Range(0, 256));
  return bytes;
}

// ASSERT macros need a void function, and a failure returns only from this helper, not from the
// test that called it. On success the error pointer stays null, which sqlite3_free accepts.
void ExecOrFail(sqlite3* db, const char* sql) {
  char* error = nullptr;
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
}

}  // namespace

// ---- typed values ---------------------------------------------------------

TEST(PreferenceStore, TypedReadsOfAbsentAndOtherTypedKeysGiveZeroValues) {
  PreferenceStore store;
  ASSERT_TRUE(store.OpenInMemory());
  EXPECT_EQ(store.GetInt("Difficulty"), 0);
  EXPECT_EQ(store.GetFloat("ButtonHUDTransparency"), 0.0f);
  EXPECT_EQ(store.GetString("CharSelected"), "");
  EXPECT_FALSE(store.HasKey("Difficulty"));

  // One key per type, so that each can be read back as both of the other types.
  store.SetInt("HasPlayed", 1);
  store.SetFloat("Building-Farm", 2.5f);
  store.SetString("CharSelected", "Character-Kyudo");
  // A key read as another type reads the zero value of that type.
  EXPECT_EQ(store.GetString("HasPlayed"), "");
  // Numbers are not converted either: the integer 1 reads as 0.0, not 1.0.
  EXPECT_EQ(store.GetFloat("HasPlayed"), 0.0f);
  EXPECT_EQ(store.GetInt("Building-Farm"), 0);
  EXPECT_EQ(store.GetString("Building-Farm"), "");
  EXPECT_EQ(store.GetInt("CharSelected"), 0);
  EXPECT_EQ(store.GetFloat("CharSelected"), 0.0f);
  EXPECT_EQ(store.GetInt("HasPlayed"), 1);
  EXPECT_EQ(store.GetFloat("Building-Farm"), 2.5f);
  EXPECT_EQ(store.GetString("CharSelected"), "Character-Kyudo");

  // A set of another type replaces the value and its type.
  store.SetString("HasPlayed", "1");
  // The text "1" is not parsed into a number.
  EXPECT_EQ(store.GetInt("HasPlayed"), 0);
  EXPECT_EQ(store.GetString("HasPlayed"), "1");
  store.SetInt("Building-Farm", 7);
  EXPECT_EQ(store.GetFloat("Building-Farm"), 0.0f);
  EXPECT_EQ(store.GetInt("Building-Farm"), 7);
}

TEST(PreferenceStore, KeysAreExactCaseSensitiveText) {
  PreferenceStore store;
  // The store works in memory without any Open call.
  store.SetInt("Spawn Quota-Farm House", 4);
  store.SetInt("spawn quota-farm house", 9);
  store.SetInt("Spawn Quota-FarmHouse", 2);
  EXPECT_EQ(store.GetInt("Spawn Quota-Farm House"), 4);
  EXPECT_EQ(store.GetInt("spawn quota-farm house"), 9);
  EXPECT_EQ(store.GetInt("Spawn Quota-FarmHouse"), 2);
  EXPECT_EQ(store.GetInt("Spawn Quota-Farm House "), 0);
  // Keys come back in byte order, not insertion order: uppercase S sorts before lowercase s, and
  // after "Farm" the space sorts before H.
  EXPECT_EQ(store.Keys(),
            (std::vector<std::string>{"Spawn Quota-Farm House", "Spawn Quota-FarmHouse", "spawn quota-farm house"}));
}

TEST(PreferenceStore, DeleteKeyAndDeleteAll) {
  PreferenceStore store;
  store.SetInt("KillCounterOneStage", 12);
  store.SetString("PlayerKilledByBoss", "Boss-Golem");
  store.SetInt("Gold-Total", 300);
  store.DeleteKey("KillCounterOneStage");
  // Deleting a key that was never set must be harmless.
  store.DeleteKey("Never Set");
  EXPECT_FALSE(store.HasKey("KillCounterOneStage"));
  EXPECT_EQ(store.GetInt("KillCounterOneStage"), 0);
  EXPECT_EQ(store.GetInt("Gold-Total"), 300);
  store.DeleteAll();
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(store.GetString("PlayerKilledByBoss"), "");
  store.SetInt("Gold-Total", 5);
  EXPECT_EQ(store.GetInt("Gold-Total"), 5);
}

TEST(PreferenceStore, ReportListsEveryKeyWithItsTypedValue) {
  PreferenceStore store;
  store.SetInt("Gold-Total", 120);
  store.SetFloat("ButtonHUDTransparency", 0.5f);
  store.SetString("MovementButton", "Joystick");
  nlohmann::json report = store.ToJson();
  // 0.5 is exact in both float and double, so the stored float equals the parsed number; a value
  // such as 0.1 would differ after widening.
  EXPECT_EQ(report, nlohmann::json::parse(R"({"Gold-Total": 120, "ButtonHUDTransparency": 0.5,
                                              "MovementButton": "Joystick"})"));
  // The JSON library compares 120 and 120.0 as equal, so the number kinds need checks of their
  // own.
  EXPECT_TRUE(report["Gold-Total"].is_number_integer());
  EXPECT_TRUE(report["ButtonHUDTransparency"].is_number_float());
  auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 3u);
  // Entries are sorted by key: B comes before G and M although Gold-Total was set first.
  EXPECT_EQ(entries[0].key, "ButtonHUDTransparency");
  EXPECT_EQ(std::get<float>(entries[0].value), 0.5f);
}

TEST(PreferenceStore, CurrentStoreIsTheInstalledOneAndNeverDangles) {
  {
    PreferenceStore mine;
    // The store stays installed until the end of this block destroys it, which is the case under
    // test.
    eng::SetCurrentPreferenceStore(&mine);
    eng::Prefs().SetInt("Crystal-Total", 42);
    EXPECT_EQ(mine.GetInt("Crystal-Total"), 42);
    EXPECT_EQ(&eng::Prefs(), &mine);
  }
  // Destroying the installed store falls back to the unsaved stand-in.
  EXPECT_EQ(eng::Prefs().GetInt("Crystal-Total"), 0);
  // The fallback store outlives this test, so it is emptied to keep its contents out of later
  // ones.
  eng::Prefs().DeleteAll();
}

// ---- persistence ------------------------------------------------------------

TEST_F(PreferenceStoreFileTest, ValuesSurviveReopenExactly) {
  // Pasted into SQL text, the quote would end the literal. Coming back unchanged as key and value
  // shows it is handled as plain data.
  const std::string hostile = "x'); DROP TABLE preferences; --";
  // The explicit length keeps the embedded zero byte; built from the literal alone, the string
  // would stop after "a".
  const std::string withNul("a\0b", 3);
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path_));
    // These two reach the file in a first flush, so the later delete and change of type must act
    // on saved rows, not just cancel pending changes.
    store.SetInt("Gone", 1);
    store.SetInt("Retyped", 3);
    ASSERT_TRUE(store.Flush());
    store.SetInt("Gold-Total", std::numeric_limits<std::int32_t>::min());
    store.SetInt("Crystal-Total", std::numeric_limits<std::int32_t>::max());
    // 0.1f has no short exact decimal form, so the equality check after reopening catches any
    // rounding on the way to disk and back.
    store.SetFloat("Building-Farm House", 0.1f);
    store.SetFloat("Huge", std::numeric_limits<float>::infinity());
    // SQLite turns a NaN bound as a floating-point value into NULL, which makes this the float
    // most easily lost.
    store.SetFloat("Broken", std::numeric_limits<float>::quiet_NaN());
    store.SetString("Soul Stealer Staff", "Item-SoulStealerStaff");
    store.SetString(hostile, hostile);
    store.SetString(withNul, "Schnee \xE2\x9D\x84");
    store.SetString("Empty", "");
    store.SetString("Retyped", "three");
    store.DeleteKey("Gone");
  }  // closing flushes
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_TRUE(eng::LoggedErrors().empty());
  EXPECT_EQ(store.GetInt("Gold-Total"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetInt("Crystal-Total"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetFloat("Building-Farm House"), 0.1f);
  EXPECT_EQ(store.GetFloat("Huge"), std::numeric_limits<float>::infinity());
  // NaN is unequal even to itself, so an equality check could not pass.
  EXPECT_TRUE(std::isnan(store.GetFloat("Broken")));
  EXPECT_EQ(store.GetString("Soul Stealer Staff"), "Item-SoulStealerStaff");
  EXPECT_EQ(store.GetString(hostile), hostile);
  EXPECT_EQ(store.GetString(withNul), "Schnee \xE2\x9D\x84");
  // GetString gives "" for an absent key too; only HasKey tells a saved empty string from a lost
  // one.
  EXPECT_TRUE(store.HasKey("Empty"));
  EXPECT_EQ(store.GetString("Retyped"), "three");
  EXPECT_EQ(store.GetInt("Retyped"), 0);
  EXPECT_FALSE(store.HasKey("Gone"));
  // Eleven keys were set and one was deleted, with Retyped counted once. A larger number would
  // mean a stale row.
  EXPECT_EQ(store.Keys().size(), 10u);
}

TEST_F(PreferenceStoreFileTest, DeleteAllIsPersistedWithTheChangesAfterIt) {
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("Kills", 50);
    store.SetInt("HasPlayed", 1);
    ASSERT_TRUE(store.Flush());
    // The order must survive the flush: clearing after the set would lose Kills, and skipping the
    // clear would bring HasPlayed back.
    store.DeleteAll();
    store.SetInt("Kills", 0);
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path_));
  // Checking the key list matters because GetInt would return 0 for a missing Kills as well.
  EXPECT_EQ(store.Keys(), std::vector<std::string>{"Kills"});
  EXPECT_EQ(store.GetInt("Kills"), 0);
}

TEST_F(PreferenceStoreFileTest, OpenCreatesMissingFolders) {
  // Neither folder level exists yet, and the space in the second one has to survive path handling
  // too.
  std::string nested = (dir_ / "a" / "b c" / "prefs.db").string();
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(nested));
    store.SetInt("Difficulty", 2);
  }
  PreferenceStore store;
  ASSERT_TRUE(store.Open(nested));
  EXPECT_EQ(store.GetInt("Difficulty"), 2);
}

TEST_F(PreferenceStoreFileTest, UnusablePathKeepsAWorkingUnsavedStore) {
  eng::SetLogToStderr(false);
  // A plain file stands where a folder is needed, so the path is unusable whatever rights the test
  // runs with.
  WriteBytes((dir_ / "not-a-folder").string(), "x");
  PreferenceStore store;
  EXPECT_FALSE(store.Open((dir_ / "not-a-folder" / "prefs.db").string()));
  EXPECT_FALSE(store.IsPersistent());
  ASSERT_EQ(eng::LoggedErrors().size(), 1u);
  store.SetInt("Gold-Total", 9);
  EXPECT_EQ(store.GetInt("Gold-Total"), 9);
  // With no file behind the store there is nothing to write, and Flush reports success rather than
  // failing each time.
  EXPECT_TRUE(store.Flush());
}

TEST_F(PreferenceStoreFileTest, TickFlushesOneSecondAfterTheFirstChange) {
  PreferenceStore writer;
  ASSERT_TRUE(writer.Open(path_));
  // Opens a fresh store per call so that it loads the current file. The writer still holds the
  // path, so this reader comes up read-only and cannot disturb it; 0 means the key has not been
  // saved yet.
  auto seenOnDisk = [&](std::string_view key) {
    PreferenceStore reader;
    EXPECT_TRUE(reader.Open(path_));
    return reader.GetInt(key);
  };

  // Time is passed in, so no sleeping is needed. A change counts from the latest Tick: set after
  // 100.0, it is due at 101.0.
  writer.Tick(100.0);
  writer.SetInt("Crystal-Total", 5);  // made during the frame that started at 100.0
  writer.Tick(100.5);
  writer.SetInt("Crystal-Total", 6);  // a later change does not push the flush back
  writer.Tick(100.99);
  // At 100.99 neither 5 nor 6 may be on disk, as the second is not yet over.
  EXPECT_EQ(seenOnDisk("Crystal-Total"), 0);
  EXPECT_TRUE(writer.HasUnflushedChanges());
  writer.Tick(101.0);
  EXPECT_FALSE(writer.HasUnflushedChanges());
  EXPECT_EQ(seenOnDisk("Crystal-Total"), 6);

  // Idle frames write nothing; the next change starts a new second.
  std::uint64_t commits = writer.CommitCount();
  // Moves the clock on without a pending change. The next change is then due at 251.0, so the tick
  // at 250.9 must still hold it back.
  writer.Tick(250.0);
  EXPECT_EQ(writer.CommitCount(), commits);
  writer.SetInt("Crystal-Total", 7);
  writer.Tick(250.9);
  EXPECT_EQ(seenOnDisk("Crystal-Total"), 6);
  writer.Tick(251.0);
  EXPECT_EQ(seenOnDisk("Crystal-Total"), 7);
  EXPECT_EQ(writer.CommitCount(), commits + 1);
}

TEST_F(PreferenceStoreFileTest, EachFlushIsOneTransaction) {
  PreferenceStore store;
  ASSERT_TRUE(store.Open(path_));
  for (int i = 0; i < 100; ++i) store.SetInt("Filler " + std::to_string(i), i);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.CommitCount(), 1u);

  // Mixes deletes, changes of type and a full clear over rows already saved; all of it must still
  // make a single commit, taking the count from 1 to 2.
  for (int i = 0; i < 100; i += 2) store.DeleteKey("Filler " + std::to_string(i));
  for (int i = 1; i < 100; i += 2) store.SetString("Filler " + std::to_string(i), "odd");
  store.DeleteAll();
  store.SetFloat("Building-Farm", 3.0f);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.CommitCount(), 2u);

  // Nothing changed, or a value rewritten unchanged: no write at all.
  store.SetFloat("Building-Farm", 3.0f);
  EXPECT_FALSE(store.HasUnflushedChanges());
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.CommitCount(), 2u);
}

// ---- crash safety -----------------------------------------------------------

namespace {

// Shared by the writer and the check after each kill. Many keys per flush give a half-applied one
// more chances to show.
constexpr int kFillerKeys = 20;

// Runs in a forked child until killed: each round moves every key to the next
// counter value in one flush, then reports the value it knows is committed.
[[noreturn]] void WriteCountersUntilKilled(const std::string& path, int reportFd) {
  eng::SetLogToStderr(false);
  PreferenceStore store;
  // Each failure has its own exit code. _exit skips the exit handlers and buffered output
  // inherited from the parent, which would otherwise run twice.
  if (!store.Open(path)) _exit(2);
  // Bounds the child's life in case the parent dies before killing it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Continues from the saved counter, so values keep rising across rounds; a new file starts at 1.
  for (std::int32_t value = store.GetInt("Counter") + 1; std::chrono::steady_clock::now() < deadline; ++value) {
    store.SetInt("Counter", value);
    store.SetString("Counter Text", std::to_string(value));
    store.SetFloat("Counter Float", static_cast<float>(value));
    for (int i = 0; i < kFillerKeys; ++i) store.SetInt("Filler " + std::to_string(i), value);
    // The key exists only for even counters, so successive flushes alternate between writing and
    // deleting a row.
    if (value % 2 == 0) {
      store.SetInt("Even", value);
    } else {
      store.DeleteKey("Even");
    }
    if (!store.Flush()) _exit(3);
    // Reported only after Flush has succeeded, so a value read from the pipe is known to be
    // committed.
    if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
  }
  _exit(5);  // the parent should have killed us long ago
}

// The last whole value reported through the pipe, or `fallback`.
std::int32_t LastReported(int fd, std::int32_t fallback) {
  // Reading ends only when every write end of the pipe is closed, so the caller must close its own
  // copy first. The fallback is returned if the child died before its first report.
  std::int32_t last = fallback, value = 0;
  while (read(fd, &value, sizeof value) == sizeof value) last = value;
  return last;
}

}  // namespace

TEST_F(PreferenceStoreFileTest, KilledWriterNeverLosesFlushedChangesOrCorruptsTheStore) {
  // The fixed seed repeats the delays, though where each kill lands still depends on the machine's
  // speed.
  eng::Random timing(20261223);
  std::int32_t committed = 0;  // every value up to this one was confirmed on disk
  for (int round = 0; round < 20; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      // Never returns, so the child cannot run on into the parent's checks.
      WriteCountersUntilKilled(path_, fds[1]);
    }
    // Left open, this copy would keep LastReported waiting forever for the end of the pipe.
    close(fds[1]);
    // Early rounds also hit the child while it opens or creates the file.
    std::this_thread::sleep_for(std::chrono::microseconds(timing.Range(round < 3 ? 0 : 5000, 40000)));
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone ensures that its hold on the file has ended before the
    // parent opens it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A normal exit means the writer failed by itself or ran out of time, so the round tested no
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with status " << WEXITSTATUS(status);
    committed = LastReported(fds[0], committed);
    close(fds[0]);

    SCOPED_TRACE("round " + std::to_string(round));
    // Closed at the end of each round, before the next fork, so the child neither inherits an open
    // database nor finds it in use.
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(eng::LoggedErrors().empty()) << eng::LoggedErrors().front();
    // The store must recover in place after a kill; moving the file aside would hide lost progress
    // behind an empty store.
    EXPECT_TRUE(BackupsInDir().empty());
    // A commit can land just before the kill and go unreported: one more at most.
    std::int32_t value = store.GetInt("Counter");
    // If 41 was the last report, 41 and 42 are both valid, while 40 would mean a flushed change
    // was lost.
    EXPECT_GE(value, committed);
    EXPECT_LE(value, committed + 1);
    if (value > 0) {
      // All keys of a flush land together or not at all.
      EXPECT_EQ(store.GetString("Counter Text"), std::to_string(value));
      EXPECT_EQ(store.GetFloat("Counter Float"), static_cast<float>(value));
      int stale = 0;
      // Counts the mismatches first, so a torn flush gives one failure with a number instead of up
      // to twenty.
      for (int i = 0; i < kFillerKeys; ++i) stale += store.GetInt("Filler " + std::to_string(i)) != value;
      EXPECT_EQ(stale, 0);
      EXPECT_EQ(store.HasKey("Even"), value % 2 == 0);
    }
    // Takes the value found on disk, which may be one past the last report, as the floor for the
    // next round.
    committed = value;
  }
  // Without this, the test would pass even if every child died before saving anything.
  EXPECT_GT(committed, 0) << "no round got as far as a flush";
}

// ---- recovery -----------------------------------------------------------------

TEST_F(PreferenceStoreFileTest, GarbageFileIsMovedAsideWithItsJournalFiles) {
  eng::SetLogToStderr(false);
  // Different seeds give each file its own content, so a swapped or mixed-up backup would be
  // noticed.
  const std::string garbage = Garbage(8192, 1), garbageWal = Garbage(4096, 2);
  WriteBytes(path_, garbage);
  WriteBytes(path_ + "-wal", garbageWal);
  WriteBytes(path_ + "-shm", Garbage(32768, 3));
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.Keys().empty());
    store.SetInt("Gold-Total", 77);
  }
  auto backups = BackupsInDir();
  ASSERT_EQ(backups.size(), 1u);
  // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
  EXPECT_TRUE(ReadBytes(backups[0]) == garbage);
  EXPECT_TRUE(ReadBytes(backups[0] + "-wal") == garbageWal);
  EXPECT_TRUE(fs::exists(backups[0] + "-shm"));
  ASSERT_EQ(eng::LoggedErrors().size(), 1u);
  // The trailing space matters: the backup's name starts with the same path but goes on with
  // ".corrupt", so the bare path would match there as well.
  EXPECT_NE(eng::LoggedErrors()[0].find(path_ + " "), std::string::npos) << eng::LoggedErrors()[0];
  EXPECT_NE(eng::LoggedErrors()[0].find(backups[0]), std::string::npos) << eng::LoggedErrors()[0];

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  EXPECT_EQ(reopened.GetInt("Gold-Total"), 77);
  // Still one error, the one from the first open: the replacement file opens without complaint.
  EXPECT_EQ(eng::LoggedErrors().size(), 1u);
}

TEST_F(PreferenceStoreFileTest, SqliteFileThatIsNotAStoreIsKeptAsideUntouched) {
  eng::SetLogToStderr(false);
  sqlite3* foreign = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &foreign), SQLITE_OK);
  // A sound database with someone else's table, so the refusal must come from its content and not
  // from damage.
  ExecOrFail(foreign, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me');");
  sqlite3_close(foreign);

  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_TRUE(store.Keys().empty());
    store.SetString("CharSelected", "Character-Dual");
  }
  auto backups = BackupsInDir();
  ASSERT_EQ(backups.size(), 1u);
  ASSERT_EQ(eng::LoggedErrors().size(), 1u);
  EXPECT_NE(eng::LoggedErrors()[0].find("not a preference store"), std::string::npos);
  EXPECT_NE(eng::LoggedErrors()[0].find(backups[0]), std::string::npos);

  // Reading the backup through SQLite itself shows that the foreign data is still usable, not
  // merely that a file exists.
  ASSERT_EQ(sqlite3_open(backups[0].c_str(), &foreign), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(foreign, "SELECT body FROM notes", -1, &read, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  // The text belongs to the statement, so it must be compared before the finalize below.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)), "keep me");
  sqlite3_finalize(read);
  sqlite3_close(foreign);

  PreferenceStore reopened;
  ASSERT_TRUE(reopened.Open(path_));
  EXPECT_EQ(reopened.GetString("CharSelected"), "Character-Dual");
}

TEST_F(PreferenceStoreFileTest, StoreWithDamagedPagesIsMovedAside) {
  eng::SetLogToStderr(false);
  {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path_));
    // 400 values of 40 characters make 16,000 bytes, enough to fill more than three pages of 4096
    // bytes.
    for (int i = 0; i < 400; ++i) store.SetString("Item " + std::to_string(i), std::string(40, 'v'));
  }
  std::string bytes = ReadBytes(path_);
  // The noise covers bytes 8192 to 12287, so the file must be longer than 12288 bytes for the
  // damage to replace real content.
  ASSERT_GT(bytes.size(), 3u * 4096u);
  std::string noise = Garbage(4096, 4);
  bytes.replace(2 * 4096, noise.size(), noise);  // the header stays intact
  WriteBytes(path_, bytes);

  PreferenceStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_TRUE(store.Keys().empty());
  EXPECT_EQ(BackupsInDir().size(), 1u);
  ASSERT_EQ(eng::LoggedErrors().size(), 1u);
  store.SetInt("Kills", 1);
  ASSERT_TRUE(store.Flush());

  // A later damaged file never overwrites an earlier backup.
  store.Close();
  WriteBytes(path_, Garbage(4096, 5));
  // Both recoveries can happen within the same second, so the two backups need names that differ
  // beyond the timestamp.
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(BackupsInDir().size(), 2u);
}

// ---- one keeper ---------------------------------------------------------------

TEST_F(PreferenceStoreFileTest, ASecondCopyPlaysFromTheSavedProgressAndKeepsNothing) {
  eng::SetLogToStderr(false);
  PreferenceStore first;
  ASSERT_TRUE(first.Open(path_));
  first.SetInt("Gold-Total", 120);
  ASSERT_TRUE(first.Flush());

  {
    PreferenceStore second;
    // Open still succeeds for the second copy; IsReadOnly is what tells it apart from the keeper.
    EXPECT_TRUE(second.Open(path_));
    EXPECT_TRUE(second.IsReadOnly());
    EXPECT_EQ(second.GetInt("Gold-Total"), 120) << "the saved progress is there to play with";
    ASSERT_EQ(eng::LoggedErrors().size(), 1u);
    EXPECT_NE(eng::LoggedErrors()[0].find("in use by another copy of the game, which keeps the progress"),
              std::string::npos)
        << eng::LoggedErrors()[0];
    EXPECT_NE(eng::LoggedErrors()[0].find("changes will not be kept"), std::string::npos);
    // These changes live only in the second store's memory. Flush returns true although nothing
    // reaches the file, and the checks on the last store confirm that.
    second.SetInt("Gold-Total", 999);
    second.SetString("Only-Here", "x");
    EXPECT_TRUE(second.Flush());
  }
  first.SetInt("Kills", 3);
  ASSERT_TRUE(first.Flush());
  first.Close();

  PreferenceStore again;
  ASSERT_TRUE(again.Open(path_));
  EXPECT_FALSE(again.IsReadOnly()) << "the lock goes with the copy that held it";
  EXPECT_EQ(again.GetInt("Gold-Total"), 120);
  EXPECT_EQ(again.GetInt("Kills"), 3);
  EXPECT_FALSE(again.HasKey("Only-Here"));
}

TEST_F(PreferenceStoreFileTest, AReadOnlyDataFolderStillPlaysWithTheSavedProgress) {
  {
    PreferenceStore writer;
    ASSERT_TRUE(writer.Open(path_));
    writer.SetInt("HasPlayed", 1);
    writer.SetString("CharSelected", "Character-Kyudo");
  }  // closed: the write-ahead files are folded in and removed
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The folder loses write access too, since SQLite creates its journal files beside the database.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    // Permissions bind only an ordinary user: as root, become one.
    if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0) _exit(77);
    eng::SetLogToStderr(false);
    PreferenceStore store;
    bool opened = store.Open(path_);
    // Visible to this store alone, so the child answers 2 while the file must keep 1.
    store.SetInt("HasPlayed", 2);
    store.Flush();
    // Packs the result into one line: two flags for opened and read-only, the number, the text,
    // then the first error after a bar. Success starts with "11 2 Character-Kyudo|".
    std::string answer = std::to_string(opened) + std::to_string(store.IsReadOnly()) + " " +
                         std::to_string(store.GetInt("HasPlayed")) + " " + store.GetString("CharSelected") + "|" +
                         (eng::LoggedErrors().empty() ? "" : eng::LoggedErrors()[0]);
    _exit(write(fds[1], answer.data(), answer.size()) == ssize_t(answer.size()) ? 0 : 1);
  }
  close(fds[1]);
  std::string answer;
  char buffer[512];
  // Collects the answer piece by piece until the child's exit closes the last write end.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Restored before the checks that may end or skip the test, since TearDown needs write access to
  // delete the folder's content.
  fs::permissions(dir_, fs::perms::owner_all);
  // The child exits with 77 when it runs as root and cannot switch to an ordinary user; the
  // permissions would then prove nothing.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no ordinary user to run as";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << answer;
  EXPECT_EQ(answer.substr(0, answer.find('|')), "11 2 Character-Kyudo") << answer;
  EXPECT_NE(answer.find("cannot be written; playing with the saved progress, changes will not be kept"),
            std::string::npos)
      << answer;
  // Gives the file its write access back, so the last open is an ordinary one.
  fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
  PreferenceStore after;
  ASSERT_TRUE(after.Open(path_));
  EXPECT_EQ(after.GetInt("HasPlayed"), 1) << "nothing was written";
}

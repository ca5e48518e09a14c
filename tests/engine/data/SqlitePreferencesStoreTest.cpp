/*
 * Checks what the SQLite store keeps on disk when things go wrong: a killed process, a damaged
 * file, a full disk, an unusable location and a folder without write permission. Most tests let
 * one store write, end it or its process, then open a second store on the same file and compare
 * values. Cases that need a kill, a resource limit or another user run in a forked child, which
 * reports through its exit status. The directory lock is tested at the end with the same child
 * helper.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/DataDirectoryLock.h"
#include "engine/data/PreferencesBatch.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "TempDirectory.h"

using engine::SqlitePreferencesStore;

namespace {

// Runs SQL on the file directly, without the store, to prepare contents the store must refuse. A
// failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes on.
void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Counts the damaged databases set aside in the directory. Companion files with -wal or -shm in
// their names are skipped, so one damaged database counts once even when its companions were moved
// with it.
int BrokenFiles(const std::filesystem::path& dir) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.db.broken-", 0) == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos)
            ++count;
    return count;
}

// Linux lists one entry in this directory for each thread of the process, so the number of entries
// is the number of threads.
int ThreadsOfThisProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Runs `body` in a child process and returns its exit status (-signal when a signal ended it).
// The test program's start opens the HTTP library on a thread of its own; a fork while that thread holds
// the loader's or the allocator's lock leaves the child waiting on it for ever, so the fork waits until
// this process has one thread again.
template <class F>
int InChild(F body) {
    for (int tries = 0; ThreadsOfThisProcess() > 1; ++tries) {
        if (tries == 10000) {
            ADD_FAILURE() << "other threads still run after 10 s: a fork could deadlock";
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const pid_t pid = fork();
    if (pid == 0) {
        // The child works on a copy of this process, so a failed EXPECT in the body would not
        // reach the parent's results. Bodies report through _exit codes instead.
        body();
        // Ends the child without running destructors or exit handlers and without flushing output
        // buffers copied from the parent, which would otherwise be printed twice.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A normal end gives 0 to 255 and a signal gives a negative number, so the two cannot be
    // confused: SIGKILL, which is 9, comes back as -9.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace

TEST(SqlitePreferencesStore, ValuesSurviveReopen) {
    enginetest::TempDirectory dir;
    const auto file = dir / "prefs.db";
    {
        SqlitePreferencesStore store(file);
        store.SetInt("LEVEL1", 42);
        store.SetFloat("VOLUME1", 0.1f);
        store.SetFloat("TIMEmap1", 83.46721f);
        // The length is given because the text holds a zero byte, where a plain C string would
        // end. In UTF-8 the é takes two bytes: a, zero, b, space and é make 6.
        store.SetString("PSEUDO1", std::string("a\0b é", 6));
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
        store.SetString("kind", "text");
        store.SetInt("kind", 9);
    }
    // The block above has closed the first store, so these values can come only from the file.
    SqlitePreferencesStore store(file);
    EXPECT_TRUE(store.persistent());
    EXPECT_EQ(store.GetInt("LEVEL1"), 42);
    EXPECT_EQ(store.GetFloat("VOLUME1"), 0.1f);
    EXPECT_EQ(store.GetFloat("TIMEmap1"), 83.46721f);
    EXPECT_EQ(store.GetString("PSEUDO1"), std::string("a\0b é", 6));
    EXPECT_FALSE(store.HasKey("gone"));
    EXPECT_EQ(store.GetInt("kind"), 9);
    // The integer replaced the text under the same key, and the text must not come back after
    // reopening.
    EXPECT_EQ(store.GetString("kind", "d"), "d");

    store.DeleteAll();
    store.SetInt("after", 1);
    // Opened while the first store is still alive: its changes must already be in the file,
    // without a Save or a close.
    SqlitePreferencesStore reopened(file);
    EXPECT_FALSE(reopened.HasKey("LEVEL1"));
    EXPECT_EQ(reopened.GetInt("after"), 1);
}

TEST(SqlitePreferencesStore, AKilledProcessLosesNothingItWrote) {
    enginetest::TempDirectory dir;
    const auto file = dir / "prefs.db";
    const int status = InChild([&] {
        // Never destroyed, never saved: the kill comes straight after the last change.
        auto* store = new SqlitePreferencesStore(file);
        store->SetInt("a", 1);
        store->SetString("b", "two");
        store->SetInt("a", 3);
        store->SetFloat("c", 4.5f);
        store->DeleteKey("b");
        raise(SIGKILL);
    });
    // Makes sure the child reached the kill. An earlier exit or crash would give another status,
    // and the checks below would prove nothing.
    ASSERT_EQ(status, -SIGKILL);
    SqlitePreferencesStore store(file);
    // Both the overwrite from 1 to 3 and the later deletion of b must be on disk, in the order
    // they were made.
    EXPECT_EQ(store.GetInt("a"), 3);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("c"), 4.5f);
}

// One way to spoil a preferences file. The make function gets the path and leaves a file there
// that the store must not accept.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

class SqlitePreferencesDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(SqlitePreferencesDamage, IsSetAsideOnceAndTheStoreStartsEmpty) {
    enginetest::TempDirectory dir;
    const auto file = dir / "prefs.db";
    // The damage is done before any store exists, so the first store below meets it when it opens.
    GetParam().make(file);
    {
        engine::LogCapture log;
        SqlitePreferencesStore store(file);
        EXPECT_EQ(log.Errors(), 1);
        EXPECT_TRUE(log.Has("moved aside as"));
        // The damaged file was moved out of the way, so a new database could be made at the same
        // path and the store still writes to disk.
        EXPECT_TRUE(store.persistent());
        EXPECT_FALSE(store.HasKey("LEVEL1"));
        store.SetInt("LEVEL1", 5);
    }
    EXPECT_EQ(BrokenFiles(dir.path()), 1);
    engine::LogCapture log;
    SqlitePreferencesStore store(file);
    // The second opening finds the new database in order: nothing is logged, and the 5 written
    // after the damage is still there.
    EXPECT_EQ(log.Errors(), 0);
    EXPECT_EQ(store.GetInt("LEVEL1"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePreferencesDamage,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const std::filesystem::path& file) { std::ofstream(file) << "this is not a database at all, just text"; }},
        Damage{"OtherTables", [](const std::filesystem::path& file) {
                   RunSql(file, "CREATE TABLE scores(name TEXT, value INTEGER); INSERT INTO scores VALUES('x', 1);");
               }},
        Damage{"OtherColumns", [](const std::filesystem::path& file) {
                   // The table has the expected name but no kind column, so checking for the table
                   // name alone would not be enough to catch it.
                   RunSql(file, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('LEVEL1', 3);");
               }},
        Damage{"CorruptPages", [](const std::filesystem::path& file) {
                   // Each of the 500 rows holds 400 hex characters, about 200 KB together, so the
                   // file has many pages beyond the part overwritten below.
                   RunSql(file,
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                          "INSERT INTO prefs SELECT 'LEVEL' || i, 'string', hex(randomblob(200)) FROM n;");
                   // Scribble over the pages after the header.
                   std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
                   // Writing starts at byte 4196 and covers 8192 bytes, up to 12387. With pages of
                   // 4096 bytes that spoils most of page 2, all of page 3 and the start of page 4.
                   // Page 1 stays whole, so the file still looks like a database with the right
                   // table.
                   out.seekp(4096 + 100);
                   const std::string junk(8192, '\x5a');
                   out.write(junk.data(), static_cast<std::streamsize>(junk.size()));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SqlitePreferencesStore, AFullDiskKeepsValuesInMemoryAndWritesThemLater) {
    enginetest::TempDirectory dir;
    const auto file = dir / "prefs.db";
    // In a child: the file-size limit stands for a full disk and must not reach the test process.
    const int status = InChild([&] {
        engine::Log::SetQuiet(true);
        engine::LogCapture log;
        SqlitePreferencesStore store(file);
        store.SetInt("before", 1);
        store.Save();
        // A write past the file-size limit raises this signal, which ends the process by default.
        // Ignored, it lets the write fail with an error the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit drops to 0. The hard limit stays, because an ordinary process could
        // not raise it again and the limit is restored further down.
        const rlimit full{0, limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
        const std::string big(100000, 'x');
        store.SetString("big", big);
        store.SetInt("small", 2);
        // The exit codes from 10 to 13 tell which check failed, as the parent sees nothing else of
        // the child.
        if (store.GetString("big") != big || store.GetInt("small") != 2) _exit(10);
        if (!store.hasUnwrittenChanges()) _exit(11);
        // Two changes could not be written, but the trouble is reported once and not for each
        // change.
        if (log.Errors() != 1) _exit(12);
        setrlimit(RLIMIT_FSIZE, &limit);
        // With room again, one new change is enough to write the waiting ones too, so nothing is
        // left unwritten afterwards.
        store.SetInt("after", 3);
        if (store.hasUnwrittenChanges()) _exit(13);
        // Leaves without destroying the store, so the values read below were on disk before any
        // closing work.
        _exit(0);
    });
    ASSERT_EQ(status, 0);
    SqlitePreferencesStore store(file);
    EXPECT_EQ(store.GetInt("before"), 1);
    EXPECT_EQ(store.GetString("big").size(), 100000u);
    EXPECT_EQ(store.GetInt("small"), 2);
    EXPECT_EQ(store.GetInt("after"), 3);
}

TEST(SqlitePreferencesStore, AnUnopenableLocationRunsFromMemory) {
    enginetest::TempDirectory dir;
    std::ofstream(dir / "file") << "x";
    engine::LogCapture log;
    // The parent is a plain file, so no database can be made there.
    SqlitePreferencesStore store(dir / "file" / "prefs.db");
    EXPECT_FALSE(store.persistent());
    EXPECT_EQ(log.Errors(), 1);
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    // With no file behind the store, Save must still return normally.
    store.Save();
}

TEST(SqlitePreferencesStore, ABatchIsWrittenWholeOrNotAtAll) {
    enginetest::TempDirectory dir;
    const auto file = dir / "prefs.db";
    const int status = InChild([&] {
        auto* store = new SqlitePreferencesStore(file);
        store->SetInt("LEVEL1", 1);
        {
            engine::PreferencesBatch batch(*store);
            store->SetInt("LEVEL1", 2);
            store->SetFloat("TIME1", 61.5f);
            store->SetInt("SCORE1", 30);
            // Destroyed before the outer batch, as locals go in reverse order. Its end must not
            // write, since the outer batch is still open.
            engine::PreferencesBatch inner(*store);  // batches nest: only the outer end writes
        }
        // Never ends, because the kill comes first. Its 3 and 55.0 must both be lost, leaving 2
        // and 61.5 from the first batch: a level from one batch with a time from the other would
        // be a half-written result.
        engine::PreferencesBatch batch(*store);
        store->SetInt("LEVEL1", 3);
        store->SetFloat("TIME1", 55.0f);
        raise(SIGKILL);  // between the two values of the second batch
    });
    ASSERT_EQ(status, -SIGKILL);
    SqlitePreferencesStore store(file);
    EXPECT_EQ(store.GetInt("LEVEL1"), 2);
    EXPECT_EQ(store.GetFloat("TIME1"), 61.5f);
    EXPECT_EQ(store.GetInt("SCORE1"), 30);
}

TEST(SqlitePreferencesStore, AFolderThatCannotBeWrittenIsPlayedFromItsStoredValues) {
    enginetest::TempDirectory dir;
    const auto file = dir / "prefs.db";
    {
        SqlitePreferencesStore store(file);
        store.SetInt("LEVEL1", 7);
        store.SetString("PSEUDO1", "Zed");
    }
    // Takes the write permission from the owner. Others may still read and enter, which the child
    // needs once it has given up root.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                                 std::filesystem::perms::others_read |
                                                 std::filesystem::perms::others_exec);
    const int status = InChild([&] {
        // Root writes anywhere: read-only is tried as an ordinary user.
        if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(20);
        engine::Log::SetQuiet(true);
        engine::LogCapture log;
        {
            SqlitePreferencesStore store(file);
            if (!store.readOnly() || !store.persistent()) _exit(10);
            if (store.GetInt("LEVEL1") != 7 || store.GetString("PSEUDO1") != "Zed") _exit(11);
            store.SetInt("LEVEL1", 8);
            store.DeleteKey("PSEUDO1");
            // Changes hold in memory for as long as this store lives, though none of them can
            // reach the file.
            if (store.GetInt("LEVEL1") != 8 || store.HasKey("PSEUDO1")) _exit(12);
            store.Save();
        }
        // Checked after the store is destroyed, so an error logged while closing would be counted
        // too. The expected outcome is one warning and no errors.
        if (log.Errors() != 0 || log.Count("changes will not be kept", engine::LogLevel::Warning) != 1) _exit(13);
        _exit(0);
    });
    // Deleting files needs write permission on their directory, so it is given back for the
    // cleanup at the end of the test.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    ASSERT_EQ(status, 0);
    SqlitePreferencesStore store(file);
    EXPECT_EQ(store.GetInt("LEVEL1"), 7);
    EXPECT_EQ(store.GetString("PSEUDO1"), "Zed");
}

TEST(DataDirectoryLock, OneHolderAtATime) {
    enginetest::TempDirectory dir;
    using State = engine::DataDirectoryLock::State;
    {
        const engine::DataDirectoryLock first(dir.path());
        EXPECT_EQ(first.state(), State::Held);
        // The lock is not shared within a process: a second object for the same directory is
        // refused just as another process is.
        const engine::DataDirectoryLock second(dir.path());
        EXPECT_EQ(second.state(), State::Taken);
        // Another process finds it taken as well.
        EXPECT_EQ(InChild([&] { _exit(engine::DataDirectoryLock(dir.path()).state() == State::Taken ? 0 : 1); }), 0);
    }
    // Both locks ended with the block above, so the directory can be taken again.
    EXPECT_EQ(engine::DataDirectoryLock(dir.path()).state(), State::Held) << "released with its holder";
}

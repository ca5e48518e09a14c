/*
 * Keeps preferences in a map in memory and in a one-table SQLite file. The constructor opens,
 * checks and loads the file, falling back to a new file if it is damaged, to a read-only view if
 * it cannot be written, and at last to memory alone. A change then updates values_ first, and
 * Persist writes the key from there: at once, or through pending_ and one transaction in
 * FlushPending when a batch is open or an earlier write failed. A null db_ or a set readOnly_
 * turns writing off, while the values in memory still change.
 */
#include "engine/data/SqlitePreferencesStore.h"

#include <sqlite3.h>

#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT. Without the mask such codes would not count as damage.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string TimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The index follows the order of the types in PreferenceValue, and LoadValues compares stored rows
// with these same words, so the order, the words and LoadValues must change together.
const char* KindName(const PreferenceValue& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

// Runs a statement to its end; SQLITE_DONE (or SQLITE_OK) when it worked.
int StepToEnd(sqlite3_stmt* statement) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    // rc keeps the step's result while the reset readies the statement for its next use. Clearing
    // the bindings drops pointers bound with SQLITE_STATIC, whose memory belongs to the caller.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

// Runs a query and calls `onRow` for each row; SQLITE_DONE when every row was read.
template <class F>
int ForEachRow(sqlite3* db, const char* sql, F&& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    }
    sqlite3_finalize(statement);
    return rc;
}

// A path as the path part of a "file:" URI: '%', '?' and '#' escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string out;
    for (const char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            out += '%';
            // High half of the byte, then the low half: '#' is 0x23 and becomes %23, '?' is 0x3F
            // and becomes %3F. Unescaped, they would end the path and start a fragment or query.
            out += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            out += hex[static_cast<unsigned char>(c) & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, since the fetch may convert the value and the
    // count must be of the converted text. A NULL column gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

}  // namespace

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path file) : file_(std::move(file)) {
    std::string error;
    OpenResult result = Open(error);
    // A damaged file is moved away so that the second Open creates a new one. If the move fails,
    // Open meets the same damage again and the store ends up in memory only.
    if (result == OpenResult::Broken) {
        Close();
        SetAside(error);
        result = Open(error);
    }
    if (result == OpenResult::Unavailable && std::filesystem::exists(file_)) {
        // A database that can be read but not written (a read-only folder or mount, a full disk) still holds
        // the player's progress: play with it, and say once that nothing will be kept.
        const std::string writeError = error;
        Close();
        // A failed Open may have loaded rows already, for instance when Prepare fails after
        // LoadValues, so each new try starts from an empty map.
        values_.DeleteAll();
        // ReadOnly comes first because it still reads commits that are only in the write-ahead
        // log; Immutable ignores the log.
        for (const Access access : {Access::ReadOnly, Access::Immutable}) {
            result = Open(error, access);
            if (result == OpenResult::Ok) break;
            Close();
            values_.DeleteAll();
        }
        if (result == OpenResult::Ok) {
            readOnly_ = true;
            Log::Warning("[Prefs] " + file_.string() + " cannot be written (" + writeError +
                         "); playing with the stored progress, changes will not be kept");
            return;
        }
    }
    if (result != OpenResult::Ok) {
        Close();
        values_.DeleteAll();
        Log::Error("[Prefs] Cannot open " + file_.string() + " (" + error +
                   "); preferences are kept in memory for this run");
        return;
    }
    if (sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite opened a write-protected file for reading only.
        readOnly_ = true;
        Log::Warning("[Prefs] " + file_.string() +
                     " cannot be written (the file is read-only); playing with the stored progress, changes will "
                     "not be kept");
    }
}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    Save();
    Close();
}

// Overwrites db_ without closing an earlier handle, so Close has to run between two calls, also
// after a failure. Broken sends the constructor to SetAside; Unavailable leaves the file where it
// is. The order matters: the schema is checked before rows are read, and Prepare compiles
// statements that need the table to exist.
SqlitePreferencesStore::OpenResult SqlitePreferencesStore::Open(std::string& error, Access access) {
    int rc;
    if (access == Access::ReadWrite) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    } else {
        // Where the log's index file cannot be made either, the file is read as it stands ("immutable"):
        // nothing else writes in a folder that this process cannot write.
        const std::string uri = "file:" + UriPath(file_) + (access == Access::Immutable ? "?immutable=1" : "?mode=ro");
        rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    }
    if (rc != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return IsDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another process holding the file briefly (a second run) is waited for, not treated as damage.
    sqlite3_busy_timeout(db_, 200);

    // NORMAL is enough in WAL mode: a commit is in the log before the call returns, so a killed process
    // loses nothing; only a power cut can lose the last commits.
    rc = access == Access::ReadWrite
             ? sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr)
             : SQLITE_OK;
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        if (IsDamage(rc)) return OpenResult::Broken;
        // A read-only file cannot switch its journal; it can still be read.
    }

    std::string verdict;
    rc = ForEachRow(db_, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = ColumnText(row, 0);
    });
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return OpenResult::Broken;
    }

    if (const OpenResult schema = CheckSchema(error, access != Access::ReadWrite); schema != OpenResult::Ok) {
        // Damage found through a read-only view cannot be set aside; it is read as nothing.
        return access == Access::ReadWrite ? schema : OpenResult::Unavailable;
    }
    if (!LoadValues(error)) return access == Access::ReadWrite ? OpenResult::Broken : OpenResult::Unavailable;
    if (access == Access::ReadWrite && !Prepare(error)) return OpenResult::Unavailable;
    return OpenResult::Ok;
}

SqlitePreferencesStore::OpenResult SqlitePreferencesStore::CheckSchema(std::string& error, bool readOnly) {
    struct Column {
        std::string name, type;
        int notNull, primaryKey;
    };
    std::vector<std::string> objects;
    // Names starting with sqlite_ are SQLite's own, such as the index it makes for the TEXT
    // primary key; counted, they would make a good file seem to hold two objects.
    int rc = ForEachRow(db_, "SELECT type || ' ' || name FROM sqlite_master WHERE substr(name, 1, 7) <> 'sqlite_'",
                        [&](sqlite3_stmt* row) { objects.push_back(ColumnText(row, 0)); });
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }

    if (objects.empty()) {
        if (readOnly) return OpenResult::Ok;  // nothing stored yet, and no table is read
        rc = sqlite3_exec(db_, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                          nullptr, nullptr);
        if (rc == SQLITE_OK) return OpenResult::Ok;
        error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    if (objects.size() != 1 || objects[0] != "table prefs") {
        error = "it holds another schema";
        return OpenResult::Broken;
    }

    std::vector<Column> columns;
    rc = ForEachRow(db_, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        columns.push_back({ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3), sqlite3_column_int(row, 5)});
    });
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return IsDamage(rc) ? OpenResult::Broken : OpenResult::Unavailable;
    }
    const bool expected = columns.size() == 3 && columns[0].name == "key" && columns[0].type == "TEXT" &&
                          columns[0].primaryKey == 1 && columns[1].name == "kind" && columns[1].type == "TEXT" &&
                          columns[1].notNull == 1 && columns[2].name == "value" && columns[2].primaryKey == 0;
    if (!expected) {
        error = "its prefs table has another schema";
        return OpenResult::Broken;
    }
    return OpenResult::Ok;
}

// Fills values_ directly rather than through this class's setters, so loading writes nothing back.
bool SqlitePreferencesStore::LoadValues(std::string& error) {
    if (sqlite3_table_column_metadata(db_, "main", "prefs", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) !=
        SQLITE_OK)
        return true;  // a read-only database that holds no table yet
    int skipped = 0;
    const int rc = ForEachRow(db_, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
        const std::string key = ColumnText(row, 0);
        const std::string kind = ColumnText(row, 1);
        if (kind == "int") {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // An integer outside the int32_t range, such as 3000000000, fails this test and is
            // counted as skipped instead of being wrapped. An accepted row returns from the lambda
            // before the count.
            if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max())
                return values_.Set(key, static_cast<int32_t>(value));
        } else if (kind == "float") {
            return values_.Set(key, static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (kind == "string") {
            return values_.Set(key, ColumnText(row, 2));
        }
        ++skipped;
    });
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    if (skipped > 0)
        Log::Warning("[Prefs] " + std::to_string(skipped) + " rows of " + file_.string() +
                     " hold an unknown kind and are ignored");
    return true;
}

bool SqlitePreferencesStore::Prepare(std::string& error) {
    const auto prepare = [&](const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) == SQLITE_OK;
    };
    // The upsert replaces the kind along with the value, so a key can change from int to string.
    // The && chain stops at the first failure, so the message below is about that statement.
    const bool ok = prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            &upsert_) &&
                    prepare("DELETE FROM prefs WHERE key = ?1", &delete_) && prepare("DELETE FROM prefs", &deleteAll_);
    if (!ok) error = sqlite3_errmsg(db_);
    return ok;
}

void SqlitePreferencesStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferencesStore::SetAside(const std::string& reason) {
    const std::string base = file_.string() + ".broken-" + TimeText();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::Error("[Prefs] " + file_.string() + " is damaged (" + reason + ") and cannot be moved aside: " +
                   ec.message());
        return;
    }
    // The log and index files belong to the damaged database: they go with it.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        const std::filesystem::path companion = file_.string() + suffix;
        if (std::filesystem::exists(companion, ignored)) std::filesystem::rename(companion, aside + suffix, ignored);
    }
    values_.DeleteAll();
    Log::Error("[Prefs] " + file_.string() + " is damaged (" + reason + "); moved aside as " + aside +
               ", starting with empty preferences");
}

void SqlitePreferencesStore::SetInt(std::string_view key, int32_t value) {
    values_.SetInt(key, value);
    Persist(key);
}

void SqlitePreferencesStore::SetFloat(std::string_view key, float value) {
    values_.SetFloat(key, value);
    Persist(key);
}

void SqlitePreferencesStore::SetString(std::string_view key, std::string_view value) {
    values_.SetString(key, value);
    Persist(key);
}

void SqlitePreferencesStore::DeleteKey(std::string_view key) {
    values_.DeleteKey(key);
    Persist(key);
}

void SqlitePreferencesStore::DeleteAll() {
    values_.DeleteAll();
    // The clear covers these earlier changes. Keys set later gather in pending_ again and are
    // written after the delete: DeleteAll and then SetInt("a", 1) in a batch leaves just the row
    // a.
    pending_.clear();
    if (!db_ || readOnly_) return;
    clearPending_ = true;
    if (batchDepth_ == 0) FlushPending();
}

void SqlitePreferencesStore::Save() {
    if (!db_ || readOnly_) return;
    // The batch depth is not looked at, so changes made so far in an open batch are committed now.
    FlushPending();
    // Moves the log's content into the database file and cuts the log to zero length. Commits it
    // cannot move stay in the log, so the result is not needed.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqlitePreferencesStore::EndBatch() {
    // An unmatched call at depth 0 is ignored before the decrement. With two nested batches the
    // depth goes 2, 1, 0, and only the last step writes.
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (db_ && !readOnly_ && hasUnwrittenChanges()) FlushPending();
}

// Called after values_ has changed. Only the key is queued, and WriteKey looks its value up when
// it writes, so a key set to 1, 2 and 3 in a batch is stored as 3.
void SqlitePreferencesStore::Persist(std::string_view key) {
    if (!db_ || readOnly_) return;
    if (batchDepth_ > 0) {
        pending_.emplace(key);
        return;
    }
    if (hasUnwrittenChanges()) {
        // Earlier changes failed: write them first, in one go with this one.
        pending_.emplace(key);
        // An outstanding clear has to run before this key's write; run afterwards, it would delete
        // the row.
        FlushPending();
        return;
    }
    if (!WriteKey(key)) {
        pending_.emplace(key);
        ReportWriteFailure();
    }
}

bool SqlitePreferencesStore::WriteKey(std::string_view key) {
    const PreferenceValue* value = values_.Find(key);
    sqlite3_stmt* statement = value ? upsert_ : delete_;
    // SQLITE_STATIC makes no copy, which holds because the key and the value stay in place until
    // StepToEnd has run and cleared the bindings.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_text(statement, 2, KindName(*value), -1, SQLITE_STATIC);
        if (const int32_t* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(statement, 3, *i);
        } else if (const float* f = std::get_if<float>(value)) {
            // Widening to double is exact, so the cast in LoadValues gives back the same float.
            sqlite3_bind_double(statement, 3, *f);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(statement, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
    }
    return StepToEnd(statement) == SQLITE_DONE;
}

bool SqlitePreferencesStore::FlushPending() {
    // IMMEDIATE takes the write lock at once, so another writer makes the flush fail here, after
    // the busy timeout, and not midway.
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && clearPending_) ok = StepToEnd(deleteAll_) == SQLITE_DONE;
    for (auto key = pending_.begin(); ok && key != pending_.end(); ++key) ok = WriteKey(*key);
    if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // Reported before the rollback, which would replace the connection's error message.
        ReportWriteFailure();
        // Autocommit is on when no transaction is open, because BEGIN failed or SQLite rolled back
        // by itself; a ROLLBACK would then be an error. pending_ and clearPending_ stay as they
        // are, so the next flush repeats the whole set.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    clearPending_ = false;
    pending_.clear();
    if (writeFailing_) {
        writeFailing_ = false;
        Log::Info("[Prefs] " + file_.string() + " is written again");
    }
    return true;
}

void SqlitePreferencesStore::ReportWriteFailure() {
    // One message per run of failures: the flag stays set until a flush succeeds.
    if (writeFailing_) return;
    writeFailing_ = true;
    Log::Error("[Prefs] Cannot write " + file_.string() + " (" + sqlite3_errmsg(db_) +
               "); changes are kept in memory and written when it works again");
}

}  // namespace engine

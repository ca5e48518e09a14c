#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "engine/data/MemoryPreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Preferences in a SQLite database: table prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value) with kind
// "int", "float" or "string", in WAL mode. Every change is committed when it is made, so a crash or a kill
// loses nothing already written. Reads are served from memory.
//
// A file that is not a database, is damaged or holds another schema is renamed aside as
// "<name>.broken-<time>" (an error is logged once) and the store starts empty. When the database cannot be
// written (read-only, disk full), the error is logged, the values live on in memory, and they are written
// again with the next change or Save that succeeds. A database that cannot be written at all when it is
// opened (a read-only folder or mount, a full disk) is opened for reading: its values are played with,
// changes live in memory only, and a warning says so once.
class SqlitePreferencesStore final : public PreferencesStore {
public:
    explicit SqlitePreferencesStore(std::filesystem::path file);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const override {
        return values_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0) const override {
        return values_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override {
        return values_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override { return values_.HasKey(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // Writes what is still unwritten and checkpoints the write-ahead log into the database file.
    void Save() override;
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

    const std::filesystem::path& file() const { return file_; }
    size_t valueCount() const { return values_.size(); }
    // False when the database could not be opened at all and values live in memory only.
    bool persistent() const { return db_ != nullptr; }
    // True when the database was opened for reading only: changes are never written.
    bool readOnly() const { return readOnly_; }
    // True while some change is held in memory only, because writing it failed.
    bool hasUnwrittenChanges() const { return clearPending_ || !pending_.empty(); }

private:
    enum class OpenResult { Ok, Broken, Unavailable };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    OpenResult Open(std::string& error, Access access = Access::ReadWrite);
    OpenResult CheckSchema(std::string& error, bool readOnly);
    bool LoadValues(std::string& error);
    bool Prepare(std::string& error);
    void Close();
    void SetAside(const std::string& reason);
    void Persist(std::string_view key);
    bool WriteKey(std::string_view key);
    // Writes every pending change in one transaction; on failure nothing of it is kept on disk.
    bool FlushPending();
    void ReportWriteFailure();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    MemoryPreferencesStore values_;
    // Keys whose value in memory has not reached the database yet (and a DeleteAll that has not).
    std::set<std::string, std::less<>> pending_;
    bool clearPending_ = false;
    bool writeFailing_ = false;
    bool readOnly_ = false;
    int batchDepth_ = 0;
};

}  // namespace engine

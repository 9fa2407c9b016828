// The device key-value store kept in an SQLite file: the player's profile on disk.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/ValueTable.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// Reads come from an in-memory copy loaded at open. Set*/Delete* stage a change in memory;
/// Save() writes every staged change in one committed transaction (WAL, synchronous=FULL), so a
/// crash leaves the file as of the last Save that returned. The destructor saves staged changes.
///
/// Only a file that SQLite reports corrupt or not a database is moved aside, to
/// `<path>.corrupt-<time>` (with its -wal/-shm files), never deleted, and a fresh store starts in
/// its place. Any other failure (disk full, read-only folder, locked, I/O error) leaves the file
/// untouched: the store keeps what it could read (read-only) in memory, and each later Save tries
/// to open the file again and write the changes. A Save never waits long for another process's
/// lock: it gives up after a few milliseconds and keeps the changes for the next try.
class SqliteStore final : public KeyValueStore {
public:
    /// Creates missing parent folders.
    explicit SqliteStore(std::filesystem::path path);
    ~SqliteStore() override;

    /// BOBBLIMO_STORE if set, else $XDG_DATA_HOME/bobblimo/profile.db, else
    /// $HOME/.local/share/bobblimo/profile.db.
    [[nodiscard]] static std::filesystem::path DefaultPath();

    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const override { return table_.GetInt(key, def); }
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0F) const override {
        return table_.GetFloat(key, def);
    }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const override {
        return table_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    [[nodiscard]] bool HasKey(std::string_view key) const override { return table_.Has(key); }
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;
    [[nodiscard]] std::string SaveProblem() const override { return saveProblem_; }
    [[nodiscard]] bool HasUnsavedChanges() const override { return clearStaged_ || !staged_.empty(); }

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// False while the file is not open for writing and changes only live in memory.
    [[nodiscard]] bool persistent() const { return db_ != nullptr; }
    /// Where a corrupt file was moved at open; empty if none was.
    [[nodiscard]] const std::filesystem::path& movedAsideTo() const { return movedAsideTo_; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StmtFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

    /// Opens the file for writing; `readRows` (the first open) replaces the in-memory table with the
    /// file's rows and may wait a little for another process, a reopen during play does not wait.
    /// Returns the SQLite result code of the first step that failed (SQLITE_OK on success).
    int TryOpen(std::string& error, bool readRows);
    void Open();
    /// The file's rows through a read-only connection, for a file that cannot be opened for writing.
    bool LoadReadOnly(std::string& error);
    bool MoveAside();
    int Exec(const char* sql);
    int WriteStaged();
    void Stage(std::string_view key);
    /// Records why saving fails; logs it once until saving works again.
    void NoteProblem(int code, const std::string& error);

    std::filesystem::path path_;
    std::filesystem::path movedAsideTo_;
    std::unique_ptr<sqlite3, DbCloser> db_;  // declared before the statements: closed last
    Statement upsert_;
    Statement erase_;
    ValueTable table_;
    std::set<std::string, std::less<>> staged_;
    bool clearStaged_ = false;
    bool canReopen_ = true;  // false when the file exists but nothing of it could be read
    std::string saveProblem_;
    bool problemLogged_ = false;
};

}  // namespace engine

#include "engine/storage/SqliteStore.hpp"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

enum class ValueType : int { Int = 0, Float = 1, String = 2 };

const char* EnvOrNull(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// Looks at the file before SQLite does, so that SQLite never resets the side files of a file that is
// plainly no database. Returns an empty text when the file is absent, empty or starts like a database.
std::string HeaderProblem(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    if (!fs::is_regular_file(path, ec)) return "not a regular file";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    char header[16] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    if (got == 0) return {};
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    if (got < static_cast<std::streamsize>(kMagic.size()) || std::string_view(header, kMagic.size()) != kMagic)
        return "not an SQLite database";
    return {};
}

// A read-only look at an existing file: a read-only connection never checkpoints, resets or removes
// the -wal file, so a damaged store is moved aside exactly as it was found.
int CheckReadOnly(const fs::path& path, std::string& error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)) || fs::file_size(path, ec) == 0) return SQLITE_OK;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> db(raw, &sqlite3_close);
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        return code;
    }
    sqlite3_busy_timeout(db.get(), 2000);
    sqlite3_stmt* rawStmt = nullptr;
    code = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &rawStmt, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> stmt(rawStmt, &sqlite3_finalize);
    if (code == SQLITE_OK) code = sqlite3_step(stmt.get());
    if (code != SQLITE_ROW) {
        error = sqlite3_errmsg(db.get());
        return code == SQLITE_OK ? SQLITE_ERROR : code;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    if (verdict == nullptr || std::string_view(verdict) != "ok") {
        error = std::string("integrity check failed: ") + (verdict != nullptr ? verdict : "no answer");
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

// Busy and locked mean another process holds the file: it is not ours to move.
bool IsInUse(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

fs::path SqliteStore::DefaultPath() {
    if (const char* explicitPath = EnvOrNull("BOBBLIMO_STORE")) return fs::path(explicitPath);
    if (const char* xdg = EnvOrNull("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "bobblimo" / "profile.db";
    if (const char* home = EnvOrNull("HOME")) return fs::path(home) / ".local" / "share" / "bobblimo" / "profile.db";
    Log::Current().Warning("Store: neither HOME nor XDG_DATA_HOME is set; keeping the profile in the working folder");
    return fs::path("bobblimo-profile.db");
}

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) { Open(); }

SqliteStore::~SqliteStore() {
    if (clearStaged_ || !staged_.empty()) Save();
}

void SqliteStore::Open() {
    if (path_.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        if (ec) Log::Current().Error("Store: cannot create folder " + path_.parent_path().string() + ": " + ec.message());
    }
    std::string error = HeaderProblem(path_);
    int code = error.empty() ? CheckReadOnly(path_, error) : SQLITE_NOTADB;
    if (code == SQLITE_OK) code = TryOpen(error);
    if (code == SQLITE_OK) return;
    db_.reset();
    if (IsInUse(code)) {
        Log::Current().Error("Store: " + path_.string() + " is in use by another process (" + error +
                             "); this run keeps its changes in memory only");
        return;
    }
    Log::Current().Error("Store: " + path_.string() + " is corrupt or unreadable (" + error + ")");
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path_, ec)) && !MoveAside()) return;
    code = TryOpen(error);
    if (code == SQLITE_OK) return;
    db_.reset();
    Log::Current().Error("Store: cannot create a fresh store at " + path_.string() + " (" + error +
                         "); this run keeps its changes in memory only");
}

int SqliteStore::TryOpen(std::string& error) {
    table_.Clear();
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    const auto fail = [&](int rc) {
        error = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
        upsert_.reset();
        erase_.reset();
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), 2000);

    // The journal mode pragma is the first statement that reads the file, so garbage fails here.
    {
        sqlite3_stmt* rawStmt = nullptr;
        code = sqlite3_prepare_v2(db_.get(), "PRAGMA journal_mode=WAL", -1, &rawStmt, nullptr);
        const Statement stmt(rawStmt);
        if (code != SQLITE_OK) return fail(code);
        code = sqlite3_step(stmt.get());
        if (code != SQLITE_ROW) return fail(code);
        const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        if (mode == nullptr || std::string_view(mode) != "wal") {
            error = "could not switch to WAL mode";
            return SQLITE_ERROR;
        }
    }
    if ((code = sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code);
    code = sqlite3_exec(db_.get(),
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);

    {
        sqlite3_stmt* rawStmt = nullptr;
        code = sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM prefs", -1, &rawStmt, nullptr);
        const Statement stmt(rawStmt);
        if (code != SQLITE_OK) return fail(code);
        while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 0));
            const std::string key(keyText != nullptr ? keyText : "",
                                  static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
            switch (static_cast<ValueType>(sqlite3_column_int(stmt.get(), 1))) {
                case ValueType::Int: {
                    const sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 2);
                    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                        Log::Current().Warning("Store: skipping out-of-range int for key \"" + key + "\"");
                        break;
                    }
                    table_.Set(key, static_cast<int>(v));
                    break;
                }
                case ValueType::Float:
                    table_.Set(key, static_cast<float>(sqlite3_column_double(stmt.get(), 2)));
                    break;
                case ValueType::String: {
                    const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 2));
                    table_.Set(key, std::string(text != nullptr ? text : "",
                                                static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 2))));
                    break;
                }
                default:
                    Log::Current().Warning("Store: skipping key \"" + key + "\" of unknown type");
                    break;
            }
        }
        if (code != SQLITE_DONE) return fail(code);
    }

    sqlite3_stmt* rawUpsert = nullptr;
    code = sqlite3_prepare_v3(db_.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &rawUpsert, nullptr);
    upsert_.reset(rawUpsert);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_stmt* rawErase = nullptr;
    code = sqlite3_prepare_v3(db_.get(), "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &rawErase, nullptr);
    erase_.reset(rawErase);
    if (code != SQLITE_OK) return fail(code);
    return SQLITE_OK;
}

bool SqliteStore::MoveAside() {
    const fs::path base = WithSuffix(path_, ".corrupt-" + UtcStamp());
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = WithSuffix(base, "-" + std::to_string(n));
    fs::rename(path_, target, ec);
    if (ec) {
        Log::Current().Error("Store: cannot move " + path_.string() + " aside: " + ec.message() +
                             "; this run keeps its changes in memory only");
        return false;
    }
    // The side files belong to the moved file: keep them next to it under the names SQLite expects.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        const fs::path from = WithSuffix(path_, side);
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, WithSuffix(target, side), ec);
        if (ec) Log::Current().Error("Store: cannot move " + from.string() + " aside: " + ec.message());
    }
    movedAsideTo_ = target;
    Log::Current().Error("Store: moved " + path_.string() + " to " + target.string() + "; starting a fresh store");
    return true;
}

void SqliteStore::Stage(std::string_view key) {
    if (staged_.find(key) == staged_.end()) staged_.emplace(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    table_.Set(key, value);
    Stage(key);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    table_.Set(key, value);
    Stage(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    table_.Set(key, std::string(value));
    Stage(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (table_.Erase(key)) Stage(key);
}

void SqliteStore::DeleteAll() {
    table_.Clear();
    staged_.clear();
    clearStaged_ = true;
}

bool SqliteStore::Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    Log::Current().Error("Store: " + std::string(sql) + " failed on " + path_.string() + ": " + sqlite3_errmsg(db_.get()));
    return false;
}

bool SqliteStore::WriteStaged() {
    if (clearStaged_ && !Exec("DELETE FROM prefs")) return false;
    for (const std::string& key : staged_) {
        const StoreValue* value = table_.Find(key);
        sqlite3_stmt* stmt = value != nullptr ? upsert_.get() : erase_.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), nullptr);
        if (value != nullptr) {
            if (const int* i = std::get_if<int>(value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Int));
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Float));
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::String));
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), nullptr);
            }
        }
        const int code = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        if (code != SQLITE_DONE) {
            Log::Current().Error("Store: writing key \"" + key + "\" to " + path_.string() +
                                 " failed: " + sqlite3_errmsg(db_.get()));
            return false;
        }
    }
    return true;
}

bool SqliteStore::Save() {
    if (!db_) {
        if (!warnedNotPersistent_) {
            Log::Current().Error("Store: " + path_.string() + " is not open; changes are kept in memory only");
            warnedNotPersistent_ = true;
        }
        return false;
    }
    if (!clearStaged_ && staged_.empty()) return true;
    if (!Exec("BEGIN IMMEDIATE")) return false;
    if (!WriteStaged() || !Exec("COMMIT")) {
        // Staged changes stay staged, so the next Save tries them again.
        if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    staged_.clear();
    clearStaged_ = false;
    return true;
}

}  // namespace engine

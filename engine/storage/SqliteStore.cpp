/*
 * Keeps typed key-value pairs in an SQLite table behind an in-memory copy. Opening checks the file
 * in stages, header bytes first, then a read-only integrity check, then a writable open that loads
 * the rows, so a damaged file is recognised before anything can write to it. Setters and deletes
 * change the copy and remember only the key; Save later looks up the current values and writes
 * them in one transaction. A null connection means the file is not open for writing, and Save then
 * tries a reopen first if the failed open left that allowed.
 */
#include "engine/storage/SqliteStore.hpp"

#include <sqlite3.h>

#include <cctype>
#include <cerrno>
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

// These numbers are stored in the type column of the file, so changing one would make existing
// rows read as another type.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// A variable set to an empty string counts as unset, so callers fall through to their next choice.
const char* EnvOrNull(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

// UTC time as eight digits, a dash and six digits, so names that end in it sort by time. Contains
// no character that would need care in a file name.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

// Appends to the file name itself, where operator/ would start a new path component: "profile.db"
// with "-wal" gives "profile.db-wal".
fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path out = path;
    out += std::string(suffix);
    return out;
}

// Start-up may wait a little for another process; a save during play gives up at once (a later
// save tries again), so a lock held elsewhere never costs a frame.
constexpr int kOpenBusyMillis = 250;
constexpr int kSaveBusyMillis = 0;

// Looks at the file before SQLite does, so that SQLite never resets the side files of a file that is
// plainly no database. SQLITE_OK when the file is absent, empty or starts like a database;
// SQLITE_NOTADB for other bytes; SQLITE_CANTOPEN when it is no regular file or cannot be read.
int HeaderProblem(const fs::path& path, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // symlink_status does not follow links, so a link whose target is gone counts as present here
    // and is then refused below as not a regular file, instead of being taken for an absent store.
    if (!fs::exists(fs::symlink_status(path, ec))) return SQLITE_OK;
    if (!fs::is_regular_file(status)) {
        error = "not a regular file";
        return SQLITE_CANTOPEN;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return SQLITE_CANTOPEN;
    }
    char header[16] = {};
    in.read(header, sizeof header);
    const std::streamsize got = in.gcount();
    // Zero bytes without a read error is an empty file, which SQLite accepts as a new database.
    if (got == 0 && !in.bad()) return SQLITE_OK;
    if (in.bad()) {
        error = "cannot be read";
        return SQLITE_IOERR;
    }
    // The explicit length 16 keeps the closing NUL in the comparison; built from the literal
    // alone, the view would stop at 15 characters. A file of 1 to 15 bytes fails the length test.
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    if (got < static_cast<std::streamsize>(kMagic.size()) || std::string_view(header, kMagic.size()) != kMagic) {
        error = "not an SQLite database";
        return SQLITE_NOTADB;
    }
    return SQLITE_OK;
}

// Percent-encodes a path for an SQLite "file:" name.
std::string FileUri(const fs::path& path, std::string_view query) {
    // Escaping matters because '?', '#' and '%' have a meaning in a URI and would cut off or alter
    // the file name. A space is 0x20, so its high half 2 and low half 0 give "%20".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned loop variable keeps bytes above 0x7F positive, as both isalnum and the index
    // into kHex require. The absolute path supplies the leading slash after "file:".
    for (const unsigned char c : fs::absolute(path).string()) {
        const bool plain = std::isalnum(c) != 0 || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri + "?" + std::string(query);
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;
using Query = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// SQLite usually hands back a handle even when opening fails, so it is owned before the code is
// looked at: the caller can still read the error text from it and it gets closed. Null is left for
// when no handle could be allocated, which is why callers fall back to sqlite3_errstr.
Connection OpenConnection(const std::string& name, int flags, int& code) {
    sqlite3* raw = nullptr;
    code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw, &sqlite3_close);
    if (db) sqlite3_extended_result_codes(db.get(), 1);
    return db;
}

// A read-only look at an existing file: a read-only connection never checkpoints, resets or removes
// the -wal file, so a damaged store is moved aside exactly as it was found.
int CheckReadOnly(const fs::path& path, std::string& error) {
    std::error_code ec;
    // An absent or empty file has nothing to check, and a read-only open could not create a
    // missing one.
    if (!fs::exists(fs::symlink_status(path, ec)) || fs::file_size(path, ec) == 0) return SQLITE_OK;
    int code = SQLITE_OK;
    const Connection db = OpenConnection(path.string(), SQLITE_OPEN_READONLY, code);
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
        return code;
    }
    sqlite3_busy_timeout(db.get(), kOpenBusyMillis);
    sqlite3_stmt* rawStmt = nullptr;
    code = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check", -1, &rawStmt, nullptr);
    const Query stmt(rawStmt, &sqlite3_finalize);
    // quick_check answers in rows: a single "ok" for a healthy file, otherwise descriptions of
    // problems. The first row is therefore enough to decide, and it doubles as the error text.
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

// Only these mean the bytes of the file are bad; every other failure is the disk's or another
// process's, and the file is worth keeping where it is.
bool IsDamaged(int code) {
    // Extended result codes carry the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xFF is 11, SQLITE_CORRUPT.
    const int primary = code & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A few words for the player on why nothing can be saved.
std::string PlayerReason(int code, int systemErrno) {
    // The system error goes first because a full disk can also surface as a general SQLite I/O
    // error, which the switch would report only as a disk error.
    if (systemErrno == ENOSPC || systemErrno == EDQUOT) return "the disk is full";
    switch (code & 0xFF) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "the profile is in use by another program";
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH: return "the profile folder cannot be written";
        default: return "the disk reports an error";
    }
}

// Reads every row of the prefs table into `into`. Returns the SQLite code of the failing step.
int ReadRows(sqlite3* db, ValueTable& into) {
    sqlite3_stmt* rawStmt = nullptr;
    int code = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rawStmt, nullptr);
    const Query stmt(rawStmt, &sqlite3_finalize);
    if (code != SQLITE_OK) return code;
    // Rows skipped below are only left out of memory. Their keys are not staged, so the file keeps
    // them until the key is set or the whole table is cleared.
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* keyText = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 0));
        // The length comes from SQLite and not from a terminator, so keys with embedded NULs
        // survive. A zero-length blob is returned as null, hence the fallback to "".
        const std::string key(keyText != nullptr ? keyText : "",
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 0)));
        switch (static_cast<ValueType>(sqlite3_column_int(stmt.get(), 1))) {
            case ValueType::Int: {
                const sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 2);
                // SQLite integers have 64 bits. A stored 3000000000 is above the int maximum of
                // 2147483647 and would change its value in the cast.
                if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                    Log::Current().Warning("Store: skipping out-of-range int for key \"" + key + "\"");
                    break;
                }
                into.Set(key, static_cast<int>(v));
                break;
            }
            case ValueType::Float:
                into.Set(key, static_cast<float>(sqlite3_column_double(stmt.get(), 2)));
                break;
            case ValueType::String: {
                const auto* text = static_cast<const char*>(sqlite3_column_blob(stmt.get(), 2));
                into.Set(key, std::string(text != nullptr ? text : "",
                                          static_cast<std::size_t>(sqlite3_column_bytes(stmt.get(), 2))));
                break;
            }
            default:
                Log::Current().Warning("Store: skipping key \"" + key + "\" of unknown type");
                break;
        }
    }
    // The loop ends on the first code that is not a row; only SQLITE_DONE means that the table was
    // read to its end.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

// sqlite3_close refuses to close a connection that still has unfinalized statements, so the
// statements must be released before this runs.
void SqliteStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close(db); }
void SqliteStore::StmtFinalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

fs::path SqliteStore::DefaultPath() {
    if (const char* explicitPath = EnvOrNull("BOBBLIMO_STORE")) return fs::path(explicitPath);
    // A relative XDG_DATA_HOME is ignored, since it would move the profile with the working
    // folder. The explicit path above is taken as given.
    if (const char* xdg = EnvOrNull("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "bobblimo" / "profile.db";
    if (const char* home = EnvOrNull("HOME")) return fs::path(home) / ".local" / "share" / "bobblimo" / "profile.db";
    Log::Current().Warning("Store: neither HOME nor XDG_DATA_HOME is set; keeping the profile in the working folder");
    return fs::path("bobblimo-profile.db");
}

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) { Open(); }

// Last chance to write staged changes. Nobody can react to a failure any more, so the result is
// dropped; with nothing staged, Save is not called and no reopen is tried.
SqliteStore::~SqliteStore() {
    if (clearStaged_ || !staged_.empty()) Save();
}

// Ends in one of three states: open for writing; closed with canReopen_ true, so later Saves
// retry; or closed with canReopen_ false, so this run stays in memory.
void SqliteStore::Open() {
    if (path_.has_parent_path()) {
        std::error_code ec;
        fs::create_directories(path_.parent_path(), ec);
        if (ec) Log::Current().Error("Store: cannot create folder " + path_.parent_path().string() + ": " + ec.message());
    }
    std::error_code ec;
    // Must be asked before TryOpen, which creates a missing file and would make the answer always
    // true.
    const bool existed = fs::exists(fs::symlink_status(path_, ec));
    std::string error;
    int code = HeaderProblem(path_, error);
    if (code == SQLITE_OK) code = CheckReadOnly(path_, error);
    if (code == SQLITE_OK) code = TryOpen(error, true);
    if (code == SQLITE_OK) return;
    // The system error belongs to the connection, so it has to be read before the reset closes it.
    // It is 0 when a check failed before TryOpen ran.
    const int systemErrno = db_ ? sqlite3_system_errno(db_.get()) : 0;
    db_.reset();

    if (IsDamaged(code)) {
        Log::Current().Error("Store: " + path_.string() + " is corrupt or not a database (" + error + ")");
        if (existed && !MoveAside()) {
            canReopen_ = false;  // a damaged file stays in place: never write over it
            saveProblem_ = "the profile file is damaged";
            return;
        }
        // The path is free now, so this creates a new file. If that fails, canReopen_ is still
        // true and later Saves try again.
        code = TryOpen(error, true);
        if (code == SQLITE_OK) return;
        NoteProblem(code, error);
        db_.reset();
        return;
    }

    // Not the file's fault: leave it exactly as it is and play on from what can be read of it.
    std::string readError;
    const bool loaded = existed && LoadReadOnly(readError);
    // An existing file that could not be read blocks reopening: the values in it are unknown, and
    // saving this run's fresh ones would replace them unseen. A missing file has nothing to lose.
    canReopen_ = loaded || !existed;
    saveProblem_ = PlayerReason(code, systemErrno);
    Log::Current().Error("Store: cannot open " + path_.string() + " for saving (" + error + "); the file is left " +
                         "untouched, " +
                         (loaded ? "its values are read" : existed ? "nothing of it could be read (" + readError + ")"
                                                                   : "a fresh profile starts") +
                         " and changes stay in memory" + (canReopen_ ? " until it can be written" : " for this run"));
    // The message above already reported the problem, so failing Saves stay quiet until one
    // succeeds.
    problemLogged_ = true;
}

bool SqliteStore::LoadReadOnly(std::string& error) {
    // mode=ro still reads what the -wal holds; immutable is the last resort when even the shared
    // memory file cannot be made (it sees only what was checkpointed into the main file).
    for (const char* query : {"mode=ro", "immutable=1"}) {
        int code = SQLITE_OK;
        const Connection db = OpenConnection(FileUri(path_, query), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code);
        if (code == SQLITE_OK) {
            sqlite3_busy_timeout(db.get(), kOpenBusyMillis);
            // Rows go into a local table first, so a read that fails halfway never leaves a
            // partial profile in table_.
            ValueTable read;
            code = ReadRows(db.get(), read);
            if (code == SQLITE_OK) {
                table_ = std::move(read);
                return true;
            }
        }
        // Overwritten by the second attempt, so after two failures the caller sees the error of
        // the immutable open.
        error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code);
    }
    table_.Clear();
    return false;
}

// On failure db_ can still hold the handle, so that the caller can read its system error. The
// caller must then reset db_, because Save takes a non-null db_ for a usable store.
int SqliteStore::TryOpen(std::string& error, bool readRows) {
    // At start-up another process may be waited for a little; a reopen during play must not wait.
    const int busyMillis = readRows ? kOpenBusyMillis : kSaveBusyMillis;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);
    // Copies the message before finalizing anything, then drops the statements so that the
    // caller's reset can close the connection. SQLITE_OK is turned into an error so a failure
    // can't pass for success.
    const auto fail = [&](int rc) {
        error = db_ ? sqlite3_errmsg(db_.get()) : sqlite3_errstr(rc);
        upsert_.reset();
        erase_.reset();
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db_.get(), 1);
    sqlite3_busy_timeout(db_.get(), busyMillis);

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
            return SQLITE_CANTOPEN;
        }
    }
    // This setting belongs to the connection and is not stored in the file, so it is repeated on
    // every open. With WAL, FULL syncs the log at each commit.
    if ((code = sqlite3_exec(db_.get(), "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(code);
    code = sqlite3_exec(db_.get(),
                        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                        nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return fail(code);

    // A reopen skips this: table_ already holds the changes made while the file was closed, and
    // loading the old rows would discard them.
    if (readRows) {
        ValueTable read;
        if ((code = ReadRows(db_.get(), read)) != SQLITE_OK) return fail(code);
        table_ = std::move(read);
    }

    sqlite3_stmt* rawUpsert = nullptr;
    // REPLACE removes a row with the same key first, so a value can change its type. Both
    // statements live as long as the connection and are reused by every Save.
    code = sqlite3_prepare_v3(db_.get(), "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                              SQLITE_PREPARE_PERSISTENT, &rawUpsert, nullptr);
    upsert_.reset(rawUpsert);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_stmt* rawErase = nullptr;
    code = sqlite3_prepare_v3(db_.get(), "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT,
                              &rawErase, nullptr);
    erase_.reset(rawErase);
    if (code != SQLITE_OK) return fail(code);
    // Ends the longer start-up wait, so that from here on a lock held elsewhere fails a Save at
    // once.
    sqlite3_busy_timeout(db_.get(), kSaveBusyMillis);
    return SQLITE_OK;
}

// Call this before db_ is reset, or the system error is lost and a full disk may get a vaguer
// reason. The player's text is refreshed on each failure, while the log gets one line per outage.
void SqliteStore::NoteProblem(int code, const std::string& error) {
    const int systemErrno = db_ ? sqlite3_system_errno(db_.get()) : 0;
    saveProblem_ = PlayerReason(code, systemErrno);
    if (problemLogged_) return;
    problemLogged_ = true;
    Log::Current().Error("Store: cannot save to " + path_.string() + " (" + error +
                         "); changes are kept in memory and saved when it can be written again");
}

bool SqliteStore::MoveAside() {
    const fs::path base = WithSuffix(path_, ".corrupt-" + UtcStamp());
    fs::path target = base;
    std::error_code ec;
    // Looks for a free name because rename can replace an existing file, which would destroy an
    // earlier damaged store. Two moves within one second give "<path>.corrupt-<time>" and then the
    // same name with "-2".
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = WithSuffix(base, "-" + std::to_string(n));
    // The main file goes first: if this fails, nothing has moved and the store is still complete
    // in its place.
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

// Only the key is kept. WriteStaged looks up the value at save time, so ten changes to one key
// cost one write with the last value.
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
    // A key that was not in the table needs no write. One that was set and deleted between two
    // Saves stays staged and ends as a DELETE that matches no row.
    if (table_.Erase(key)) Stage(key);
}

void SqliteStore::DeleteAll() {
    table_.Clear();
    // The single delete of all rows covers the keys staged so far. Keys set after this are staged
    // anew and written after that delete.
    staged_.clear();
    clearStaged_ = true;
}

int SqliteStore::Exec(const char* sql) { return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr); }

// Needs an open connection and a running transaction, which Save provides. It leaves the staged
// state alone, so a failure at any key loses nothing.
int SqliteStore::WriteStaged() {
    // Must come before the loop, or it would erase the rows just written for keys set after
    // DeleteAll.
    if (clearStaged_) {
        if (const int code = Exec("DELETE FROM prefs"); code != SQLITE_OK) return code;
    }
    for (const std::string& key : staged_) {
        // A staged key missing from the table was deleted, so its absence picks the erase
        // statement.
        const StoreValue* value = table_.Find(key);
        sqlite3_stmt* stmt = value != nullptr ? upsert_.get() : erase_.get();
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        // The null destructor tells SQLite that the text stays valid and need not be copied. That
        // holds because staged_ and table_ do not change before the step below.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), nullptr);
        if (value != nullptr) {
            if (const int* i = std::get_if<int>(value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Int));
                sqlite3_bind_int(stmt, 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::Float));
                // Widening a float to double is exact, so the cast back in ReadRows returns the
                // same value.
                sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(stmt, 2, static_cast<int>(ValueType::String));
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), nullptr);
            }
        }
        const int code = sqlite3_step(stmt);
        // Resetting at once ends the statement before the next one or the COMMIT. The step's own
        // code was stored first and decides the result.
        sqlite3_reset(stmt);
        if (code != SQLITE_DONE) return code;
    }
    return SQLITE_OK;
}

bool SqliteStore::Save() {
    if (!db_) {
        // Fails even with nothing staged, since the file is off limits for this run. The log line
        // appears only if Open has not reported the problem already.
        if (!canReopen_) {
            if (!problemLogged_) {
                problemLogged_ = true;
                Log::Current().Error("Store: " + path_.string() + " is not open; changes are kept in memory only");
            }
            return false;
        }
        std::string error;
        // Passes false to keep the values in memory and to give up at once on a lock.
        const int code = TryOpen(error, false);
        if (code != SQLITE_OK) {
            NoteProblem(code, error);
            db_.reset();
            return false;
        }
    }
    if (clearStaged_ || !staged_.empty()) {
        // Takes the write lock up front, so a busy file fails here before any row is written.
        int code = Exec("BEGIN IMMEDIATE");
        if (code == SQLITE_OK) code = WriteStaged();
        if (code == SQLITE_OK) code = Exec("COMMIT");
        if (code != SQLITE_OK) {
            // Copied before the rollback, which would replace the connection's message. The
            // rollback runs only if a transaction is still open: BEGIN may have failed, and SQLite
            // ends some transactions itself on an error.
            const std::string error = sqlite3_errmsg(db_.get());
            // Staged changes stay staged, so the next Save tries them again.
            if (sqlite3_get_autocommit(db_.get()) == 0) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
            NoteProblem(code, error);
            return false;
        }
        // Reached only after COMMIT succeeded, so no key is forgotten before it is durable.
        staged_.clear();
        clearStaged_ = false;
    }
    // Also runs when nothing was staged: a successful reopen alone ends the outage and lets the
    // next one be logged again.
    if (!saveProblem_.empty()) {
        Log::Current().Info("Store: saving to " + path_.string() + " again");
        saveProblem_.clear();
        problemLogged_ = false;
    }
    return true;
}

}  // namespace engine

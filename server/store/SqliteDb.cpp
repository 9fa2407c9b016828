/*
 * Opens and configures a database, runs SQL on it and turns SQLite error codes into exceptions. A
 * query borrows its statement from the connection's cache, takes its values in order, is stepped,
 * and on destruction leaves the statement ready for the next user of the same text. Transactions
 * are built from such queries too. A connection has to outlive the queries and transactions on it,
 * and threads have to take turns with it, since it is opened without SQLite's own lock.
 */
#include "server/store/SqliteDb.hpp"

#include <stdexcept>

#include <sqlite3.h>

namespace bobblimo::server {

namespace {

void ConfigureOnce() {
  // Memory statistics take one process-wide mutex on every allocation; we never read them.
  static const int configured = [] {
    // sqlite3_config is refused once the library is initialized, so it comes first; the
    // function-local static makes later connections skip both calls.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize();
  }();
  (void)configured;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, bool syncFull) {
  ConfigureOnce();
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. The message belongs to it, so it
    // is copied before the close.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw std::runtime_error("cannot open the database " + path + ": " + message);
  }
  // Another process on the same file waits its turn instead of failing at once.
  sqlite3_busy_timeout(db_, 10000);
  Exec("PRAGMA journal_mode=WAL");
  // In WAL mode FULL syncs the log at each commit. NORMAL skips that, so a power loss can undo the
  // latest commits but does not corrupt the file.
  Exec(syncFull ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
  Exec("PRAGMA foreign_keys=ON");
  // The service's one connection keeps the hot part of the database in its own page cache.
  Exec("PRAGMA cache_size=-131072");
}

SqliteConnection::~SqliteConnection() {
  // sqlite3_close refuses to close a connection that still has unfinalized statements, so these go
  // first.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(const char* what) const {
  throw std::runtime_error(std::string("database: ") + what + ": " + sqlite3_errmsg(db_));
}

// Bypasses the statement cache and accepts several statements in one string, which Prepared does
// not.
void SqliteConnection::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("database: " + message);
  }
}

void SqliteConnection::Checkpoint() {
  int logFrames = 0;
  int copied = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied);
  // Busy is not an error here: frames that could not be copied stay in the WAL for a later call.
  if (rc != SQLITE_OK && rc != SQLITE_BUSY) Fail("checkpoint");
}

// The key is the address of the text, not its content, so pass string literals or other text that
// stays put and unchanged. Equal text at two addresses is merely prepared twice.
sqlite3_stmt* SqliteConnection::Prepared(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    Fail("prepare");
  }
  statements_.emplace(sql, statement);
  return statement;
}

SqliteQuery::SqliteQuery(SqliteConnection& connection, const char* sql)
    : connection_(connection), statement_(connection.Prepared(sql)) {}

// Without the reset an unfinished SELECT would keep its read transaction open. Clearing the
// bindings keeps old values out of the next use.
SqliteQuery::~SqliteQuery() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

SqliteQuery& SqliteQuery::Bind(std::int64_t value) {
  if (sqlite3_bind_int64(statement_, next_++, value) != SQLITE_OK) connection_.Fail("bind");
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the argument may be a temporary.
SqliteQuery& SqliteQuery::Bind(std::string_view value) {
  if (sqlite3_bind_text64(statement_, next_++, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK) {
    connection_.Fail("bind");
  }
  return *this;
}

bool SqliteQuery::Step() {
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  connection_.Fail("step");
}

void SqliteQuery::Run() {
  while (Step()) {
  }
}

std::int64_t SqliteQuery::Int(int column) const { return sqlite3_column_int64(statement_, column); }

std::string SqliteQuery::Text(int column) const {
  // The text is fetched before its length, because this call may convert the value and the byte
  // count must describe the converted form. NULL becomes an empty string.
  const auto* text = sqlite3_column_text(statement_, column);
  if (!text) return {};
  return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))};
}

// Counts the rows of the connection's latest completed INSERT, UPDATE or DELETE, so read it before
// another write runs.
int SqliteQuery::Changes() const { return sqlite3_changes(connection_.Handle()); }

// IMMEDIATE takes the write lock at the start, so a transaction that reads first cannot fail later
// when it upgrades to writing.
SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : connection_(connection) {
  SqliteQuery(connection_, "BEGIN IMMEDIATE").Run();
}

SqliteTransaction::~SqliteTransaction() {
  if (open_) {
    try {
      SqliteQuery(connection_, "ROLLBACK").Run();
    } catch (...) {
      // The connection already rolled back on its own.
    }
  }
}

void SqliteTransaction::Commit() {
  SqliteQuery(connection_, "COMMIT").Run();
  // Reached only if COMMIT succeeded; after a failed one the destructor still rolls back.
  open_ = false;
}

}  // namespace bobblimo::server

// Thin RAII over the SQLite C API: a connection with a cache of prepared statements, a query
// whose parameters are always bound, and a write transaction.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace bobblimo::server {

class SqliteConnection {
 public:
  SqliteConnection(const std::string& path, bool syncFull);
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  void Exec(const char* sql);
  /// A passive WAL checkpoint.
  void Checkpoint();
  sqlite3_stmt* Prepared(const char* sql);
  sqlite3* Handle() const { return db_; }
  [[noreturn]] void Fail(const char* what) const;

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

class SqliteQuery {
 public:
  SqliteQuery(SqliteConnection& connection, const char* sql);
  ~SqliteQuery();
  SqliteQuery(const SqliteQuery&) = delete;
  SqliteQuery& operator=(const SqliteQuery&) = delete;

  SqliteQuery& Bind(std::int64_t value);
  SqliteQuery& Bind(std::string_view value);
  /// True while there is a row to read.
  bool Step();
  /// Runs a statement that returns no rows.
  void Run();
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  int Changes() const;

 private:
  SqliteConnection& connection_;
  sqlite3_stmt* statement_;
  int next_ = 1;
};

/// BEGIN IMMEDIATE ... COMMIT; rolls back when left without Commit().
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void Commit();

 private:
  SqliteConnection& connection_;
  bool open_ = true;
};

}  // namespace bobblimo::server

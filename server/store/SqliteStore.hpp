// The store in one SQLite file (WAL), through one connection: its page cache stays valid (a
// second connection would drop its cache at every commit of the first and read pages again),
// which makes a read a few microseconds. Writes share transactions (group commit: whoever finds
// no commit running takes every write waiting, each in a savepoint of its own, and commits them
// together); a write is answered only once its commit is done. The WAL is copied back into the
// database file by a thread of its own, never inside a request's commit. Other processes on the
// same file wait for each other through SQLite's own locks.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/store/SqliteDb.hpp"
#include "server/store/Store.hpp"

namespace bobblimo::server {

class SqliteStore final : public Store {
 public:
  SqliteStore(std::string path, const StoreOptions& options);
  ~SqliteStore() override;

  std::optional<std::int64_t> CreateAccount(const std::string& name, const std::string& firstName,
                                            const std::string& passwordHash) override;
  std::optional<AccountRow> AccountByName(const std::string& name) override;
  std::optional<AccountRow> AccountById(std::int64_t id) override;
  std::vector<AccountRow> Accounts() override;
  FriendResult RequestFriend(std::int64_t from, std::int64_t to) override;
  std::vector<std::int64_t> FriendsOf(std::int64_t account) override;
  std::int64_t AddPost(std::int64_t account, const PostRow& post) override;
  std::vector<PostRow> PostsOf(std::int64_t account) override;

  void SaveToken(TokenKind kind, const std::string& selector, const std::string& secretHash, std::int64_t owner,
                 std::int64_t expiresAt) override;
  std::optional<TokenRow> FindToken(TokenKind kind, const std::string& selector) override;

  PlayerRow ConnectPlayer(std::int64_t socialId, const std::string& displayName) override;
  std::optional<PlayerRow> PlayerById(std::int64_t player) override;
  std::optional<std::int64_t> AddGems(std::int64_t player, std::int64_t amount, std::int64_t limit) override;
  std::optional<std::int64_t> SpendGems(std::int64_t player, std::int64_t amount) override;
  void SetGems(std::int64_t player, std::int64_t value) override;
  std::int64_t Gems(std::int64_t player) override;
  void ScoreLevel(std::int64_t player, int level, std::int64_t score) override;
  void SetReachedLevel(std::int64_t player, int level) override;
  std::int64_t ReachedLevel(std::int64_t player) override;
  void SetStars(std::int64_t player, int level, int stars) override;
  std::vector<std::pair<int, int>> Stars(std::int64_t player) override;
  void SetBoosts(std::int64_t player, const std::string& boostsJson) override;
  std::string Boosts(std::int64_t player) override;

  std::optional<BoardRow> BoardEntry(std::int64_t player, int level) override;
  std::vector<BoardRow> SocialBoard(std::int64_t player, int level, int limit) override;

 private:
  class ReadLease;
  struct WriteJob {
    std::function<void(SqliteConnection&)> work;
    std::exception_ptr error;
    bool done = false;
  };

  void Migrate();
  /// Runs work inside a shared write transaction; returns once it is committed (or throws).
  void Write(std::function<void(SqliteConnection&)> work);
  void RunBatch(std::vector<WriteJob*>& batch);

  std::string path_;
  StoreOptions options_;
  std::unique_ptr<SqliteConnection> writer_;
  std::mutex connectionMutex_;  // held by a read, or by the commit of a batch
  std::mutex queueMutex_;
  std::condition_variable queueDone_;
  std::deque<WriteJob*> queue_;
  bool committing_ = false;
  std::mutex checkpointMutex_;
  std::condition_variable checkpointWake_;
  bool stopping_ = false;
  std::thread checkpointer_;
};

}  // namespace bobblimo::server

// The store on PostgreSQL through libpqxx: a pool of connections with prepared statements, so
// several server processes on one database serve as one.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/store/Store.hpp"

namespace bobblimo::server {

// An incomplete type is enough for the unique_ptr members and return types below, as long as
// nothing in this header destroys or dereferences a connection.
struct PgConnection;  // a libpqxx connection, kept out of this header

// The mutex member makes the store neither copyable nor movable, so users share one object by
// reference or pointer.
class PostgresStore final : public Store {
 public:
  // Explicit, so a plain string is not silently turned into a store where one is expected.
  explicit PostgresStore(std::string url);
  // Has to be defined where PgConnection is a complete type, because destroying idle_ deletes the
  // connections still in it.
  ~PostgresStore() override;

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
  // Being nested, it can reach the private pool members without a friend declaration.
  class Lease;

  // Hands ownership to the caller; the connection belongs to the pool once it is moved into idle_.
  std::unique_ptr<PgConnection> Connect();
  void Migrate();

  std::string url_;
  std::mutex poolMutex_;
  // Unique ownership means a connection is either in this vector or with whoever moved it out,
  // never both. Destroying the store closes those still in the vector.
  std::vector<std::unique_ptr<PgConnection>> idle_;
};

}  // namespace bobblimo::server

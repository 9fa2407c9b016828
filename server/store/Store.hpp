// Everything the service keeps, behind one interface with a SQLite and a PostgreSQL form.
// Every call is one atomic operation on the database; the process itself keeps nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bobblimo::server {

inline constexpr std::int64_t kMaxBalance = 1000000000;

struct AccountRow {
  std::int64_t id = 0;
  std::string name;
  std::string firstName;
  std::string passwordHash;
};

enum class TokenKind { Access = 1, Session = 2 };

struct TokenRow {
  std::int64_t owner = 0;
  std::string secretHash;
  std::int64_t expiresAt = 0;
};

struct PlayerRow {
  std::int64_t id = 0;
  std::int64_t socialId = 0;
  std::string displayName;
};

struct PostRow {
  std::int64_t id = 0;
  std::string link, name, caption, description, picture;
};

/// One row of a leaderboard: who, and the number it ranks (score, or reached level).
struct BoardRow {
  std::int64_t playerId = 0;
  std::string displayName;
  std::int64_t socialId = 0;
  std::int64_t value = 0;
  std::int64_t rank = 0;
};

enum class FriendResult { Requested, Friends };

class Store {
 public:
  virtual ~Store() = default;

  // Social accounts.
  /// nullopt when the name is taken.
  virtual std::optional<std::int64_t> CreateAccount(const std::string& name, const std::string& firstName,
                                                    const std::string& passwordHash) = 0;
  virtual std::optional<AccountRow> AccountByName(const std::string& name) = 0;
  virtual std::optional<AccountRow> AccountById(std::int64_t id) = 0;
  virtual std::vector<AccountRow> Accounts() = 0;
  /// A friendship exists once both sides asked for it.
  virtual FriendResult RequestFriend(std::int64_t from, std::int64_t to) = 0;
  virtual std::vector<std::int64_t> FriendsOf(std::int64_t account) = 0;
  virtual std::int64_t AddPost(std::int64_t account, const PostRow& post) = 0;
  virtual std::vector<PostRow> PostsOf(std::int64_t account) = 0;

  // Tokens of both services.
  virtual void SaveToken(TokenKind kind, const std::string& selector, const std::string& secretHash,
                         std::int64_t owner, std::int64_t expiresAt) = 0;
  virtual std::optional<TokenRow> FindToken(TokenKind kind, const std::string& selector) = 0;

  // Back-end players.
  /// The player of a social account, made on first connect.
  virtual PlayerRow ConnectPlayer(std::int64_t socialId, const std::string& displayName) = 0;
  virtual std::optional<PlayerRow> PlayerById(std::int64_t player) = 0;
  /// New balance, or nullopt when it would pass limit (nothing changes then).
  virtual std::optional<std::int64_t> AddGems(std::int64_t player, std::int64_t amount, std::int64_t limit) = 0;
  /// New balance, or nullopt when the balance is smaller than amount (nothing changes then).
  virtual std::optional<std::int64_t> SpendGems(std::int64_t player, std::int64_t amount) = 0;
  virtual void SetGems(std::int64_t player, std::int64_t value) = 0;
  virtual std::int64_t Gems(std::int64_t player) = 0;
  /// Keeps the best score of the level.
  virtual void ScoreLevel(std::int64_t player, int level, std::int64_t score) = 0;
  /// Keeps the highest reached level.
  virtual void SetReachedLevel(std::int64_t player, int level) = 0;
  virtual std::int64_t ReachedLevel(std::int64_t player) = 0;
  /// Keeps the most stars of the level.
  virtual void SetStars(std::int64_t player, int level, int stars) = 0;
  virtual std::vector<std::pair<int, int>> Stars(std::int64_t player) = 0;
  virtual void SetBoosts(std::int64_t player, const std::string& boostsJson) = 0;
  virtual std::string Boosts(std::int64_t player) = 0;

  // Leaderboards: level 0 is the reached-level board, otherwise the scores of that level.
  /// The player's own entry with its rank among all players.
  virtual std::optional<BoardRow> BoardEntry(std::int64_t player, int level) = 0;
  /// The player and the players of the player's friends, best first, at most limit rows.
  virtual std::vector<BoardRow> SocialBoard(std::int64_t player, int level, int limit) = 0;
};

struct StoreOptions {
  bool syncFull = false;  // SQLite: fsync every commit (survives power loss, not only a crash)
};

/// Opens "sqlite:PATH" or "postgresql://..." (also "postgres://..."), applying migrations.
std::unique_ptr<Store> OpenStore(const std::string& url, const StoreOptions& options = {});

}  // namespace bobblimo::server

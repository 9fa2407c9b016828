#include "server/store/SqliteStore.hpp"

#include "server/store/Migrations.hpp"

namespace bobblimo::server {

class SqliteStore::ReadLease {
 public:
  explicit ReadLease(SqliteStore& store) : store_(store) {
    {
      const std::lock_guard lock(store_.poolMutex_);
      if (!store_.readers_.empty()) {
        connection_ = std::move(store_.readers_.back());
        store_.readers_.pop_back();
      }
    }
    if (!connection_) connection_ = std::make_unique<SqliteConnection>(store_.path_, store_.options_.syncFull);
  }
  ~ReadLease() {
    const std::lock_guard lock(store_.poolMutex_);
    store_.readers_.push_back(std::move(connection_));
  }
  ReadLease(const ReadLease&) = delete;
  ReadLease& operator=(const ReadLease&) = delete;
  SqliteConnection& operator*() { return *connection_; }

 private:
  SqliteStore& store_;
  std::unique_ptr<SqliteConnection> connection_;
};

class SqliteStore::WriteLease {
 public:
  explicit WriteLease(SqliteStore& store) : lock_(store.writeMutex_), connection_(*store.writer_) {}
  SqliteConnection& operator*() { return connection_; }

 private:
  std::lock_guard<std::mutex> lock_;
  SqliteConnection& connection_;
};

SqliteStore::SqliteStore(std::string path, const StoreOptions& options)
    : path_(std::move(path)), options_(options),
      writer_(std::make_unique<SqliteConnection>(path_, options.syncFull)) {
  Migrate();
}

void SqliteStore::Migrate() {
  WriteLease db(*this);
  SqliteTransaction tx(*db);
  (*db).Exec("CREATE TABLE IF NOT EXISTS schema_migrations (number INTEGER PRIMARY KEY, name TEXT NOT NULL)");
  std::int64_t applied = 0;
  {
    SqliteQuery q(*db, "SELECT COALESCE(MAX(number), 0) FROM schema_migrations");
    if (q.Step()) applied = q.Int(0);
  }
  for (const Migration& migration : Migrations()) {
    if (migration.number <= applied) continue;
    (*db).Exec(migration.sqlite);
    SqliteQuery(*db, "INSERT INTO schema_migrations (number, name) VALUES (?, ?)")
        .Bind(migration.number)
        .Bind(migration.name)
        .Run();
  }
  tx.Commit();
}

namespace {

AccountRow ReadAccount(const SqliteQuery& q) { return {q.Int(0), q.Text(1), q.Text(2), q.Text(3)}; }

}  // namespace

std::optional<std::int64_t> SqliteStore::CreateAccount(const std::string& name, const std::string& firstName,
                                                       const std::string& passwordHash) {
  WriteLease db(*this);
  SqliteQuery q(*db,
                "INSERT INTO accounts (name, first_name, password_hash) VALUES (?, ?, ?) "
                "ON CONFLICT (name) DO NOTHING RETURNING id");
  q.Bind(name).Bind(firstName).Bind(passwordHash);
  if (!q.Step()) return std::nullopt;
  const std::int64_t id = q.Int(0);
  q.Run();
  return id;
}

std::optional<AccountRow> SqliteStore::AccountByName(const std::string& name) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT id, name, first_name, password_hash FROM accounts WHERE name = ?");
  q.Bind(name);
  if (!q.Step()) return std::nullopt;
  return ReadAccount(q);
}

std::optional<AccountRow> SqliteStore::AccountById(std::int64_t id) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT id, name, first_name, password_hash FROM accounts WHERE id = ?");
  q.Bind(id);
  if (!q.Step()) return std::nullopt;
  return ReadAccount(q);
}

std::vector<AccountRow> SqliteStore::Accounts() {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT id, name, first_name, '' FROM accounts ORDER BY id");
  std::vector<AccountRow> rows;
  while (q.Step()) rows.push_back(ReadAccount(q));
  return rows;
}

FriendResult SqliteStore::RequestFriend(std::int64_t from, std::int64_t to) {
  WriteLease db(*this);
  SqliteTransaction tx(*db);
  bool reverse = false;
  {
    SqliteQuery q(*db, "SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?");
    q.Bind(to).Bind(from);
    reverse = q.Step();
  }
  {
    SqliteQuery q(*db, "SELECT 1 FROM friendships WHERE account_id = ? AND friend_id = ?");
    q.Bind(from).Bind(to);
    if (q.Step()) return FriendResult::Friends;
  }
  if (!reverse) {
    SqliteQuery(*db, "INSERT INTO friend_requests (from_id, to_id) VALUES (?, ?) ON CONFLICT DO NOTHING")
        .Bind(from)
        .Bind(to)
        .Run();
    tx.Commit();
    return FriendResult::Requested;
  }
  SqliteQuery(*db, "DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)")
      .Bind(from).Bind(to).Bind(to).Bind(from)
      .Run();
  SqliteQuery(*db, "INSERT INTO friendships (account_id, friend_id) VALUES (?, ?), (?, ?) ON CONFLICT DO NOTHING")
      .Bind(from).Bind(to).Bind(to).Bind(from)
      .Run();
  tx.Commit();
  return FriendResult::Friends;
}

std::vector<std::int64_t> SqliteStore::FriendsOf(std::int64_t account) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT friend_id FROM friendships WHERE account_id = ? ORDER BY friend_id");
  q.Bind(account);
  std::vector<std::int64_t> ids;
  while (q.Step()) ids.push_back(q.Int(0));
  return ids;
}

std::int64_t SqliteStore::AddPost(std::int64_t account, const PostRow& post) {
  WriteLease db(*this);
  SqliteQuery q(*db,
                "INSERT INTO posts (account_id, link, name, caption, description, picture) "
                "VALUES (?, ?, ?, ?, ?, ?) RETURNING id");
  q.Bind(account).Bind(post.link).Bind(post.name).Bind(post.caption).Bind(post.description).Bind(post.picture);
  q.Step();
  const std::int64_t id = q.Int(0);
  q.Run();
  return id;
}

std::vector<PostRow> SqliteStore::PostsOf(std::int64_t account) {
  ReadLease db(*this);
  SqliteQuery q(*db,
                "SELECT id, link, name, caption, description, picture FROM posts WHERE account_id = ? "
                "ORDER BY id DESC LIMIT 100");
  q.Bind(account);
  std::vector<PostRow> posts;
  while (q.Step()) posts.push_back({q.Int(0), q.Text(1), q.Text(2), q.Text(3), q.Text(4), q.Text(5)});
  return posts;
}

void SqliteStore::SaveToken(TokenKind kind, const std::string& selector, const std::string& secretHash,
                            std::int64_t owner, std::int64_t expiresAt) {
  WriteLease db(*this);
  SqliteQuery(*db, "INSERT INTO tokens (selector, kind, secret_hash, owner, expires_at) VALUES (?, ?, ?, ?, ?)")
      .Bind(selector)
      .Bind(static_cast<std::int64_t>(kind))
      .Bind(secretHash)
      .Bind(owner)
      .Bind(expiresAt)
      .Run();
}

std::optional<TokenRow> SqliteStore::FindToken(TokenKind kind, const std::string& selector) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT owner, secret_hash, expires_at FROM tokens WHERE selector = ? AND kind = ?");
  q.Bind(selector).Bind(static_cast<std::int64_t>(kind));
  if (!q.Step()) return std::nullopt;
  return TokenRow{q.Int(0), q.Text(1), q.Int(2)};
}

PlayerRow SqliteStore::ConnectPlayer(std::int64_t socialId, const std::string& displayName) {
  WriteLease db(*this);
  SqliteQuery q(*db,
                "INSERT INTO players (social_id, display_name) VALUES (?, ?) "
                "ON CONFLICT (social_id) DO UPDATE SET display_name = excluded.display_name RETURNING id");
  q.Bind(socialId).Bind(displayName);
  q.Step();
  PlayerRow row{q.Int(0), socialId, displayName};
  q.Run();
  return row;
}

std::optional<PlayerRow> SqliteStore::PlayerById(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT id, social_id, display_name FROM players WHERE id = ?");
  q.Bind(player);
  if (!q.Step()) return std::nullopt;
  return PlayerRow{q.Int(0), q.Int(1), q.Text(2)};
}

std::optional<std::int64_t> SqliteStore::AddGems(std::int64_t player, std::int64_t amount, std::int64_t limit) {
  WriteLease db(*this);
  SqliteQuery q(*db, "UPDATE players SET gems = gems + ? WHERE id = ? AND gems + ? <= ? RETURNING gems");
  q.Bind(amount).Bind(player).Bind(amount).Bind(limit);
  if (!q.Step()) return std::nullopt;
  const std::int64_t balance = q.Int(0);
  q.Run();
  return balance;
}

std::optional<std::int64_t> SqliteStore::SpendGems(std::int64_t player, std::int64_t amount) {
  WriteLease db(*this);
  SqliteQuery q(*db, "UPDATE players SET gems = gems - ? WHERE id = ? AND gems >= ? RETURNING gems");
  q.Bind(amount).Bind(player).Bind(amount);
  if (!q.Step()) return std::nullopt;
  const std::int64_t balance = q.Int(0);
  q.Run();
  return balance;
}

void SqliteStore::SetGems(std::int64_t player, std::int64_t value) {
  WriteLease db(*this);
  SqliteQuery(*db, "UPDATE players SET gems = ? WHERE id = ?").Bind(value).Bind(player).Run();
}

std::int64_t SqliteStore::Gems(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT gems FROM players WHERE id = ?");
  q.Bind(player);
  return q.Step() ? q.Int(0) : 0;
}

void SqliteStore::ScoreLevel(std::int64_t player, int level, std::int64_t score) {
  WriteLease db(*this);
  SqliteQuery(*db,
              "INSERT INTO scores (player_id, level, score) VALUES (?, ?, ?) "
              "ON CONFLICT (player_id, level) DO UPDATE SET score = max(score, excluded.score)")
      .Bind(player)
      .Bind(level)
      .Bind(score)
      .Run();
}

void SqliteStore::SetReachedLevel(std::int64_t player, int level) {
  WriteLease db(*this);
  SqliteQuery(*db, "UPDATE players SET reached_level = max(reached_level, ?) WHERE id = ?")
      .Bind(level)
      .Bind(player)
      .Run();
}

std::int64_t SqliteStore::ReachedLevel(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT reached_level FROM players WHERE id = ?");
  q.Bind(player);
  return q.Step() ? q.Int(0) : 0;
}

void SqliteStore::SetStars(std::int64_t player, int level, int stars) {
  WriteLease db(*this);
  SqliteQuery(*db,
              "INSERT INTO stars (player_id, level, stars) VALUES (?, ?, ?) "
              "ON CONFLICT (player_id, level) DO UPDATE SET stars = max(stars, excluded.stars)")
      .Bind(player)
      .Bind(level)
      .Bind(stars)
      .Run();
}

std::vector<std::pair<int, int>> SqliteStore::Stars(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT level, stars FROM stars WHERE player_id = ? ORDER BY level");
  q.Bind(player);
  std::vector<std::pair<int, int>> stars;
  while (q.Step()) stars.emplace_back(static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)));
  return stars;
}

void SqliteStore::SetBoosts(std::int64_t player, const std::string& boostsJson) {
  WriteLease db(*this);
  SqliteQuery(*db, "UPDATE players SET boosts = ? WHERE id = ?").Bind(boostsJson).Bind(player).Run();
}

std::string SqliteStore::Boosts(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT boosts FROM players WHERE id = ?");
  q.Bind(player);
  return q.Step() ? q.Text(0) : "{}";
}

std::optional<BoardRow> SqliteStore::BoardEntry(std::int64_t player, int level) {
  ReadLease db(*this);
  if (level == 0) {
    SqliteQuery q(*db,
                  "SELECT p.id, p.display_name, p.social_id, p.reached_level, "
                  "(SELECT COUNT(*) FROM players o WHERE o.reached_level > p.reached_level) + 1 "
                  "FROM players p WHERE p.id = ? AND p.reached_level > 0");
    q.Bind(player);
    if (!q.Step()) return std::nullopt;
    return BoardRow{q.Int(0), q.Text(1), q.Int(2), q.Int(3), q.Int(4)};
  }
  SqliteQuery q(*db,
                "SELECT p.id, p.display_name, p.social_id, s.score, "
                "(SELECT COUNT(*) FROM scores o WHERE o.level = s.level AND o.score > s.score) + 1 "
                "FROM scores s JOIN players p ON p.id = s.player_id WHERE s.player_id = ? AND s.level = ?");
  q.Bind(player).Bind(level);
  if (!q.Step()) return std::nullopt;
  return BoardRow{q.Int(0), q.Text(1), q.Int(2), q.Int(3), q.Int(4)};
}

std::vector<BoardRow> SqliteStore::SocialBoard(std::int64_t player, int level, int limit) {
  ReadLease db(*this);
  std::vector<BoardRow> rows;
  auto read = [&rows](SqliteQuery& q) {
    while (q.Step()) rows.push_back({q.Int(0), q.Text(1), q.Int(2), q.Int(3), 0});
  };
  if (level == 0) {
    SqliteQuery q(*db,
                  "SELECT p.id, p.display_name, p.social_id, p.reached_level FROM players p "
                  "WHERE p.reached_level > 0 AND (p.id = ?1 OR p.social_id IN ("
                  "  SELECT f.friend_id FROM friendships f JOIN players me ON me.social_id = f.account_id "
                  "  WHERE me.id = ?1)) "
                  "ORDER BY p.reached_level DESC, p.id LIMIT ?2");
    q.Bind(player).Bind(limit);
    read(q);
  } else {
    SqliteQuery q(*db,
                  "SELECT p.id, p.display_name, p.social_id, s.score FROM scores s "
                  "JOIN players p ON p.id = s.player_id "
                  "WHERE s.level = ?2 AND (p.id = ?1 OR p.social_id IN ("
                  "  SELECT f.friend_id FROM friendships f JOIN players me ON me.social_id = f.account_id "
                  "  WHERE me.id = ?1)) "
                  "ORDER BY s.score DESC, p.id LIMIT ?3");
    q.Bind(player).Bind(level).Bind(limit);
    read(q);
  }
  return rows;
}

}  // namespace bobblimo::server

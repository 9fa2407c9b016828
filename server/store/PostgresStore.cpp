/*
 * Keeps accounts, friendships, posts, tokens and player progress in PostgreSQL. The constructor
 * brings the schema up to date before any statement is prepared. Each operation then leases a
 * connection from a mutex-guarded pool, runs statements prepared by name and copies the rows into
 * plain structs. Most rules on limits, best values and duplicates sit in the SQL itself, so a
 * single statement both checks and writes; RequestFriend needs several and wraps them in a
 * transaction. Missing rows come back as nullopt, an empty list or a default value, while database
 * errors leave as exceptions.
 */
#include "server/store/PostgresStore.hpp"

#include <pqxx/pqxx>

#include "server/store/Migrations.hpp"

namespace bobblimo::server {

// Adds nothing to pqxx::connection but takes over its constructors, so it can be built straight
// from the URL.
struct PgConnection : pqxx::connection {
  using pqxx::connection::connection;
};

namespace {

// Every statement the store runs, prepared once per connection; parameters are always bound.
const std::pair<const char*, const char*> kStatements[] = {
    {"create_account",
     "INSERT INTO accounts (name, first_name, password_hash) VALUES ($1, $2, $3) "
     "ON CONFLICT (name) DO NOTHING RETURNING id"},
    {"account_by_name", "SELECT id, name, first_name, password_hash FROM accounts WHERE name = $1"},
    {"account_by_id", "SELECT id, name, first_name, password_hash FROM accounts WHERE id = $1"},
    {"accounts", "SELECT id, name, first_name, '' FROM accounts ORDER BY id"},
    {"pair_lock", "SELECT pg_advisory_xact_lock($1)"},
    {"request_exists", "SELECT 1 FROM friend_requests WHERE from_id = $1 AND to_id = $2"},
    {"friends_exist", "SELECT 1 FROM friendships WHERE account_id = $1 AND friend_id = $2"},
    {"add_request", "INSERT INTO friend_requests (from_id, to_id) VALUES ($1, $2) ON CONFLICT DO NOTHING"},
    {"drop_requests",
     "DELETE FROM friend_requests WHERE (from_id = $1 AND to_id = $2) OR (from_id = $2 AND to_id = $1)"},
    {"add_friends",
     "INSERT INTO friendships (account_id, friend_id) VALUES ($1, $2), ($2, $1) ON CONFLICT DO NOTHING"},
    {"friends_of", "SELECT friend_id FROM friendships WHERE account_id = $1 ORDER BY friend_id"},
    {"add_post",
     "INSERT INTO posts (account_id, link, name, caption, description, picture) "
     "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id"},
    {"posts_of",
     "SELECT id, link, name, caption, description, picture FROM posts WHERE account_id = $1 "
     "ORDER BY id DESC LIMIT 100"},
    {"save_token",
     "INSERT INTO tokens (selector, kind, secret_hash, owner, expires_at) VALUES ($1, $2, $3, $4, $5)"},
    {"find_token", "SELECT owner, secret_hash, expires_at FROM tokens WHERE selector = $1 AND kind = $2"},
    {"connect_player",
     "INSERT INTO players (social_id, display_name) VALUES ($1, $2) "
     "ON CONFLICT (social_id) DO UPDATE SET display_name = EXCLUDED.display_name RETURNING id"},
    {"player_by_id", "SELECT id, social_id, display_name FROM players WHERE id = $1"},
    {"add_gems", "UPDATE players SET gems = gems + $2 WHERE id = $1 AND gems + $2 <= $3 RETURNING gems"},
    {"spend_gems", "UPDATE players SET gems = gems - $2 WHERE id = $1 AND gems >= $2 RETURNING gems"},
    {"set_gems", "UPDATE players SET gems = $2 WHERE id = $1"},
    {"gems", "SELECT gems FROM players WHERE id = $1"},
    {"score_level",
     "INSERT INTO scores (player_id, level, score) VALUES ($1, $2, $3) "
     "ON CONFLICT (player_id, level) DO UPDATE SET score = GREATEST(scores.score, EXCLUDED.score)"},
    {"set_reached_level", "UPDATE players SET reached_level = GREATEST(reached_level, $2) WHERE id = $1"},
    {"reached_level", "SELECT reached_level FROM players WHERE id = $1"},
    {"set_stars",
     "INSERT INTO stars (player_id, level, stars) VALUES ($1, $2, $3) "
     "ON CONFLICT (player_id, level) DO UPDATE SET stars = GREATEST(stars.stars, EXCLUDED.stars)"},
    {"stars", "SELECT level, stars FROM stars WHERE player_id = $1 ORDER BY level"},
    {"set_boosts", "UPDATE players SET boosts = $2 WHERE id = $1"},
    {"boosts", "SELECT boosts FROM players WHERE id = $1"},
    {"level_entry",
     "SELECT p.id, p.display_name, p.social_id, p.reached_level, "
     "(SELECT COUNT(*) FROM players o WHERE o.reached_level > p.reached_level) + 1 "
     "FROM players p WHERE p.id = $1 AND p.reached_level > 0"},
    {"score_entry",
     "SELECT p.id, p.display_name, p.social_id, s.score, "
     "(SELECT COUNT(*) FROM scores o WHERE o.level = s.level AND o.score > s.score) + 1 "
     "FROM scores s JOIN players p ON p.id = s.player_id WHERE s.player_id = $1 AND s.level = $2"},
    // The board is built from the player and the friends (a handful of ids), never by scanning a level.
    {"social_levels",
     "WITH members (id) AS (SELECT $1::BIGINT UNION "
     "  SELECT fp.id FROM players me JOIN friendships f ON f.account_id = me.social_id "
     "  JOIN players fp ON fp.social_id = f.friend_id WHERE me.id = $1) "
     "SELECT p.id, p.display_name, p.social_id, p.reached_level FROM members m JOIN players p ON p.id = m.id "
     "WHERE p.reached_level > 0 ORDER BY p.reached_level DESC, p.id LIMIT $2"},
    {"social_scores",
     "WITH members (id) AS (SELECT $1::BIGINT UNION "
     "  SELECT fp.id FROM players me JOIN friendships f ON f.account_id = me.social_id "
     "  JOIN players fp ON fp.social_id = f.friend_id WHERE me.id = $1) "
     "SELECT p.id, p.display_name, p.social_id, s.score FROM members m "
     "JOIN scores s ON s.player_id = m.id AND s.level = $2 JOIN players p ON p.id = m.id "
     "ORDER BY s.score DESC, p.id LIMIT $3"},
};

// Columns are read by position, so the account queries must keep the order id, name, first name,
// hash. The "accounts" listing puts an empty text in the fourth place to satisfy this without
// reading the hashes.
AccountRow ReadAccount(const pqxx::row& r) {
  return {r[0].as<std::int64_t>(), r[1].as<std::string>(), r[2].as<std::string>(), r[3].as<std::string>()};
}

BoardRow ReadBoardRow(const pqxx::row& r) {
  BoardRow row{r[0].as<std::int64_t>(), r[1].as<std::string>(), r[2].as<std::int64_t>(), r[3].as<std::int64_t>(),
               0};
  // The entry queries add the rank as a fifth column; the social board queries return four, and
  // their rows keep rank 0.
  if (r.size() > 4) row.rank = r[4].as<std::int64_t>();
  return row;
}

}  // namespace

/// One connection taken from the pool for one operation; a broken one is not given back.
class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& store) : store_(store) {
    {
      // The lock covers just the take from the pool. Opening a connection below can be slow and
      // happens outside it, so other threads are not held up.
      const std::lock_guard lock(store_.poolMutex_);
      if (!store_.idle_.empty()) {
        connection_ = std::move(store_.idle_.back());
        store_.idle_.pop_back();
      }
    }
    // Reached with an empty pool or with a pooled connection known to be closed. There is no upper
    // limit here: operations that overlap each get a connection of their own.
    if (!connection_ || !connection_->is_open()) connection_ = store_.Connect();
  }
  ~Lease() {
    // While an exception unwinds, the state of the connection is uncertain, so it is closed with
    // the lease instead of being pooled.
    if (!connection_->is_open() || std::uncaught_exceptions() > 0) return;
    const std::lock_guard lock(store_.poolMutex_);
    store_.idle_.push_back(std::move(connection_));
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  pqxx::connection& operator*() { return *connection_; }

 private:
  PostgresStore& store_;
  std::unique_ptr<PgConnection> connection_;
};

// Migration runs inside the constructor, so a failure there throws and no store comes into being.
PostgresStore::PostgresStore(std::string url) : url_(std::move(url)) { Migrate(); }

PostgresStore::~PostgresStore() = default;

std::unique_ptr<PgConnection> PostgresStore::Connect() {
  auto connection = std::make_unique<PgConnection>(url_);
  // Prepared statements belong to one connection, so each new one needs the whole list before it
  // may serve a lease.
  for (const auto& [name, sql] : kStatements) connection->prepare(name, sql);
  return connection;
}

void PostgresStore::Migrate() {
  // A plain connection, not one from Connect, because the prepared statements name tables that may
  // not exist yet.
  pqxx::connection connection(url_);
  // All pending migrations and their records share one transaction: a failure in any of them rolls
  // everything back, and the next start begins from the same number.
  pqxx::work tx(connection);
  // Several processes may start at once on one database: one migrates, the others wait.
  tx.exec("SELECT pg_advisory_xact_lock(7239411)");
  tx.exec("CREATE TABLE IF NOT EXISTS schema_migrations (number INTEGER PRIMARY KEY, name TEXT NOT NULL)");
  // Read after the lock is granted, so a process that waited sees what the first one committed. An
  // empty table gives 0.
  const auto applied = tx.exec("SELECT COALESCE(MAX(number), 0) FROM schema_migrations")[0][0].as<int>();
  for (const Migration& migration : Migrations()) {
    // Compared with the highest number applied, not with a list: at 3, migrations 1 to 3 are
    // skipped and 4 runs. Numbers must therefore rise in list order, and a later addition numbered
    // below the maximum would never run.
    if (migration.number <= applied) continue;
    tx.exec(migration.postgresql);
    tx.exec_params("INSERT INTO schema_migrations (number, name) VALUES ($1, $2)", migration.number,
                   std::string(migration.name));
  }
  // Ending the transaction also releases the advisory lock.
  tx.commit();
}

std::optional<std::int64_t> PostgresStore::CreateAccount(const std::string& name, const std::string& firstName,
                                                         const std::string& passwordHash) {
  // Declared before the transaction, here and in the other methods, so that it is destroyed after
  // it. The connection then returns to the pool with no transaction object still attached.
  Lease db(*this);
  // Each statement commits on its own in a nontransaction, which is enough for operations made of
  // a single statement.
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("create_account", name, firstName, passwordHash);
  // On a taken name the insert does nothing and returns no row.
  if (r.empty()) return std::nullopt;
  return r[0][0].as<std::int64_t>();
}

std::optional<AccountRow> PostgresStore::AccountByName(const std::string& name) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("account_by_name", name);
  if (r.empty()) return std::nullopt;
  return ReadAccount(r[0]);
}

std::optional<AccountRow> PostgresStore::AccountById(std::int64_t id) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("account_by_id", id);
  if (r.empty()) return std::nullopt;
  return ReadAccount(r[0]);
}

std::vector<AccountRow> PostgresStore::Accounts() {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  std::vector<AccountRow> rows;
  for (const auto& row : tx.exec_prepared("accounts")) rows.push_back(ReadAccount(row));
  return rows;
}

FriendResult PostgresStore::RequestFriend(std::int64_t from, std::int64_t to) {
  Lease db(*this);
  // A real transaction: the pair lock lasts until it ends, and the deleted requests and the new
  // friendship must appear together.
  pqxx::work tx(*db);
  // Both sides asking at the same moment must still meet: the pair is taken one at a time.
  const std::int64_t low = std::min(from, to);
  const std::int64_t high = std::max(from, to);
  // Ordering the ids gives both directions one key: 3 and 7 yield 3 * 1000003 + 7 = 3000016
  // whoever asks. Different pairs can share a key, as (1, 1000008) and (2, 5) both give 2000011;
  // they then merely wait for each other.
  tx.exec_prepared("pair_lock", low * 1000003 + high);
  // Nothing has been written yet, so leaving without a commit loses nothing and frees the lock.
  if (!tx.exec_prepared("friends_exist", from, to).empty()) return FriendResult::Friends;
  // The arguments are swapped to look for the other side's request. If 3 asks 7, the row (3, 7) is
  // stored and the result is Requested; when 7 then asks 3, that row is found and the two become
  // friends. Asking again from the same side changes nothing.
  if (tx.exec_prepared("request_exists", to, from).empty()) {
    tx.exec_prepared("add_request", from, to);
    tx.commit();
    return FriendResult::Requested;
  }
  tx.exec_prepared("drop_requests", from, to);
  // Writes one row for each direction, so the friend queries need to search by account_id only.
  tx.exec_prepared("add_friends", from, to);
  tx.commit();
  return FriendResult::Friends;
}

std::vector<std::int64_t> PostgresStore::FriendsOf(std::int64_t account) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  std::vector<std::int64_t> ids;
  for (const auto& row : tx.exec_prepared("friends_of", account)) ids.push_back(row[0].as<std::int64_t>());
  return ids;
}

std::int64_t PostgresStore::AddPost(std::int64_t account, const PostRow& post) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // An insert with RETURNING gives one row or throws, so the first field can be read without a
  // check.
  return tx.exec_prepared("add_post", account, post.link, post.name, post.caption, post.description, post.picture)[0][0]
      .as<std::int64_t>();
}

std::vector<PostRow> PostgresStore::PostsOf(std::int64_t account) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  std::vector<PostRow> posts;
  // Newest first, and at most the latest 100.
  for (const auto& r : tx.exec_prepared("posts_of", account)) {
    posts.push_back({r[0].as<std::int64_t>(), r[1].as<std::string>(), r[2].as<std::string>(),
                     r[3].as<std::string>(), r[4].as<std::string>(), r[5].as<std::string>()});
  }
  return posts;
}

void PostgresStore::SaveToken(TokenKind kind, const std::string& selector, const std::string& secretHash,
                              std::int64_t owner, std::int64_t expiresAt) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // The kind is stored as its enum number, so renumbering TokenKind would detach the tokens
  // already saved.
  tx.exec_prepared("save_token", selector, static_cast<int>(kind), secretHash, owner, expiresAt);
}

std::optional<TokenRow> PostgresStore::FindToken(TokenKind kind, const std::string& selector) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // The kind is part of the search: a token of one kind is not found when checked as another.
  const auto r = tx.exec_prepared("find_token", selector, static_cast<int>(kind));
  if (r.empty()) return std::nullopt;
  return TokenRow{r[0][0].as<std::int64_t>(), r[0][1].as<std::string>(), r[0][2].as<std::int64_t>()};
}

PlayerRow PostgresStore::ConnectPlayer(std::int64_t socialId, const std::string& displayName) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Connecting again keeps the player's id and progress and refreshes the display name. The update
  // branch also returns the id, so a row comes back in both cases.
  const auto r = tx.exec_prepared("connect_player", socialId, displayName);
  return {r[0][0].as<std::int64_t>(), socialId, displayName};
}

std::optional<PlayerRow> PostgresStore::PlayerById(std::int64_t player) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("player_by_id", player);
  if (r.empty()) return std::nullopt;
  return PlayerRow{r[0][0].as<std::int64_t>(), r[0][1].as<std::int64_t>(), r[0][2].as<std::string>()};
}

std::optional<std::int64_t> PostgresStore::AddGems(std::int64_t player, std::int64_t amount, std::int64_t limit) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // The limit is tested in the same statement that adds, so parallel calls cannot pass it
  // together. With 90 gems and a limit of 100, adding 10 gives 100, while adding 20 changes
  // nothing. No row means either that the limit would be passed or that the player does not exist.
  const auto r = tx.exec_prepared("add_gems", player, amount, limit);
  if (r.empty()) return std::nullopt;
  return r[0][0].as<std::int64_t>();
}

std::optional<std::int64_t> PostgresStore::SpendGems(std::int64_t player, std::int64_t amount) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Works like AddGems with a floor: from 30 gems, spending 30 leaves 0 and spending 31 changes
  // nothing and returns nullopt, as does an unknown player.
  const auto r = tx.exec_prepared("spend_gems", player, amount);
  if (r.empty()) return std::nullopt;
  return r[0][0].as<std::int64_t>();
}

void PostgresStore::SetGems(std::int64_t player, std::int64_t value) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Overwrites the balance without the limit AddGems applies; an unknown player matches no row and
  // raises no error.
  tx.exec_prepared("set_gems", player, value);
}

std::int64_t PostgresStore::Gems(std::int64_t player) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("gems", player);
  // An unknown player reads as 0, the same as an empty balance.
  return r.empty() ? 0 : r[0][0].as<std::int64_t>();
}

void PostgresStore::ScoreLevel(std::int64_t player, int level, std::int64_t score) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Keeps the best result: 500 followed by 300 stays 500, so repeating or reordering calls does no
  // harm.
  tx.exec_prepared("score_level", player, level, score);
}

void PostgresStore::SetReachedLevel(std::int64_t player, int level) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // GREATEST means the value can rise but not fall; replaying an early level leaves it as it was.
  tx.exec_prepared("set_reached_level", player, level);
}

std::int64_t PostgresStore::ReachedLevel(std::int64_t player) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("reached_level", player);
  return r.empty() ? 0 : r[0][0].as<std::int64_t>();
}

void PostgresStore::SetStars(std::int64_t player, int level, int stars) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Stars follow the same rule as scores: a weaker replay keeps the earlier count.
  tx.exec_prepared("set_stars", player, level, stars);
}

std::vector<std::pair<int, int>> PostgresStore::Stars(std::int64_t player) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  std::vector<std::pair<int, int>> stars;
  for (const auto& r : tx.exec_prepared("stars", player)) stars.emplace_back(r[0].as<int>(), r[1].as<int>());
  return stars;
}

void PostgresStore::SetBoosts(std::int64_t player, const std::string& boostsJson) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Replaces the whole text; nothing is merged with the boosts stored before.
  tx.exec_prepared("set_boosts", player, boostsJson);
}

std::string PostgresStore::Boosts(std::int64_t player) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  const auto r = tx.exec_prepared("boosts", player);
  // An unknown player gets an empty JSON object, so the caller can still parse the result.
  return r.empty() ? "{}" : r[0][0].as<std::string>();
}

std::optional<BoardRow> PostgresStore::BoardEntry(std::int64_t player, int level) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Level 0 selects the reached-level board. The rank is one more than the number of strictly
  // better rows, so 900, 700, 700 and 500 rank 1, 2, 2 and 4. A player with no score on the level,
  // or with reached level 0, has no entry.
  const auto r = level == 0 ? tx.exec_prepared("level_entry", player) : tx.exec_prepared("score_entry", player, level);
  if (r.empty()) return std::nullopt;
  return ReadBoardRow(r[0]);
}

std::vector<BoardRow> PostgresStore::SocialBoard(std::int64_t player, int level, int limit) {
  Lease db(*this);
  pqxx::nontransaction tx(*db);
  // Friendships hold social ids while the boards use player ids, so the query maps the player to a
  // social id and the friends back to players; friends who never connected as players drop out.
  // The player is a member too and can appear on the board. Equal values are ordered by the lower
  // player id, which keeps the cut at the limit stable.
  const auto r = level == 0 ? tx.exec_prepared("social_levels", player, limit)
                            : tx.exec_prepared("social_scores", player, level, limit);
  std::vector<BoardRow> rows;
  for (const auto& row : r) rows.push_back(ReadBoardRow(row));
  return rows;
}

}  // namespace bobblimo::server

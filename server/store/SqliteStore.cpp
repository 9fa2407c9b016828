/*
 * Keeps accounts, friendships, posts, tokens and player progress in SQLite and answers leaderboard
 * queries. Reading methods take a ReadLease and query directly. Changing methods pass a lambda to
 * Write, which may run it on another caller's thread, and bring results back through captured
 * locals. Both paths meet at connectionMutex_, so a read sees the state between batches and never
 * a half-done one. Inside a lambda, use the connection it is given: calling another method of the
 * store there would wait for a lock or a commit that cannot finish.
 */
#include "server/store/SqliteStore.hpp"

#include "server/store/Migrations.hpp"

namespace bobblimo::server {

// Holds the connection for the length of a read. Declare it before the query, as the methods below
// do: locals are destroyed in reverse, so the statement is reset while the lock is still held. The
// mutex is not recursive, so a thread may hold one lease at a time.
class SqliteStore::ReadLease {
 public:
  explicit ReadLease(SqliteStore& store) : lock_(store.connectionMutex_), connection_(*store.writer_) {}
  SqliteConnection& operator*() { return connection_; }

 private:
  std::lock_guard<std::mutex> lock_;
  SqliteConnection& connection_;
};

// The schema is brought up to date before the checkpoint thread starts, so that thread never runs
// beside a migration of this store.
SqliteStore::SqliteStore(std::string path, const StoreOptions& options)
    : path_(std::move(path)), options_(options),
      writer_(std::make_unique<SqliteConnection>(path_, options.syncFull)) {
  Migrate();
  // By default the commit that makes the WAL long enough also copies it back, which would slow
  // down the request that happened to trigger it. This turns that off for the writer, leaving the
  // work to the thread below.
  writer_->Exec("PRAGMA wal_autocheckpoint=0");
  checkpointer_ = std::thread([this] {
    // A connection of its own lets the copying run without connectionMutex_, so reads and commits
    // here go on meanwhile.
    SqliteConnection connection(path_, options_.syncFull);
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
      // No predicate is needed: an early or spurious wake merely brings a checkpoint forward. If
      // the destructor wakes this wait, one more checkpoint runs before the loop sees stopping_.
      checkpointWake_.wait_for(lock, std::chrono::milliseconds(100));
      // Unlocked during the disk work, so the destructor can set stopping_ without waiting for it.
      lock.unlock();
      try {
        // PASSIVE never waits for readers or writers; what it cannot copy now it copies next time.
        connection.Checkpoint();
      } catch (const std::exception&) {
        // A busy database is checkpointed on the next round.
      }
      lock.lock();
    }
  });
}

SqliteStore::~SqliteStore() {
  {
    // Setting the flag under the mutex prevents a lost wake-up: the thread holds it from testing
    // stopping_ until it is waiting.
    const std::lock_guard lock(checkpointMutex_);
    stopping_ = true;
  }
  checkpointWake_.notify_all();
  // Has to finish before the members go, since the thread uses the mutex, the condition variable
  // and path_; destroying a joinable std::thread would also end the process.
  checkpointer_.join();
}

// Runs every pending migration in one transaction, so a failure leaves the schema as it was. If
// two processes start together, the second waits for the write lock, then reads the number the
// first recorded and skips that work.
void SqliteStore::Migrate() {
  SqliteConnection& db = *writer_;
  SqliteTransaction tx(db);
  db.Exec("CREATE TABLE IF NOT EXISTS schema_migrations (number INTEGER PRIMARY KEY, name TEXT NOT NULL)");
  std::int64_t applied = 0;
  {
    SqliteQuery q(db, "SELECT COALESCE(MAX(number), 0) FROM schema_migrations");
    if (q.Step()) applied = q.Int(0);
  }
  for (const Migration& migration : Migrations()) {
    // With 3 as the highest recorded number, 1 to 3 are skipped and 4 and 5 run. A migration added
    // later with a number at or below the highest recorded one would never run, so new ones need
    // higher numbers.
    if (migration.number <= applied) continue;
    // Exec allows a migration to hold several statements. It must not begin or commit a
    // transaction itself, as one is already open.
    db.Exec(migration.sqlite);
    SqliteQuery(db, "INSERT INTO schema_migrations (number, name) VALUES (?, ?)")
        .Bind(migration.number)
        .Bind(migration.name)
        .Run();
  }
  tx.Commit();
}

// Suppose A arrives while nothing is committing: it takes the batch {A}. B and C arrive meanwhile,
// queue up and wait. When A is done, whichever of them gets the lock first commits {B, C}, and the
// other finds its job done. The thread that runs a batch is thus just one of the callers, and no
// dedicated writer thread is needed.
void SqliteStore::Write(std::function<void(SqliteConnection&)> work) {
  // The job lives on this caller's stack and the queue holds a bare pointer to it, so the function
  // must not leave before done is set. That wait also keeps the locals captured by work alive.
  WriteJob job{std::move(work), nullptr, false};
  std::unique_lock lock(queueMutex_);
  queue_.push_back(&job);
  // Tested again after each wake, because a wake may be spurious or announce a batch that did not
  // include this job.
  while (!job.done) {
    if (committing_) {
      queueDone_.wait(lock);
      continue;
    }
    // No commit is running: this caller commits everything waiting, its own job included.
    committing_ = true;
    std::vector<WriteJob*> batch(queue_.begin(), queue_.end());
    queue_.clear();
    // Released during the commit so that new writers can queue up; they form the next batch.
    lock.unlock();
    RunBatch(batch);
    lock.lock();
    committing_ = false;
    // Set under queueMutex_. Once it is released, the other callers may return and their jobs
    // vanish, so the batch pointers must not be used after that.
    for (WriteJob* done : batch) done->done = true;
    queueDone_.notify_all();
  }
  // Rethrown on the thread that asked for the write, whichever thread ran it.
  if (job.error) std::rethrow_exception(job.error);
}

// Failures end up in each job's error and not in an exception, since one escaping to Write would
// leave committing_ set and the waiting callers stuck. With three jobs of which the second throws,
// the first and third are committed and the second caller gets its own exception.
void SqliteStore::RunBatch(std::vector<WriteJob*>& batch) {
  // Held from BEGIN to COMMIT: reads use this same connection and would otherwise see uncommitted
  // changes.
  const std::lock_guard connectionLock(connectionMutex_);
  SqliteConnection& db = *writer_;
  try {
    SqliteTransaction tx(db);
    for (WriteJob* job : batch) {
      // Each job in a savepoint of its own: one that fails leaves no trace and the others go on.
      SqliteQuery(db, "SAVEPOINT job").Run();
      try {
        job->work(db);
        SqliteQuery(db, "RELEASE job").Run();
      } catch (...) {
        job->error = std::current_exception();
        // ROLLBACK TO undoes the changes but keeps the savepoint open; the RELEASE after it
        // removes it, so the next job does not nest inside.
        SqliteQuery(db, "ROLLBACK TO job").Run();
        SqliteQuery(db, "RELEASE job").Run();
      }
    }
    tx.Commit();
  } catch (...) {
    // Nothing of the batch was kept: every job reports the failure.
    for (WriteJob* job : batch) {
      // A job that failed by itself keeps its own, more precise error; the rest get the one that
      // ended the batch, such as a failed COMMIT.
      if (!job->error) job->error = std::current_exception();
    }
  }
}

namespace {

// Reads by position, so each SELECT passed here must yield id, name, first name and password hash
// in that order.
AccountRow ReadAccount(const SqliteQuery& q) { return {q.Int(0), q.Text(1), q.Text(2), q.Text(3)}; }

}  // namespace

// Returns nothing if the name is taken: DO NOTHING inserts no row, so RETURNING yields none. The
// database decides, so two simultaneous requests for one name cannot both succeed.
std::optional<std::int64_t> SqliteStore::CreateAccount(const std::string& name, const std::string& firstName,
                                                       const std::string& passwordHash) {
  std::optional<std::int64_t> id;
  Write([&](SqliteConnection& db) {
    SqliteQuery q(db,
                  "INSERT INTO accounts (name, first_name, password_hash) VALUES (?, ?, ?) "
                  "ON CONFLICT (name) DO NOTHING RETURNING id");
    q.Bind(name).Bind(firstName).Bind(passwordHash);
    if (q.Step()) id = q.Int(0);
    // Steps past the returned row so that the INSERT is complete before its savepoint is released.
    q.Run();
  });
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
  // The empty literal stands in the hash's column, so a listing carries no password hashes while
  // ReadAccount still finds four columns.
  SqliteQuery q(*db, "SELECT id, name, first_name, '' FROM accounts ORDER BY id");
  std::vector<AccountRow> rows;
  while (q.Step()) rows.push_back(ReadAccount(q));
  return rows;
}

// A request answered by its opposite becomes a friendship. If 1 asks 2, the row (1, 2) is stored
// and the result is Requested; when 2 then asks 1, that row is found, removed and replaced by
// friendship rows both ways. The checks and changes share one job, so two people asking each other
// at the same moment cannot both miss the other's request.
FriendResult SqliteStore::RequestFriend(std::int64_t from, std::int64_t to) {
  FriendResult result = FriendResult::Requested;
  Write([&](SqliteConnection& db) {
    {
      SqliteQuery q(db, "SELECT 1 FROM friendships WHERE account_id = ? AND friend_id = ?");
      q.Bind(from).Bind(to);
      if (q.Step()) {
        result = FriendResult::Friends;
        // Leaves the lambda, not the method: the job still counts as successful.
        return;
      }
    }
    bool reverse = false;
    {
      SqliteQuery q(db, "SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?");
      q.Bind(to).Bind(from);
      reverse = q.Step();
    }
    if (!reverse) {
      SqliteQuery(db, "INSERT INTO friend_requests (from_id, to_id) VALUES (?, ?) ON CONFLICT DO NOTHING")
          .Bind(from)
          .Bind(to)
          .Run();
      result = FriendResult::Requested;
      return;
    }
    // Clears both directions, so no stale request outlives the friendship.
    SqliteQuery(db, "DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?) OR (from_id = ? AND to_id = ?)")
        .Bind(from).Bind(to).Bind(to).Bind(from)
        .Run();
    // One row for each direction lets FriendsOf and SocialBoard look up a single column.
    SqliteQuery(db, "INSERT INTO friendships (account_id, friend_id) VALUES (?, ?), (?, ?) ON CONFLICT DO NOTHING")
        .Bind(from).Bind(to).Bind(to).Bind(from)
        .Run();
    result = FriendResult::Friends;
  });
  return result;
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
  std::int64_t id = 0;
  Write([&](SqliteConnection& db) {
    SqliteQuery q(db,
                  "INSERT INTO posts (account_id, link, name, caption, description, picture) "
                  "VALUES (?, ?, ?, ?, ?, ?) RETURNING id");
    q.Bind(account).Bind(post.link).Bind(post.name).Bind(post.caption).Bind(post.description).Bind(post.picture);
    if (q.Step()) id = q.Int(0);
    q.Run();
  });
  return id;
}

// Returns at most the 100 newest posts, highest id first.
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

// There is no conflict clause, so a violated constraint reaches the caller as an exception instead
// of replacing a token.
void SqliteStore::SaveToken(TokenKind kind, const std::string& selector, const std::string& secretHash,
                            std::int64_t owner, std::int64_t expiresAt) {
  Write([&](SqliteConnection& db) {
    SqliteQuery(db, "INSERT INTO tokens (selector, kind, secret_hash, owner, expires_at) VALUES (?, ?, ?, ?, ?)")
        .Bind(selector)
        .Bind(static_cast<std::int64_t>(kind))
        .Bind(secretHash)
        .Bind(owner)
        .Bind(expiresAt)
        .Run();
  });
}

// A selector saved under another kind is not found. Neither the secret nor the expiry is checked
// here; both are returned for the caller to judge.
std::optional<TokenRow> SqliteStore::FindToken(TokenKind kind, const std::string& selector) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT owner, secret_hash, expires_at FROM tokens WHERE selector = ? AND kind = ?");
  q.Bind(selector).Bind(static_cast<std::int64_t>(kind));
  if (!q.Step()) return std::nullopt;
  return TokenRow{q.Int(0), q.Text(1), q.Int(2)};
}

// Creates the player or, if the social id is known, updates the display name and leaves progress
// alone. DO UPDATE makes RETURNING yield the id in both cases, which DO NOTHING would not.
PlayerRow SqliteStore::ConnectPlayer(std::int64_t socialId, const std::string& displayName) {
  PlayerRow row{0, socialId, displayName};
  Write([&](SqliteConnection& db) {
    SqliteQuery q(db,
                  "INSERT INTO players (social_id, display_name) VALUES (?, ?) "
                  "ON CONFLICT (social_id) DO UPDATE SET display_name = excluded.display_name RETURNING id");
    q.Bind(socialId).Bind(displayName);
    if (q.Step()) row.id = q.Int(0);
    q.Run();
  });
  return row;
}

std::optional<PlayerRow> SqliteStore::PlayerById(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT id, social_id, display_name FROM players WHERE id = ?");
  q.Bind(player);
  if (!q.Step()) return std::nullopt;
  return PlayerRow{q.Int(0), q.Int(1), q.Text(2)};
}

// Test and change are one UPDATE, so no other write can slip between them. With 90 gems and a
// limit of 100, adding 10 returns 100, while adding 20 changes nothing and returns nothing. An
// unknown player also gives nothing.
std::optional<std::int64_t> SqliteStore::AddGems(std::int64_t player, std::int64_t amount, std::int64_t limit) {
  std::optional<std::int64_t> balance;
  Write([&](SqliteConnection& db) {
    SqliteQuery q(db, "UPDATE players SET gems = gems + ? WHERE id = ? AND gems + ? <= ? RETURNING gems");
    q.Bind(amount).Bind(player).Bind(amount).Bind(limit);
    if (q.Step()) balance = q.Int(0);
    q.Run();
  });
  return balance;
}

// The balance cannot be overdrawn: with 30 gems, spending 50 is refused, and spending 30 returns
// an optional holding 0. Test the optional, not the number.
std::optional<std::int64_t> SqliteStore::SpendGems(std::int64_t player, std::int64_t amount) {
  std::optional<std::int64_t> balance;
  Write([&](SqliteConnection& db) {
    SqliteQuery q(db, "UPDATE players SET gems = gems - ? WHERE id = ? AND gems >= ? RETURNING gems");
    q.Bind(amount).Bind(player).Bind(amount);
    if (q.Step()) balance = q.Int(0);
    q.Run();
  });
  return balance;
}

// Applies no limit, and does nothing for an unknown player.
void SqliteStore::SetGems(std::int64_t player, std::int64_t value) {
  Write([&](SqliteConnection& db) {
    SqliteQuery(db, "UPDATE players SET gems = ? WHERE id = ?").Bind(value).Bind(player).Run();
  });
}

// Zero means either an empty balance or an unknown player.
std::int64_t SqliteStore::Gems(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT gems FROM players WHERE id = ?");
  q.Bind(player);
  return q.Step() ? q.Int(0) : 0;
}

// Keeps the best score: 500 followed by 300 stays 500. In the update, the bare score is the stored
// value and excluded.score the new one.
void SqliteStore::ScoreLevel(std::int64_t player, int level, std::int64_t score) {
  Write([&](SqliteConnection& db) {
    SqliteQuery(db,
                "INSERT INTO scores (player_id, level, score) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, level) DO UPDATE SET score = max(score, excluded.score)")
        .Bind(player)
        .Bind(level)
        .Bind(score)
        .Run();
  });
}

// Never lowers the level, so late or repeated reports do no harm.
void SqliteStore::SetReachedLevel(std::int64_t player, int level) {
  Write([&](SqliteConnection& db) {
    SqliteQuery(db, "UPDATE players SET reached_level = max(reached_level, ?) WHERE id = ?")
        .Bind(level)
        .Bind(player)
        .Run();
  });
}

std::int64_t SqliteStore::ReachedLevel(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT reached_level FROM players WHERE id = ?");
  q.Bind(player);
  return q.Step() ? q.Int(0) : 0;
}

void SqliteStore::SetStars(std::int64_t player, int level, int stars) {
  Write([&](SqliteConnection& db) {
    SqliteQuery(db,
                "INSERT INTO stars (player_id, level, stars) VALUES (?, ?, ?) "
                "ON CONFLICT (player_id, level) DO UPDATE SET stars = max(stars, excluded.stars)")
        .Bind(player)
        .Bind(level)
        .Bind(stars)
        .Run();
  });
}

// Levels without a stored row are absent from the result, not listed with zero stars.
std::vector<std::pair<int, int>> SqliteStore::Stars(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT level, stars FROM stars WHERE player_id = ? ORDER BY level");
  q.Bind(player);
  std::vector<std::pair<int, int>> stars;
  while (q.Step()) stars.emplace_back(static_cast<int>(q.Int(0)), static_cast<int>(q.Int(1)));
  return stars;
}

void SqliteStore::SetBoosts(std::int64_t player, const std::string& boostsJson) {
  Write([&](SqliteConnection& db) {
    SqliteQuery(db, "UPDATE players SET boosts = ? WHERE id = ?").Bind(boostsJson).Bind(player).Run();
  });
}

// An unknown player yields an empty JSON object, so the caller still gets text that parses.
std::string SqliteStore::Boosts(std::int64_t player) {
  ReadLease db(*this);
  SqliteQuery q(*db, "SELECT boosts FROM players WHERE id = ?");
  q.Bind(player);
  return q.Step() ? q.Text(0) : "{}";
}

// Level 0 selects the ranking by reached level; other values rank the scores of that level. A rank
// is one more than the number of strictly better rows, so 900, 700, 700 and 500 rank 1, 2, 2 and
// 4. Players with no score, or with reached level 0, have no entry.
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

// Ranks the player together with their friends. Friendships link social ids, so they are
// translated to player ids, and friends who have no player row drop out.
std::vector<BoardRow> SqliteStore::SocialBoard(std::int64_t player, int level, int limit) {
  ReadLease db(*this);
  std::vector<BoardRow> rows;
  // The last field, where BoardEntry puts the rank, stays 0 here; the order of the rows carries
  // the ranking.
  auto read = [&rows](SqliteQuery& q) {
    while (q.Step()) rows.push_back({q.Int(0), q.Text(1), q.Int(2), q.Int(3), 0});
  };
  if (level == 0) {
    // SQLite does not reorder a CROSS JOIN, so it starts from the few members and looks each one
    // up instead of scanning all players. The id breaks ties, keeping the cut at LIMIT stable.
    SqliteQuery q(*db,
                  "WITH members (id) AS (SELECT ?1 UNION "
                  "  SELECT fp.id FROM players me JOIN friendships f ON f.account_id = me.social_id "
                  "  JOIN players fp ON fp.social_id = f.friend_id WHERE me.id = ?1) "
                  "SELECT p.id, p.display_name, p.social_id, p.reached_level FROM members m "
                  "CROSS JOIN players p ON p.id = m.id WHERE p.reached_level > 0 "
                  "ORDER BY p.reached_level DESC, p.id LIMIT ?2");
    // Numbered parameters are bound once however often they appear: ?1 occurs twice above but
    // takes a single Bind.
    q.Bind(player).Bind(limit);
    read(q);
  } else {
    SqliteQuery q(*db,
                  "WITH members (id) AS (SELECT ?1 UNION "
                  "  SELECT fp.id FROM players me JOIN friendships f ON f.account_id = me.social_id "
                  "  JOIN players fp ON fp.social_id = f.friend_id WHERE me.id = ?1) "
                  "SELECT p.id, p.display_name, p.social_id, s.score FROM members m "
                  "CROSS JOIN scores s ON s.player_id = m.id AND s.level = ?2 "
                  "CROSS JOIN players p ON p.id = m.id "
                  "ORDER BY s.score DESC, p.id LIMIT ?3");
    q.Bind(player).Bind(level).Bind(limit);
    read(q);
  }
  return rows;
}

}  // namespace bobblimo::server

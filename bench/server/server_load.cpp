// The load benchmark's own half: seeds a database with players, friendships and session tokens,
// and measures the store's rate for the benchmark's request mix without HTTP, so the HTTP run
// (wrk with load.lua, driven by load.sh) can be set against it.
//
//   server_load seed  --db URL --players N --tokens FILE [--threads T]
//   server_load store --db URL --tokens FILE [--seconds S] [--threads T]
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/security/Passwords.hpp"
#include "server/security/TokenGate.hpp"
#include "server/store/Store.hpp"

using namespace bobblimo::server;

namespace {

struct Args {
  std::string mode, db, tokens;
  int players = 10000;
  int threads = 8;
  double seconds = 5;
};

// Wall-clock seconds since the epoch, handed to TokenGate as its clock. Lifetimes passed to the
// gate are therefore in seconds too.
std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int Seed(const Args& args) {
  auto store = OpenStore(args.db);
  // One real Argon2id hash shared by every seeded account: hashing 10,000 would take minutes.
  const std::string hash = HashPassword("load-test-password", PasswordCost::Interactive());
  // Both vectors get their full size before the threads start. Each worker then writes only the
  // element of its own index, so no lock is needed and nothing reallocates.
  std::vector<std::int64_t> accounts(static_cast<std::size_t>(args.players));
  std::vector<std::string> tokens(static_cast<std::size_t>(args.players));
  TokenGate gate(*store, Now);
  std::atomic<int> next{0};
  // Runs step once for each player index, spread over the threads. The atomic next++ hands every
  // index to exactly one worker, and the joins make sure a pass is complete before the next one
  // begins.
  auto work = [&](auto&& step) {
    // The previous pass leaves the counter beyond the last index; without the reset the second
    // pass would do nothing.
    next = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < args.threads; ++t) {
      threads.emplace_back([&] {
        for (int i = next++; i < args.players; i = next++) step(i);
      });
    }
    for (auto& thread : threads) thread.join();
  };
  work([&](int i) {
    const auto id = store->CreateAccount("load" + std::to_string(i), "Player" + std::to_string(i), hash);
    // When no new id comes back, the account is looked up by its name, so a database that already
    // holds these names can be seeded again.
    accounts[static_cast<std::size_t>(i)] = id ? *id : store->AccountByName("load" + std::to_string(i))->id;
    const PlayerRow player = store->ConnectPlayer(accounts[static_cast<std::size_t>(i)], "Player" + std::to_string(i));
    // The session lasts seven days, 604800 seconds. Load runs need tokens that have not expired by
    // then.
    tokens[static_cast<std::size_t>(i)] = gate.Issue(TokenKind::Session, player.id, 7 * 24 * 3600);
  });
  // Each player is friends with the next three: every social board has a handful of rows.
  work([&](int i) {
    // The index wraps at the end: with 10000 players, player 9999 is paired with 0, 1 and 2. The
    // request goes both ways, so neither side is left waiting for an answer. This pass reads
    // accounts that the first pass filled.
    for (int k = 1; k <= 3; ++k) {
      const auto a = accounts[static_cast<std::size_t>(i)];
      const auto b = accounts[static_cast<std::size_t>((i + k) % args.players)];
      store->RequestFriend(a, b);
      store->RequestFriend(b, a);
    }
  });
  std::ofstream out(args.tokens);
  for (const auto& token : tokens) out << token << "\n";
  std::printf("seeded %d players with 3 friends each\n", args.players);
  return 0;
}

// Needs a token file written by Seed for the same database, since the gate checks each token
// against this store.
int StoreRate(const Args& args) {
  auto store = OpenStore(args.db);
  std::vector<std::string> tokens;
  {
    std::ifstream in(args.tokens);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) tokens.push_back(line);
    }
  }
  // Also guards the workers, which take a random number modulo the token count.
  if (tokens.empty()) {
    std::cerr << "no tokens in " << args.tokens << "\n";
    return 1;
  }
  TokenGate gate(*store, Now);
  std::atomic<bool> stop{false};
  std::atomic<std::uint64_t> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < args.threads; ++t) {
    threads.emplace_back([&, t] {
      // Each thread has its own generator with a fixed seed: threads draw different sequences, but
      // the same ones in every run.
      std::mt19937 random(static_cast<std::uint32_t>(1000 + t));
      std::uint64_t count = 0;
      // Relaxed order is enough, because the flag only ends the loop and no other data is read on
      // the strength of it.
      while (!stop.load(std::memory_order_relaxed)) {
        // The same mix as load.lua: 60 % writes, 40 % reads, each request checking its token.
        const std::string& token = tokens[random() % tokens.size()];
        const std::int64_t player = gate.CheckToken(TokenKind::Session, token);
        const int level = 1 + static_cast<int>(random() % 100);
        const unsigned pick = random() % 100;
        // The bounds are cumulative: 20, 20 and 20 in a hundred for the writes, then 13, 13 and 14
        // for the reads.
        if (pick < 20) {
          store->ScoreLevel(player, level, static_cast<std::int64_t>(random() % 100000));
        } else if (pick < 40) {
          store->SetStars(player, level, static_cast<int>(random() % 4));
        } else if (pick < 60) {
          store->AddGems(player, 1, kMaxBalance);
        } else if (pick < 73) {
          store->Stars(player);
        } else if (pick < 86) {
          store->BoardEntry(player, level);
        } else {
          store->SocialBoard(player, level, 2);
        }
        ++count;
      }
      // Added once per thread, so the workers do not contend for one counter on every request.
      done += count;
    });
  }
  const auto start = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(args.seconds));
  stop = true;
  for (auto& thread : threads) thread.join();
  // Taken after the joins, so the time includes the requests still running when stop was set.
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("store without HTTP: %.0f requests/s (%llu in %.1f s, %d threads)\n",
              static_cast<double>(done.load()) / elapsed, static_cast<unsigned long long>(done.load()), elapsed,
              args.threads);
  return 0;
}

}  // namespace

// Exit codes: 0 when the mode ran, 1 for an empty token list or a caught exception, 2 for wrong
// usage.
int main(int argc, char** argv) {
  Args args;
  if (argc > 1) args.mode = argv[1];
  // Reads flags and values in pairs. An unknown flag is skipped along with its value, and a last
  // flag without a value is ignored.
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--db") {
      args.db = value;
    } else if (flag == "--tokens") {
      args.tokens = value;
    } else if (flag == "--players") {
      args.players = std::stoi(value);
    } else if (flag == "--threads") {
      args.threads = std::stoi(value);
    } else if (flag == "--seconds") {
      args.seconds = std::stod(value);
    }
  }
  if (args.db.empty() || args.tokens.empty() || (args.mode != "seed" && args.mode != "store")) {
    std::cerr << "usage: server_load seed|store --db URL --tokens FILE [--players N] [--threads T] [--seconds S]\n";
    return 2;
  }
  try {
    return args.mode == "seed" ? Seed(args) : StoreRate(args);
  } catch (const std::exception& error) {
    std::cerr << "server_load: " << error.what() << "\n";
    return 1;
  }
}

// Several server processes on one database serve as one; a killed one loses nothing it answered.
#include <signal.h>

#include <atomic>
#include <random>
#include <thread>

#include "tests/server/ChildProcess.hpp"
#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {
namespace {

using Processes = ServerTest;

// One player sends far more than a person would here.
const std::vector<std::string> kUnlimited = {"--rate-per-token", "0"};

TEST_P(Processes, TwoServersAddToOneBalanceExactly) {
  ServerProcess first = StartServerProcess(databaseUrl_, kUnlimited);
  ServerProcess second = StartServerProcess(databaseUrl_, kUnlimited);
  ASSERT_NE(first.port, 0);
  ASSERT_NE(second.port, 0);
  const Player p = ApiClient(first.port).NewPlayer("ann", "Ann");

  constexpr int kThreadsPerServer = 4;
  constexpr int kAddsPerThread = 150;
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (const std::uint16_t port : {first.port, second.port}) {
    for (int t = 0; t < kThreadsPerServer; ++t) {
      threads.emplace_back([&, port, t] {
        ApiClient api(port);
        for (int i = 0; i < kAddsPerThread; ++i) {
          // Adds of 1 and 2 in turn, so a lost or doubled update shows in the sum.
          const ClientReply reply = api.EventReply(p, {{"eventKey", "AddCurrency"}, {"Value", 1 + (i + t) % 2}});
          failures += reply.status != 200;
        }
      });
    }
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);
  const int expected = 2 * kThreadsPerServer * (kAddsPerThread / 2) * 3;
  EXPECT_EQ(ApiClient(second.port).Event(p, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"], expected);

  // Spending from both at once never goes below zero: exactly the balance's worth succeeds.
  ApiClient(first.port).Event(p, {{"eventKey", "SetCurrency"}, {"Value", 100}});
  std::atomic<int> spent{0};
  threads.clear();
  for (const std::uint16_t port : {first.port, second.port}) {
    for (int t = 0; t < kThreadsPerServer; ++t) {
      threads.emplace_back([&, port] {
        ApiClient api(port);
        for (int i = 0; i < 20; ++i) {
          spent += api.EventReply(p, {{"eventKey", "SpendCurrency"}, {"Value", 1}}).status == 200;
        }
      });
    }
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(spent, 100);
  EXPECT_EQ(ApiClient(first.port).Event(p, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"], 0);
}

TEST_P(Processes, KillDuringAWriteBurstLosesNothingThatWasAnswered) {
  // Each round: a server, a fresh player, a burst of writes from four connections, kill -9 at a
  // moment that moves from round to round; the next start must show every answered write.
  constexpr int kRounds = 20;
  struct Answered {
    Player player;
    std::vector<std::pair<int, int>> scores;  // level, score answered OK
    int gems = 0;                             // sum of AddCurrency answered OK
    int gemsSent = 0;
  };
  std::vector<Answered> rounds;
  std::mt19937 random(1234);
  for (int round = 0; round <= kRounds; ++round) {
    ServerProcess server = StartServerProcess(databaseUrl_, kUnlimited);
    ASSERT_NE(server.port, 0) << "round " << round;
    ApiClient api(server.port);
    if (!rounds.empty()) {
      const Answered& last = rounds.back();
      for (const auto& [level, score] : last.scores) {
        const Json entry = api.PostOk("/v1/leaderboards/entries", {{"leaderboards", {ScoreBoardCode(level)}}},
                                      last.player.authToken)["data"][ScoreBoardCode(level)];
        ASSERT_EQ(entry.size(), 1U) << "round " << round - 1 << " level " << level;
        EXPECT_EQ(entry[0]["Score"], score);
      }
      const int gems = api.Event(last.player, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"];
      EXPECT_GE(gems, last.gems) << "round " << round - 1;
      EXPECT_LE(gems, last.gemsSent) << "round " << round - 1;
    }
    if (round == kRounds) break;

    Answered answered;
    answered.player = api.NewPlayer("crash" + std::to_string(round), "Crash");
    std::mutex mutex;
    std::atomic<bool> stop{false};
    std::atomic<int> answeredCount{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w) {
      writers.emplace_back([&, w] {
        ApiClient client(server.port);
        for (int i = 0; !stop && i < 2000; ++i) {
          const int level = 1 + w * 2000 + i;
          try {
            const bool gems = i % 3 == 2;
            const Json body = gems ? Json{{"eventKey", "AddCurrency"}, {"Value", 1}}
                                   : Json{{"eventKey", "ScoreLevel"}, {"Level", level}, {"Score", level * 7}};
            if (gems) {
              const std::lock_guard lock(mutex);
              ++answered.gemsSent;
            }
            const ClientReply reply = client.EventReply(answered.player, body);
            if (reply.status != 200) break;
            const std::lock_guard lock(mutex);
            if (gems) {
              ++answered.gems;
            } else {
              answered.scores.emplace_back(level, level * 7);
            }
            ++answeredCount;
          } catch (const std::exception&) {
            break;  // the server is gone
          }
        }
      });
    }
    // The kill comes a varying while after the first answered write, however slow the machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (answeredCount == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 120));
    server.process->Signal(SIGKILL);
    EXPECT_EQ(server.process->Wait(), 128 + SIGKILL);
    stop = true;
    for (auto& writer : writers) writer.join();
    EXPECT_GT(answered.scores.size(), 0U) << "round " << round;
    rounds.push_back(std::move(answered));
  }
}

BOBBLIMO_ON_EVERY_STORE(Processes);

}  // namespace
}  // namespace bobblimo::server::test

// A real bobblimo-server (the service behind its HTTP listener) on a loopback port of its own,
// on SQLite or on the PostgreSQL named by BOBBLIMO_TEST_PG, and a client that speaks to it.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/app/Service.hpp"
#include "server/http/HttpClient.hpp"
#include "server/http/HttpServer.hpp"
#include "server/protocol/JsonFields.hpp"
#include "server/protocol/Leaderboard.hpp"

namespace bobblimo::server::test {

/// "sqlite:..." in a fresh temporary file, or the PostgreSQL database emptied; empty when the
/// backend cannot run here (no BOBBLIMO_TEST_PG for "postgresql").
std::string FreshDatabase(const std::string& backend);

struct Player {
  std::string socialId;
  std::string accessToken;
  std::string userId;
  std::string authToken;
};

class ApiClient {
 public:
  explicit ApiClient(std::uint16_t port);

  ClientReply Get(const std::string& target, const std::string& token = {});
  ClientReply Post(const std::string& target, const Json& body, const std::string& token = {});
  ClientReply PostText(const std::string& target, const std::string& body, const std::string& token = {});
  /// POST expecting 200; the parsed reply.
  Json PostOk(const std::string& target, const Json& body, const std::string& token = {});
  Json GetOk(const std::string& target, const std::string& token = {});

  std::string CreateAccount(const std::string& name, const std::string& firstName,
                            const std::string& password = "password-1");
  std::string SignIn(const std::string& name, const std::string& password = "password-1");
  /// Account, sign-in and social connect in one go.
  Player NewPlayer(const std::string& name, const std::string& firstName);
  void MakeFriends(const Player& a, const Player& b);
  /// The "scriptData" of an event that must succeed.
  Json Event(const Player& player, const Json& body);
  ClientReply EventReply(const Player& player, const Json& body);

  HttpClient& raw() { return client_; }

 private:
  HttpClient client_;
};

class TestServer {
 public:
  /// config's clock and log sink are filled in by the server when left empty.
  TestServer(const std::string& databaseUrl, ServiceConfig config = {});
  ~TestServer();

  std::uint16_t port() const { return http_->Port(); }
  std::vector<std::string> LogLines();
  void AdvanceClock(std::int64_t seconds) { now_ += seconds; }
  Store& store() { return *store_; }
  Service& service() { return *service_; }

 private:
  std::int64_t now_;
  std::mutex logMutex_;
  std::vector<std::string> log_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Service> service_;
  std::unique_ptr<HttpServer> http_;
};

/// Parameterised over "sqlite" and "postgresql"; the second is skipped without BOBBLIMO_TEST_PG.
class ServerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;
  /// Restart with other settings on a fresh database.
  void Restart(ServiceConfig config);

  std::string databaseUrl_;
  std::unique_ptr<TestServer> server_;
  std::unique_ptr<ApiClient> api_;
};

std::string BackendName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace bobblimo::server::test

#define BOBBLIMO_ON_EVERY_STORE(Suite) \
  INSTANTIATE_TEST_SUITE_P(Stores, Suite, ::testing::Values("sqlite", "postgresql"), \
                           ::bobblimo::server::test::BackendName)

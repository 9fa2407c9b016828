/*
 * Gives a server test an empty database, a running HTTP server on top of it and a client that
 * calls it over loopback. ServerTest turns its backend parameter into a database address, builds a
 * TestServer on that and points an ApiClient at the server's port. A request then goes from
 * HttpServer through Service::Handle, which works on the store opened for that test. Teardown runs
 * in the opposite order, client and server first and the SQLite folder last. The helpers whose
 * names end in Ok also check for status 200, while Get, Post and EventReply hand back the raw
 * reply so that refusals can be examined.
 */
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include <pqxx/pqxx>
#include <unistd.h>

#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {

// An empty result means that no PostgreSQL address is configured, which SetUp turns into a skip.
// The PostgreSQL branch wipes the public schema of the configured database, so two runs must not
// share one at the same time. Any other backend name yields a new SQLite folder, kept apart by
// process id and counter.
std::string FreshDatabase(const std::string& backend) {
  if (backend == "postgresql") {
    const char* url = std::getenv("BOBBLIMO_TEST_PG");
    if (!url || !*url) return {};
    pqxx::connection connection(url);
    pqxx::nontransaction tx(connection);
    tx.exec("DROP SCHEMA IF EXISTS public CASCADE");
    tx.exec("CREATE SCHEMA public");
    return url;
  }
  static std::atomic<int> counter{0};
  const auto dir = std::filesystem::temp_directory_path() /
                   ("bobblimo-server-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can come round again, so leftovers under the same name are cleared first.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return "sqlite:" + (dir / "server.db").string();
}

ApiClient::ApiClient(std::uint16_t port) : client_("127.0.0.1", port) {}

namespace {

// An empty token sends no Authorization header at all, rather than a Bearer header with nothing
// after it.
std::vector<std::pair<std::string, std::string>> Auth(const std::string& token) {
  if (token.empty()) return {};
  return {{"Authorization", "Bearer " + token}};
}

}  // namespace

ClientReply ApiClient::Get(const std::string& target, const std::string& token) {
  return client_.Send("GET", target, {}, Auth(token));
}

ClientReply ApiClient::Post(const std::string& target, const Json& body, const std::string& token) {
  return client_.Send("POST", target, body.dump(), Auth(token));
}

ClientReply ApiClient::PostText(const std::string& target, const std::string& body, const std::string& token) {
  return client_.Send("POST", target, body, Auth(token));
}

Json ApiClient::PostOk(const std::string& target, const Json& body, const std::string& token) {
  const ClientReply reply = Post(target, body, token);
  EXPECT_EQ(reply.status, 200) << target << " " << body.dump() << " -> " << reply.body;
  EXPECT_EQ(reply.contentType, "application/json");
  return Json::parse(reply.body, nullptr, false);
}

Json ApiClient::GetOk(const std::string& target, const std::string& token) {
  const ClientReply reply = Get(target, token);
  EXPECT_EQ(reply.status, 200) << target << " -> " << reply.body;
  return Json::parse(reply.body, nullptr, false);
}

std::string ApiClient::CreateAccount(const std::string& name, const std::string& firstName,
                                     const std::string& password) {
  const Json reply =
      PostOk("/v1/social/accounts", {{"name", name}, {"password", password}, {"first_name", firstName}});
  return reply.value("user_id", "");
}

std::string ApiClient::SignIn(const std::string& name, const std::string& password) {
  const Json reply = PostOk("/v1/social/signin", {{"name", name}, {"password", password}});
  return reply.value("access_token", "");
}

Player ApiClient::NewPlayer(const std::string& name, const std::string& firstName) {
  Player player;
  player.socialId = CreateAccount(name, firstName);
  player.accessToken = SignIn(name);
  const Json reply = PostOk("/v1/connect", {{"accessToken", player.accessToken}, {"switchIfPossible", true}});
  player.userId = reply.value("userId", "");
  player.authToken = reply.value("authToken", "");
  return player;
}

// The order matters: the first request only records a's wish and answers false, and b's matching
// request completes the friendship and answers true.
void ApiClient::MakeFriends(const Player& a, const Player& b) {
  EXPECT_EQ(PostOk("/v1/graph/me/friends", {{"id", b.socialId}}, a.accessToken)["friends"], false);
  EXPECT_EQ(PostOk("/v1/graph/me/friends", {{"id", a.socialId}}, b.accessToken)["friends"], true);
}

Json ApiClient::Event(const Player& player, const Json& body) {
  return PostOk("/v1/event", body, player.authToken)["scriptData"];
}

ClientReply ApiClient::EventReply(const Player& player, const Json& body) {
  return Post("/v1/event", body, player.authToken);
}

TestServer::TestServer(const std::string& databaseUrl, ServiceConfig config) : now_(1'800'000'000) {
  store_ = OpenStore(databaseUrl);
  if (!config.clock) config.clock = [this] { return now_; };
  if (!config.logSink) {
    // Requests are served on four threads, so appending takes the same mutex as the copy made in
    // LogLines.
    config.logSink = [this](const std::string& line) {
      const std::lock_guard lock(logMutex_);
      log_.push_back(line);
    };
  }
  config.passwordCost = PasswordCost::Minimum();
  HttpServerOptions options;
  options.threads = 4;
  service_ = std::make_unique<Service>(*store_, std::move(config));
  // The handler uses service_, so the service is built first. The public address needs the port
  // from http_, so it is set between construction and Start.
  http_ = std::make_unique<HttpServer>(options, [this](const HttpRequest& r) { return service_->Handle(r); });
  service_->SetPublicUrl("http://127.0.0.1:" + std::to_string(http_->Port()));
  http_->Start();
}

TestServer::~TestServer() {
  http_->Stop();
  http_->Wait();
}

std::vector<std::string> TestServer::LogLines() {
  const std::lock_guard lock(logMutex_);
  return log_;
}

void ServerTest::SetUp() {
  databaseUrl_ = FreshDatabase(GetParam());
  if (databaseUrl_.empty()) GTEST_SKIP() << "set BOBBLIMO_TEST_PG to run on PostgreSQL (tools/pg-tests.sh does)";
  Restart({});
}

namespace {

void RemoveSqliteFolder(const std::string& url) {
  if (url.starts_with("sqlite:")) std::filesystem::remove_all(std::filesystem::path(url.substr(7)).parent_path());
}

}  // namespace

// Everything stored before the call is gone afterwards, including accounts and tokens. The old
// server is destroyed before its database is removed or wiped.
void ServerTest::Restart(ServiceConfig config) {
  api_.reset();
  server_.reset();
  RemoveSqliteFolder(databaseUrl_);
  databaseUrl_ = FreshDatabase(GetParam());
  server_ = std::make_unique<TestServer>(databaseUrl_, std::move(config));
  api_ = std::make_unique<ApiClient>(server_->port());
}

void ServerTest::TearDown() {
  api_.reset();
  server_.reset();
  RemoveSqliteFolder(databaseUrl_);
}

std::string BackendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace bobblimo::server::test

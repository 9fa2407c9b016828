// Health, metrics, unknown paths, and the server run as its own process: the listen line,
// SIGTERM finishing a request in flight, and the operators' account commands.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <linux/sockios.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/server/ChildProcess.hpp"
#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {
namespace {

using Operations = ServerTest;

/// A plain loopback socket, for writing a request in pieces.
class RawConnection {
 public:
  explicit RawConnection(std::uint16_t port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { close(fd_); }
  bool connected() const { return connected_; }
  void Send(const std::string& bytes) { ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
  /// One reply on a connection that stays open: its head and a body of Content-Length bytes.
  std::string ReadReply() {
    std::string all;
    char c = 0;
    while (all.find("\r\n\r\n") == std::string::npos && recv(fd_, &c, 1, 0) == 1) all += c;
    const auto at = all.find("Content-Length: ");
    std::size_t left = at == std::string::npos ? 0 : std::stoul(all.substr(at + 16));
    while (left > 0 && recv(fd_, &c, 1, 0) == 1) {
      all += c;
      --left;
    }
    return all;
  }
  /// Waits up to 10 s until the other side's kernel has taken every byte sent (none left to
  /// acknowledge); false if some are still on their way.
  bool Delivered() const {
    for (int i = 0; i < 10000; ++i) {
      int unacknowledged = 0;
      if (ioctl(fd_, SIOCOUTQ, &unacknowledged) == 0 && unacknowledged == 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  /// Everything until the server closes the connection.
  std::string ReadToEnd() {
    std::string all;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(fd_, buffer, sizeof buffer, 0)) > 0) all.append(buffer, static_cast<std::size_t>(n));
    return all;
  }

 private:
  int fd_;
  bool connected_ = false;
};

TEST_P(Operations, HealthAndMetrics) {
  EXPECT_EQ(api_->GetOk("/healthz"), (Json{{"status", "ok"}}));
  const Player p = api_->NewPlayer("ann", "Ann");
  api_->Event(p, {{"eventKey", "GetCurrency"}});
  api_->EventReply(p, {{"eventKey", "Nope"}});
  const ClientReply missing = api_->Get("/v1/nothing/here");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(Json::parse(missing.body)["error"]["code"], "not_found");
  EXPECT_EQ(api_->Get("/v1/event").status, 404);  // events are POSTs

  const ClientReply metrics = api_->Get("/metrics");
  ASSERT_EQ(metrics.status, 200);
  EXPECT_TRUE(metrics.contentType.starts_with("text/plain"));
  const std::string& text = metrics.body;
  // Before this one: healthz, account, sign-in, connect, one good and one bad event, two 404s.
  EXPECT_NE(text.find("bobblimo_requests_total{status=\"200\"} 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("bobblimo_requests_total{status=\"400\"} 1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("bobblimo_requests_total{status=\"404\"} 2\n"), std::string::npos) << text;
  EXPECT_NE(text.find("bobblimo_request_errors_total 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("# TYPE bobblimo_request_duration_seconds histogram"), std::string::npos);
  EXPECT_NE(text.find("bobblimo_request_duration_seconds_bucket{le=\"+Inf\"} 8\n"), std::string::npos) << text;
  EXPECT_NE(text.find("bobblimo_request_duration_seconds_count 8\n"), std::string::npos) << text;
}

TEST_P(Operations, SigtermLetsTheRequestInFlightFinishAndExitsZero) {
  ServerProcess server = StartServerProcess(databaseUrl_);
  ASSERT_NE(server.port, 0);
  ApiClient api(server.port);
  const Player p = api.NewPlayer("ann", "Ann");
  RawConnection idle(server.port);  // connected, says nothing
  ASSERT_TRUE(idle.connected());

  // Half a request has reached the server when SIGTERM arrives; the rest follows once the server
  // is stopping (it has closed the idle connection), and so does the reply. A first request on
  // the same connection makes sure the server has taken it.
  RawConnection busy(server.port);
  ASSERT_TRUE(busy.connected());
  busy.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
  ASSERT_TRUE(busy.ReadReply().starts_with("HTTP/1.1 200"));
  const std::string body = Json{{"eventKey", "AddCurrency"}, {"Value", 7}}.dump();
  busy.Send("POST /v1/event HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + p.authToken +
            "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
            body.substr(0, 5));
  ASSERT_TRUE(busy.Delivered());
  server.process->Signal(SIGTERM);
  EXPECT_EQ(idle.ReadToEnd(), "");  // closed without a word
  busy.Send(body.substr(5));
  const std::string reply = busy.ReadToEnd();
  EXPECT_TRUE(reply.starts_with("HTTP/1.1 200")) << reply;
  EXPECT_NE(reply.find("\"Value\":7"), std::string::npos) << reply;
  EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
  EXPECT_EQ(server.process->Wait(), 0);

  // What was answered is kept.
  ServerProcess again = StartServerProcess(databaseUrl_);
  ASSERT_NE(again.port, 0);
  ApiClient after(again.port);
  EXPECT_EQ(after.Event(p, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"], 7);
}

TEST_P(Operations, AccountCommandsReadThePasswordFromStdinOrAFile) {
  {
    ChildProcess add({ServerBinary(), "--db", databaseUrl_, "account", "add", "ops.ann", "Ann"});
    add.Write("a long password\n");
    add.CloseStdin();
    EXPECT_EQ(add.ReadLine(), "1");
    EXPECT_EQ(add.Wait(), 0);
  }
  const auto file = std::filesystem::temp_directory_path() / ("bobblimo-pw-" + std::to_string(::getpid()));
  std::ofstream(file) << "another password\n";
  {
    ChildProcess add({ServerBinary(), "--db", databaseUrl_, "account", "add", "ops.bob", "Bob", "--password-file",
                      file.string()});
    add.CloseStdin();
    EXPECT_EQ(add.ReadLine(), "2");
    EXPECT_EQ(add.Wait(), 0);
  }
  std::filesystem::remove(file);
  {
    // A password on the command line is refused: the command takes no such word.
    ChildProcess add({ServerBinary(), "--db", databaseUrl_, "account", "add", "ops.cat", "Cat", "secretpass"}, true);
    add.CloseStdin();
    EXPECT_EQ(add.Wait(), 2);
  }
  {
    ChildProcess dup({ServerBinary(), "--db", databaseUrl_, "account", "add", "ops.ann", "Ann"}, true);
    dup.Write("a long password\n");
    dup.CloseStdin();
    EXPECT_EQ(dup.Wait(), 1);
  }
  {
    ChildProcess befriend({ServerBinary(), "--db", databaseUrl_, "account", "friend", "ops.ann", "ops.bob"});
    befriend.CloseStdin();
    EXPECT_EQ(befriend.Wait(), 0);
  }
  {
    ChildProcess list({ServerBinary(), "--db", databaseUrl_, "account", "list"});
    list.CloseStdin();
    EXPECT_EQ(list.ReadAll(), "1 ops.ann Ann\n2 ops.bob Bob\n");
    EXPECT_EQ(list.Wait(), 0);
  }
  // The accounts sign in over HTTP with those passwords, and are friends.
  const std::string ann = api_->SignIn("ops.ann", "a long password");
  EXPECT_FALSE(api_->SignIn("ops.bob", "another password").empty());
  const Json friends = api_->GetOk("/v1/graph/me/friends", ann)["data"];
  ASSERT_EQ(friends.size(), 1U);
  EXPECT_EQ(friends[0]["id"], "2");
}

BOBBLIMO_ON_EVERY_STORE(Operations);

}  // namespace
}  // namespace bobblimo::server::test

// The HTTP client against the real server on loopback, a port that refuses and one that never
// answers: replies arrive only at the delivery point, failures only as a log line.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"
#include "platform/net/CurlHttpClient.hpp"
#include "tests/platform/net/LoopbackPorts.hpp"
#include "tests/server/ServerFixture.hpp"

namespace bobblimo {
namespace {

using Clock = std::chrono::steady_clock;

/// Delivers until `client` has nothing outstanding or `limit` passes.
void DeliverAll(IHttpClient& client, std::chrono::seconds limit = std::chrono::seconds(15)) {
    const auto until = Clock::now() + limit;
    // Ends at the deadline without failing the test itself; the caller's own expectations show
    // whether a reply came.
    while (client.Outstanding() > 0 && Clock::now() < until) {
        // Callbacks run inside this call, on the test's own thread, so the flags and lists they
        // write need no lock.
        client.DeliverReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Captures the log, so that the cases can search it for what a request left behind, and keeps it
// off stderr.
class HttpClient : public ::testing::Test {
protected:
    void SetUp() override {
        log_.SetEchoToStderr(false);
        log_.StartCapture();
    }
    engine::Log log_;
};

TEST_F(HttpClient, RepliesInTheOrderSentAndOnlyAtTheDeliveryPoint) {
    const std::string db = server::test::FreshDatabase("sqlite");
    server::test::TestServer server(db);
    CurlHttpClient client;
    std::vector<std::string> seen;
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
    // The callback copies path, because the loop variable has moved on by the time a reply is
    // delivered.
    for (const char* path : {"/healthz", "/v1/graph/me", "/healthz"})
        client.Send({"GET", base + path, {}, {}}, [&seen, path](const HttpReply& r) {
            seen.push_back(std::string(path) + " " + std::to_string(r.status));
        });
    EXPECT_EQ(client.Outstanding(), 3u);
    // Time enough for a local server to answer, so an empty list means the replies are being held
    // back and are not merely late.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(seen.empty()) << "nothing is handed back outside DeliverReplies";
    DeliverAll(client);
    EXPECT_EQ(seen, (std::vector<std::string>{"/healthz 200", "/v1/graph/me 401", "/healthz 200"}))
        << "an error status is a reply too";
}

// One way of not getting an answer: the name becomes the test's suffix, silent picks the port, and
// logged is a piece of text the log must contain.
struct Unreachable {
    const char* name;
    bool silent;  // listening and never answering; otherwise the port refuses
    const char* logged;
};

class HttpFailures : public HttpClient, public ::testing::WithParamInterface<Unreachable> {};

TEST_P(HttpFailures, NeverCallBackAndLeaveALogLine) {
    // Declared before the client and so destroyed after it, which keeps the port open for as long
    // as the client may use it.
    testing::SilentServer silent;
    const std::uint16_t port = GetParam().silent ? silent.port() : testing::RefusingPort();
    HttpClientOptions options;
    // Makes the silent port fail after half a second, well inside the 15 seconds that DeliverAll
    // waits.
    options.timeoutSeconds = 0.5;
    CurlHttpClient client(options);
    bool called = false;
    bool toldWhy = false;
    // The header and the body each carry a marker text, so the checks below can tell that the log
    // names the method and address but repeats neither.
    client.Send({"POST", "http://127.0.0.1:" + std::to_string(port) + "/v1/event", {{"Authorization", "Bearer secret-token"}},
                 "{\"password\":\"hunter2\"}"},
                [&called](const HttpReply&) { called = true; }, [&toldWhy](const std::string&) { toldWhy = true; });
    DeliverAll(client);
    // A failure reaches the second callback, never the one for replies.
    EXPECT_FALSE(called);
    EXPECT_TRUE(toldWhy);
    EXPECT_TRUE(log_.Contains("request failed: POST http://127.0.0.1:" + std::to_string(port) + "/v1/event"));
    EXPECT_TRUE(log_.Contains(GetParam().logged));
    EXPECT_FALSE(log_.Contains("secret-token"));
    EXPECT_FALSE(log_.Contains("hunter2"));
}

// The fragments leave out the first letter, so "onnect" matches both "Connect" and "connect", and
// "imeout" both "Timeout" and "timeout".
INSTANTIATE_TEST_SUITE_P(Unreachable, HttpFailures,
                         ::testing::Values(Unreachable{"refused", false, "onnect"},
                                           Unreachable{"silent", true, "imeout"}),
                         [](const ::testing::TestParamInfo<Unreachable>& p) { return std::string(p.param.name); });

TEST_F(HttpClient, SendingNeverWaitsForTheServer) {
    // A server that never answers and a wait longer than the test: a send that waited for the
    // exchange would come back with it finished.
    testing::SilentServer silent;
    HttpClientOptions options;
    options.timeoutSeconds = 60.0;
    CurlHttpClient client(options);
    bool finished = false;
    // Both callbacks set the same flag, so a reply and a failure would each show up as finished.
    client.Send({"GET", "http://127.0.0.1:" + std::to_string(silent.port()) + "/", {}, {}},
                [&finished](const HttpReply&) { finished = true; }, [&finished](const std::string&) { finished = true; });
    // Nothing has been delivered and the request still counts as outstanding, so Send came back
    // while the exchange was open.
    EXPECT_EQ(client.DeliverReplies(), 0u);
    EXPECT_EQ(client.Outstanding(), 1u);
    EXPECT_FALSE(finished);
}

TEST_F(HttpClient, FetchesOnlyHttpAddresses) {
    CurlHttpClient client;
    bool called = false;
    // No failure callback is given, so the refusal can be seen only in the log.
    client.Send({"GET", "file:///etc/passwd", {}, {}}, [&called](const HttpReply&) { called = true; });
    DeliverAll(client);
    EXPECT_FALSE(called);
    EXPECT_TRUE(log_.Contains("only http and https addresses are fetched"));
}

TEST_F(HttpClient, GoingAwayWithARequestInFlightCallsNothing) {
    testing::SilentServer silent;
    // Lives outside the block, so it can still be read, and could still be written by a late
    // callback, after the client has gone.
    bool called = false;
    {
        CurlHttpClient client;
        client.Send({"GET", "http://127.0.0.1:" + std::to_string(silent.port()) + "/", {}, {}},
                    [&called](const HttpReply&) { called = true; });
        // Gives the request time to get under way, so that the client is destroyed in the middle
        // of an exchange and not before it began.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace bobblimo

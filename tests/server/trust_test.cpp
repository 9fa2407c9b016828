// What the service refuses whatever a client sends: bad tokens, bad bodies, floods; and what
// never reaches the log.
#include "tests/server/ServerFixture.hpp"

#include "server/security/Tokens.hpp"

namespace bobblimo::server::test {
namespace {

using Trust = ServerTest;

// The parse does not throw on bad JSON. An error object without a code gives an empty string,
// which matches none of the codes expected here.
std::string ErrorCode(const ClientReply& reply) {
  return Json::parse(reply.body, nullptr, false)["error"].value("code", "");
}

// Each of the six header sets is sent to each of the three routes, making 18 refusals. Only then
// is the genuine token used, which shows that the forged attempts did not spoil the session.
TEST_P(Trust, SessionTokensAreCheckedOnEveryBackendRequest) {
  const Player p = api_->NewPlayer("ann", "Ann");
  const auto parts = SplitToken(p.authToken);
  ASSERT_TRUE(parts);
  // Swapping the last character for '0', or for '1' if it already is '0', guarantees a different
  // token of the same length.
  std::string forged = p.authToken;
  forged.back() = forged.back() == '0' ? '1' : '0';  // right selector, wrong secret

  // Rows carry whole headers instead of a token, because ApiClient's own methods can only send a
  // Bearer header or none. The row using IssueToken has the right shape but was never stored, so
  // it fails at the lookup and not at the format.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> headers;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"no header", {}, "missing_token"},
      {"other scheme", {{"Authorization", "Basic " + p.authToken}}, "missing_token"},
      {"not our shape", {{"Authorization", "Bearer hello"}}, "invalid_token"},
      {"forged secret", {{"Authorization", "Bearer " + forged}}, "invalid_token"},
      {"social token", {{"Authorization", "Bearer " + p.accessToken}}, "invalid_token"},
      {"unknown selector", {{"Authorization", "Bearer " + IssueToken().text}}, "invalid_token"},
  };
  const std::string body = Json{{"eventKey", "GetCurrency"}}.dump();
  for (const std::string target : {"/v1/event", "/v1/leaderboards/entries", "/v1/leaderboards/social"}) {
    for (const Case& c : cases) {
      const ClientReply reply = api_->raw().Send("POST", target, body, c.headers);
      EXPECT_EQ(reply.status, 401) << target << " " << c.what;
      EXPECT_EQ(ErrorCode(reply), c.code) << target << " " << c.what;
    }
  }
  // The store holds the secret's hash only.
  const auto row = server_->store().FindToken(TokenKind::Session, parts->selector);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->secretHash, HashSecret(parts->secret));
  EXPECT_EQ(row->secretHash.find(parts->secret), std::string::npos);
  EXPECT_EQ(api_->PostOk("/v1/event", Json::parse(body), p.authToken)["scriptData"]["currency_Data"]["Value"], 0);
}

TEST_P(Trust, TokensExpire) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // The test clock stands still unless advanced, so both tokens count from the same second. At
  // 86,399 seconds they still work; one second later, at exactly 86,400, they have expired. The
  // successful requests in between must not extend their life.
  server_->AdvanceClock(24 * 3600 - 1);
  EXPECT_EQ(api_->EventReply(p, {{"eventKey", "GetCurrency"}}).status, 200);
  EXPECT_EQ(api_->Get("/v1/graph/me", p.accessToken).status, 200);
  server_->AdvanceClock(1);
  const ClientReply session = api_->EventReply(p, {{"eventKey", "GetCurrency"}});
  EXPECT_EQ(session.status, 401);
  EXPECT_EQ(ErrorCode(session), "expired_token");
  const ClientReply access = api_->Get("/v1/graph/me", p.accessToken);
  EXPECT_EQ(access.status, 401);
  EXPECT_EQ(ErrorCode(access), "expired_token");
  // An expired access token cannot be turned into a session either.
  EXPECT_EQ(api_->Post("/v1/connect", {{"accessToken", p.accessToken}, {"switchIfPossible", true}}).status, 401);
}

// A valid session token goes with every body, so the event and leaderboard rows get past the token
// check and are refused for their content.
TEST_P(Trust, MalformedBodiesAreOneLine400s) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // The rows cover cut-off and empty input, valid JSON that is not an object, text after the
  // closing brace, bytes that can never occur in UTF-8, and fields of the wrong type. PostText is
  // needed because Json::dump could not produce most of them.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/v1/event", "{"},
      {"/v1/event", ""},
      {"/v1/event", "[1,2]"},
      {"/v1/event", "\"GetCurrency\""},
      {"/v1/event", "{\"eventKey\": \"GetCurrency\"} trailing"},
      {"/v1/event", std::string("{\"eventKey\": \"\xff\xfe\"}")},
      {"/v1/leaderboards/social", "{\"leaderboardShortCode\": null}"},
      {"/v1/social/accounts", "{\"name\": [\"ann\"]}"},
      {"/v1/social/signin", "nonsense"},
      {"/v1/connect", "{\"accessToken\": 5}"},
  };
  for (const auto& [target, body] : cases) {
    const ClientReply reply = api_->PostText(target, body, p.authToken);
    EXPECT_EQ(reply.status, 400) << target << " " << body;
    EXPECT_EQ(reply.contentType, "application/json");
    const Json error = Json::parse(reply.body, nullptr, false);
    // This check must stop the test, since the lookups below need an object.
    ASSERT_TRUE(error.is_object()) << reply.body;
    EXPECT_EQ(error["error"]["code"], "bad_request");
    const std::string message = error["error"]["message"];
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(message.find('\n'), std::string::npos);
  }
}

TEST_P(Trust, BodiesOver64KiBAreRefused) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // Just under the cap is read (and judged on its content); one byte over is a 413.
  std::string filler(64 * 1024 - 40, 'x');
  const std::string under = "{\"eventKey\": \"GetCurrency\", \"pad\": \"" + filler + "\"}";
  ASSERT_LE(under.size(), 64U * 1024);
  EXPECT_EQ(api_->PostText("/v1/event", under, p.authToken).status, 200);
  const std::string over = "{\"eventKey\": \"GetCurrency\", \"pad\": \"" + filler + std::string(64, 'y') + "\"}";
  const ClientReply reply = api_->PostText("/v1/event", over, p.authToken);
  EXPECT_EQ(reply.status, 413);
  EXPECT_EQ(ErrorCode(reply), "body_too_large");
  // The server stays up for the next request.
  EXPECT_EQ(api_->EventReply(p, {{"eventKey", "GetCurrency"}}).status, 200);
}

TEST_P(Trust, BrokenHttpGetsA400) {
  // SendRaw bypasses the normal request building, which would not write an unknown method or a
  // Content-Length that is not a number. Even at this level the reply carries the usual JSON
  // error.
  HttpClient client("127.0.0.1", server_->port());
  const ClientReply reply = client.SendRaw("BLAH /v1/event HTTP/1.1\r\nHost: x\r\nContent-Length: zz\r\n\r\n");
  EXPECT_EQ(reply.status, 400);
  EXPECT_EQ(ErrorCode(reply), "bad_request");
}

// Restart replaces the server, the client and the database, so players are created after it and
// not before. The two halves limit one thing each.
TEST_P(Trust, RateLimitsAnswer429PerTokenAndPerAddress) {
  ServiceConfig config;
  config.ratePerToken = 0.01;
  config.burstPerToken = 5;
  Restart(config);
  const Player p = api_->NewPlayer("ann", "Ann");
  int ok = 0;
  ClientReply last;
  // Eight requests meet a burst of 5, and at a rate of 0.01 the refill does not matter during the
  // loop: five get 200 and the last three get 429. The calls inside NewPlayer do not draw on this
  // token's allowance.
  for (int i = 0; i < 8; ++i) {
    last = api_->EventReply(p, {{"eventKey", "GetCurrency"}});
    ok += last.status == 200;
  }
  EXPECT_EQ(ok, 5);
  EXPECT_EQ(last.status, 429);
  EXPECT_EQ(ErrorCode(last), "rate_limited");
  EXPECT_EQ(last.Header("Retry-After"), "1");
  // Another player's token has its own bucket.
  const Player q = api_->NewPlayer("bob", "Bob");
  EXPECT_EQ(api_->EventReply(q, {{"eventKey", "GetCurrency"}}).status, 200);

  // Resetting the configuration drops the token limits, so only the address limit is in play
  // below.
  config = {};
  config.ratePerAddress = 0.01;
  config.burstPerAddress = 4;
  Restart(config);
  std::vector<int> statuses;
  for (int i = 0; i < 6; ++i) {
    statuses.push_back(api_->Post("/v1/social/signin", {{"name", "ann"}, {"password", "password-1"}}).status);
  }
  // The database is new and has no "ann", so the four sign-ins that the burst allows fail with
  // 401. Refused sign-ins use up the allowance too, and the remaining two get 429.
  EXPECT_EQ(statuses, (std::vector<int>{401, 401, 401, 401, 429, 429}));
  // Health and metrics are for the operator's probes and are never limited.
  EXPECT_EQ(api_->Get("/healthz").status, 200);
}

TEST_P(Trust, TheLogHasOneLinePerRequestAndNoSecrets) {
  const Player p = api_->NewPlayer("ann.log", "Ann");
  api_->Event(p, {{"eventKey", "AddCurrency"}, {"Value", 5}});
  // The token travels only in the query string, with no header, so the service answers 401. The
  // log line must show the path without its query, or the token would end up there.
  api_->Get("/v1/graph/me?fields=first_name&access_token=" + p.accessToken);
  api_->Post("/v1/social/signin", {{"name", "ann.log"}, {"password", "password-wrong"}});
  const auto lines = server_->LogLines();
  // account, sign-in, connect, event, graph read, failed sign-in
  ASSERT_EQ(lines.size(), 6U);
  EXPECT_NE(lines[0].find(" POST /v1/social/accounts 200 "), std::string::npos) << lines[0];
  EXPECT_NE(lines[3].find(" POST /v1/event 200 "), std::string::npos) << lines[3];
  EXPECT_TRUE(lines[3].ends_with("ms")) << lines[3];
  EXPECT_NE(lines[4].find(" GET /v1/graph/me 401 "), std::string::npos) << lines[4];
  EXPECT_NE(lines[5].find(" POST /v1/social/signin 401 "), std::string::npos) << lines[5];
  const auto access = SplitToken(p.accessToken);
  const auto session = SplitToken(p.authToken);
  // Every line is searched for every value: both halves of both tokens, the right and the wrong
  // password, an event key from a request body and a parameter name from a query string. The last
  // two stand for bodies and queries in general.
  for (const std::string& line : lines) {
    for (const std::string& secret : {access->secret, access->selector, session->secret, session->selector,
                                      std::string("password-1"), std::string("password-wrong"),
                                      std::string("AddCurrency"), std::string("fields")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

BOBBLIMO_ON_EVERY_STORE(Trust);

}  // namespace
}  // namespace bobblimo::server::test

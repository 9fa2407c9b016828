// The game back-end's connect and events: reply names, balance rules, best values, bounds.
#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {
namespace {

using BackendEvents = ServerTest;

// Sends an event that is expected to fail and returns the HTTP status. The error code is copied
// out only when the caller passes a string for it; an error object with no "code" gives an empty
// one.
int ErrorStatus(ApiClient& api, const Player& player, const Json& body, std::string* code = nullptr) {
  const ClientReply reply = api.EventReply(player, body);
  if (code) *code = Json::parse(reply.body, nullptr, false)["error"].value("code", "");
  return reply.status;
}

TEST_P(BackendEvents, ConnectGivesOnePlayerPerSocialAccount) {
  const Player ann = api_->NewPlayer("ann", "Ann");
  EXPECT_FALSE(ann.userId.empty());
  // The back-end's ids and tokens are separate from the social service's, so neither pair may
  // coincide.
  EXPECT_NE(ann.userId, ann.socialId);
  EXPECT_FALSE(ann.authToken.empty());
  EXPECT_NE(ann.authToken, ann.accessToken);

  // A second sign-in of the same account switches to the same player, with a token of its own.
  const std::string again = api_->SignIn("ann");
  const Json second = api_->PostOk("/v1/connect", {{"accessToken", again}, {"switchIfPossible", true}});
  EXPECT_EQ(second["userId"], ann.userId);
  EXPECT_NE(second["authToken"], ann.authToken);

  const Player bob = api_->NewPlayer("bob", "Bob");
  EXPECT_NE(bob.userId, ann.userId);

  // The back-end trusts only the social service's word.
  for (const std::string& token : {std::string("not-a-token"), ann.authToken, std::string(89, 'a')}) {
    // ann.authToken is a genuine token, but one issued by connect itself, so it has to fail just
    // like the invented ones. The status is 401 and not 400 because the field is present and is
    // text.
    const ClientReply reply = api_->Post("/v1/connect", {{"accessToken", token}, {"switchIfPossible", true}});
    EXPECT_EQ(reply.status, 401) << token;
    EXPECT_EQ(Json::parse(reply.body)["error"]["code"], "invalid_access_token");
  }
  // A missing or wrongly typed field is a 400. The second request carries a working access token,
  // so only the text "yes" in place of a boolean can be the cause.
  EXPECT_EQ(api_->Post("/v1/connect", {{"switchIfPossible", true}}).status, 400);
  EXPECT_EQ(api_->Post("/v1/connect", {{"accessToken", again}, {"switchIfPossible", "yes"}}).status, 400);
}

// The steps share one player and build on each other's balance, so their order matters: 0, 120,
// 100, then up to the limit and back to 0.
TEST_P(BackendEvents, CurrencyEventsKeepTheBalanceInRange) {
  const Player p = api_->NewPlayer("ann", "Ann");
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetCurrency"}}), (Json{{"currency_Data", {{"Value", 0}}}}));
  EXPECT_EQ(api_->Event(p, {{"eventKey", "AddCurrency"}, {"Value", 120}})["currency_Data"]["Value"], 120);
  EXPECT_EQ(api_->Event(p, {{"eventKey", "SpendCurrency"}, {"Value", 20}})["currency_Data"]["Value"], 100);

  // Spending more than there is: an error, and the balance stays.
  std::string code;
  // 101 is one more than the balance of 100. The request itself is well formed and only clashes
  // with the stored state, hence 409 where a malformed value gets 400.
  EXPECT_EQ(ErrorStatus(*api_, p, {{"eventKey", "SpendCurrency"}, {"Value", 101}}, &code), 409);
  EXPECT_EQ(code, "insufficient_balance");
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"], 100);

  // Starts ten below the limit: 999999990 + 10 = 1000000000 is accepted, so the limit itself is a
  // legal balance, and adding 1 more is refused.
  EXPECT_EQ(api_->Event(p, {{"eventKey", "SetCurrency"}, {"Value", 999999990}})["currency_Data"]["Value"], 999999990);
  EXPECT_EQ(api_->Event(p, {{"eventKey", "AddCurrency"}, {"Value", 10}})["currency_Data"]["Value"], 1000000000);
  EXPECT_EQ(ErrorStatus(*api_, p, {{"eventKey", "AddCurrency"}, {"Value", 1}}, &code), 409);
  EXPECT_EQ(code, "balance_limit");
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"], 1000000000);
  EXPECT_EQ(api_->Event(p, {{"eventKey", "SpendCurrency"}, {"Value", 1000000000}})["currency_Data"]["Value"], 0);

  // These values are wrong whatever the balance is, so even 1000000001 gives "bad_request" and not
  // "balance_limit". A negative add would be a hidden spend, and the largest unsigned 64-bit
  // number would turn into -1 if it were read as signed.
  for (const Json& bad : {Json{{"eventKey", "AddCurrency"}, {"Value", -5}},
                          Json{{"eventKey", "SpendCurrency"}, {"Value", -5}},
                          Json{{"eventKey", "SetCurrency"}, {"Value", -1}},
                          Json{{"eventKey", "SetCurrency"}, {"Value", 1000000001}},
                          Json{{"eventKey", "AddCurrency"}, {"Value", "5"}},
                          Json{{"eventKey", "AddCurrency"}, {"Value", 2.5}},
                          Json{{"eventKey", "AddCurrency"}, {"Value", 18446744073709551615ULL}},
                          Json{{"eventKey", "AddCurrency"}}}) {
    EXPECT_EQ(ErrorStatus(*api_, p, bad, &code), 400) << bad.dump();
    EXPECT_EQ(code, "bad_request") << bad.dump();
  }
  // The balance was 0 before the loop, so an add or set that took effect despite its error would
  // show here.
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetCurrency"}})["currency_Data"]["Value"], 0);
}

TEST_P(BackendEvents, ProgressKeepsTheBestValue) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // A new player has reached no level yet: the game then sends level 1.
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetReachedLevel"}}), (Json{{"player_Data", {{"level", 0}}}}));
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetStars"}}), (Json{{"stars_data", Json::array()}}));

  // One event and the level read back after it; the expected level depends on the steps before.
  struct Step {
    Json event;
    int reached;  // expected "level" afterwards
  };
  const std::vector<Step> steps = {
      {{{"eventKey", "SetReachedLevel"}, {"Level", 7}}, 7},
      {{{"eventKey", "SetReachedLevel"}, {"Level", 3}}, 7},
      {{{"eventKey", "SetReachedLevel"}, {"Level", 8}}, 8},
  };
  for (const Step& step : steps) {
    // The reply is the same empty object whether the value was raised or ignored. A lower level is
    // no error, so only reading it back shows what was kept.
    EXPECT_EQ(api_->Event(p, step.event), Json::object());
    EXPECT_EQ(api_->Event(p, {{"eventKey", "GetReachedLevel"}})["player_Data"]["level"], step.reached);
  }

  // Level 3 gets 2, 1, 3 and ends at 3; level 1 gets 3, 0 and stays at 3. Level 12 gets only 0,
  // which must still create an entry.
  for (const auto& [level, stars] : std::vector<std::pair<int, int>>{{3, 2}, {3, 1}, {1, 3}, {3, 3}, {1, 0}, {12, 0}}) {
    EXPECT_EQ(api_->Event(p, {{"eventKey", "SetStars"}, {"Level", level}, {"Stars", stars}}), Json::object());
  }
  // Levels come back as text but in numeric order: sorted as text, "12" would stand before "3".
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetStars"}})["stars_data"],
            (Json{{{"Level", "1"}, {"Stars", 3}}, {{"Level", "3"}, {"Stars", 3}}, {{"Level", "12"}, {"Stars", 0}}}));

  // Reads the player's score from the level's leaderboard, as events offer no such read here. No
  // entry gives a null value, which cannot be mistaken for a score of 0.
  auto score = [&](int level) {
    const Json data = api_->PostOk("/v1/leaderboards/entries", {{"leaderboards", {ScoreBoardCode(level)}}},
                                   p.authToken)["data"][ScoreBoardCode(level)];
    return data.empty() ? Json() : data[0]["Score"];
  };
  api_->Event(p, {{"eventKey", "ScoreLevel"}, {"Level", 12}, {"Score", 1500}});
  api_->Event(p, {{"eventKey", "ScoreLevel"}, {"Level", 12}, {"Score", 900}});
  EXPECT_EQ(score(12), 1500);
  // One point more is enough to replace the best score.
  api_->Event(p, {{"eventKey", "ScoreLevel"}, {"Level", 12}, {"Score", 1501}});
  EXPECT_EQ(score(12), 1501);
  EXPECT_EQ(score(13), Json());
}

TEST_P(BackendEvents, OutOfRangeProgressIsRefusedAndChangesNothing) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // Stores a valid value first, so that a refused SetStars on the same level has something to
  // spoil.
  api_->Event(p, {{"eventKey", "SetStars"}, {"Level", 5}, {"Stars", 1}});
  // Each row breaks one rule: stars go from 0 to 3, levels start at 1 and 10001 is too high, and
  // 2147483648 is one above the largest signed 32-bit number. Boosts must be text that holds a
  // JSON object with counts of zero or more, so a list, and an object sent directly instead of as
  // text, are both refused.
  const std::vector<Json> bad = {
      {{"eventKey", "SetStars"}, {"Level", 5}, {"Stars", 4}},
      {{"eventKey", "SetStars"}, {"Level", 5}, {"Stars", -1}},
      {{"eventKey", "SetStars"}, {"Level", 0}, {"Stars", 2}},
      {{"eventKey", "SetStars"}, {"Level", 10001}, {"Stars", 2}},
      {{"eventKey", "SetStars"}, {"Level", "5"}, {"Stars", 2}},
      {{"eventKey", "SetStars"}, {"Stars", 2}},
      {{"eventKey", "SetReachedLevel"}, {"Level", 10001}},
      {{"eventKey", "SetReachedLevel"}, {"Level", 0}},
      {{"eventKey", "SetReachedLevel"}, {"Level", nullptr}},
      {{"eventKey", "ScoreLevel"}, {"Level", 5}, {"Score", -1}},
      {{"eventKey", "ScoreLevel"}, {"Level", 5}, {"Score", 2147483648LL}},
      {{"eventKey", "ScoreLevel"}, {"Level", 10001}, {"Score", 10}},
      {{"eventKey", "ScoreLevel"}, {"Level", 5}},
      {{"eventKey", "SetBoosts"}, {"Boosts", "not json"}},
      {{"eventKey", "SetBoosts"}, {"Boosts", "[1, 2]"}},
      {{"eventKey", "SetBoosts"}, {"Boosts", "{\"AimBoost\": -1}"}},
      {{"eventKey", "SetBoosts"}, {"Boosts", "{\"AimBoost\": \"two\"}"}},
      {{"eventKey", "SetBoosts"}, {"Boosts", Json{{"AimBoost", 1}}}},
  };
  for (const Json& body : bad) {
    std::string code;
    EXPECT_EQ(ErrorStatus(*api_, p, body, &code), 400) << body.dump();
    EXPECT_EQ(code, "bad_request") << body.dump();
  }
  // The star from before the loop is still there, and the level and boosts still have a new
  // player's values. No boosts reads as the text "{}", not as an empty string.
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetStars"}})["stars_data"], (Json{{{"Level", "5"}, {"Stars", 1}}}));
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetReachedLevel"}})["player_Data"]["level"], 0);
  EXPECT_EQ(api_->Event(p, {{"eventKey", "GetBoosts"}})["boosts_Data"]["Boosts"], "{}");
}

TEST_P(BackendEvents, BoostsRoundTripAsJsonText) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // The game writes its map of strings; counts may also come as numbers.
  const std::string boosts = R"({"AimBoost":"2","ColorBallBoost":"0","ExtraSwitchBallsBoost":5})";
  EXPECT_EQ(api_->Event(p, {{"eventKey", "SetBoosts"}, {"Boosts", boosts}}), Json::object());
  const Json reply = api_->Event(p, {{"eventKey", "GetBoosts"}});
  // Stops the test here if the boosts are not text, since the conversion below would throw.
  ASSERT_TRUE(reply["boosts_Data"]["Boosts"].is_string());
  // Comparing the parsed forms leaves key order and spacing free, yet "2" must stay text and 5
  // must stay a number.
  EXPECT_EQ(Json::parse(std::string(reply["boosts_Data"]["Boosts"])), Json::parse(boosts));
}

TEST_P(BackendEvents, EventKeyMustBeKnown) {
  const Player p = api_->NewPlayer("ann", "Ann");
  std::string code;
  EXPECT_EQ(ErrorStatus(*api_, p, {{"eventKey", "GiveMeGems"}}, &code), 400);
  EXPECT_EQ(code, "unknown_event");
  // Keys are case-sensitive: "GetCurrency" in lower case is as unknown as an invented name.
  EXPECT_EQ(ErrorStatus(*api_, p, {{"eventKey", "getcurrency"}}, &code), 400);
  EXPECT_EQ(code, "unknown_event");
  // A key that is missing or not text is a malformed request, so its code differs from that of an
  // unknown name.
  EXPECT_EQ(ErrorStatus(*api_, p, {{"Value", 3}}, &code), 400);
  EXPECT_EQ(code, "bad_request");
  EXPECT_EQ(ErrorStatus(*api_, p, {{"eventKey", 7}}, &code), 400);
  EXPECT_EQ(code, "bad_request");
}

BOBBLIMO_ON_EVERY_STORE(BackendEvents);

}  // namespace
}  // namespace bobblimo::server::test

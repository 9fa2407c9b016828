// Leaderboard entries and social leaderboards: own entries with their rank, friends only, the
// entry count, and the error for a player without friends.
#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {
namespace {

using Leaderboards = ServerTest;

// Builds a complete, correctly typed request. Tests that need a field missing or of the wrong type
// write the JSON out themselves.
Json SocialRequest(const std::string& code, int count, bool dontError) {
  return {{"leaderboardShortCode", code}, {"entryCount", count}, {"dontErrorOnNotSocial", dontError}};
}

TEST_P(Leaderboards, EntriesHoldTheOwnEntryWithItsRank) {
  const Player ann = api_->NewPlayer("ann", "Ann");
  const Player bob = api_->NewPlayer("bob", "Bob");
  const Player cat = api_->NewPlayer("cat", "Cat");
  // Nobody here is friends with anybody, and Ann's 700 lies between 900 and 100. Her rank of 2
  // therefore counts all players, unlike on the social board.
  api_->Event(ann, {{"eventKey", "ScoreLevel"}, {"Level", 3}, {"Score", 700}});
  api_->Event(bob, {{"eventKey", "ScoreLevel"}, {"Level", 3}, {"Score", 900}});
  api_->Event(cat, {{"eventKey", "ScoreLevel"}, {"Level", 3}, {"Score", 100}});
  // Reaching level 4 is not a score on level 4: that board must stay empty for Ann while "Level"
  // shows 4.
  api_->Event(ann, {{"eventKey", "SetReachedLevel"}, {"Level", 4}});

  const Json data = api_->PostOk("/v1/leaderboards/entries", {{"leaderboards", {"LB.Level.3", "LB.Level.4", "Level"}}},
                                 ann.authToken)["data"];
  // Three players have a score on this board, but only the caller's own entry comes back.
  ASSERT_EQ(data["LB.Level.3"].size(), 1U);
  const Json& entry = data["LB.Level.3"][0];
  EXPECT_EQ(entry["userId"], ann.userId);
  EXPECT_EQ(entry["userName"], "Ann");
  EXPECT_EQ(entry["rank"], 2);
  EXPECT_EQ(entry["Score"], 700);
  EXPECT_EQ(data["LB.Level.4"], Json::array());
  EXPECT_EQ(data["Level"][0]["Level"], 4);

  // Level 0, a level that is no number, an unknown name and a level above 10000 all count as
  // boards that do not exist, not as malformed requests.
  for (const Json& bad : {Json{{"leaderboards", {"LB.Level.0"}}}, Json{{"leaderboards", {"LB.Level.x"}}},
                          Json{{"leaderboards", {"Scores"}}}, Json{{"leaderboards", {"LB.Level.10001"}}}}) {
    const ClientReply reply = api_->Post("/v1/leaderboards/entries", bad, ann.authToken);
    EXPECT_EQ(reply.status, 400) << bad.dump();
    EXPECT_EQ(Json::parse(reply.body)["error"]["code"], "unknown_leaderboard");
  }
  // The list must be an array of strings: a bare string, a number inside the array and a missing
  // list are each refused.
  EXPECT_EQ(api_->Post("/v1/leaderboards/entries", {{"leaderboards", "LB.Level.3"}}, ann.authToken).status, 400);
  EXPECT_EQ(api_->Post("/v1/leaderboards/entries", {{"leaderboards", {3}}}, ann.authToken).status, 400);
  EXPECT_EQ(api_->Post("/v1/leaderboards/entries", Json::object(), ann.authToken).status, 400);
}

TEST_P(Leaderboards, SocialBoardHoldsOnlyThePlayerAndFriendsUpToTheEntryCount) {
  const Player me = api_->NewPlayer("me.player", "Me");
  const Player f1 = api_->NewPlayer("friend1", "Fay");
  const Player f2 = api_->NewPlayer("friend2", "Gus");
  const Player stranger = api_->NewPlayer("stranger", "Stan");
  const Player asked = api_->NewPlayer("asked", "Ask");  // asked, never agreed
  api_->MakeFriends(me, f1);
  api_->MakeFriends(me, f2);
  api_->MakeFriends(stranger, f1);  // a friend of a friend is no friend
  // Only one side asks, so this makes no friendship. The call goes to the social service's part of
  // the API and so carries the access token, not the back-end's.
  api_->PostOk("/v1/graph/me/friends", {{"id", asked.socialId}}, me.accessToken);

  // The two players who must stay hidden have the highest scores, so if either slipped in, it
  // would take first place and shift every rank.
  const std::vector<std::pair<const Player*, int>> scores = {{&me, 500}, {&f1, 800}, {&f2, 300}, {&stranger, 9000}, {&asked, 7000}};
  for (const auto& [player, score] : scores) {
    api_->Event(*player, {{"eventKey", "ScoreLevel"}, {"Level", 6}, {"Score", score}});
  }

  // Three players qualify, with 800, 500 and 300, and a count of 2 cuts off the last. Ranks are
  // counted within this circle: Fay is first although the stranger has 9000.
  const Json two = api_->PostOk("/v1/leaderboards/social", SocialRequest("LB.Level.6", 2, false), me.authToken)["data"];
  ASSERT_EQ(two.size(), 2U);
  EXPECT_EQ(two[0], (Json{{"userId", f1.userId}, {"userName", "Fay"}, {"rank", 1},
                          {"externalIds", {{"SOCIAL", f1.socialId}}}, {"Score", 800}}));
  EXPECT_EQ(two[1], (Json{{"userId", me.userId}, {"userName", "Me"}, {"rank", 2},
                          {"externalIds", {{"SOCIAL", me.socialId}}}, {"Score", 500}}));

  // The count is an upper limit, so asking for 100 still gives three rows.
  const Json all = api_->PostOk("/v1/leaderboards/social", SocialRequest("LB.Level.6", 100, false), me.authToken)["data"];
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[2]["userId"], f2.userId);
  EXPECT_EQ(all[2]["rank"], 3);

  // The reached-level board carries "Level"; only players with a level are on it.
  api_->Event(me, {{"eventKey", "SetReachedLevel"}, {"Level", 9}});
  api_->Event(f2, {{"eventKey", "SetReachedLevel"}, {"Level", 12}});
  api_->Event(stranger, {{"eventKey", "SetReachedLevel"}, {"Level", 40}});
  // Fay never sent a level and is left out, and the stranger's 40 must not show. That leaves Gus
  // with 12 ahead of the caller with 9.
  const Json levels = api_->PostOk("/v1/leaderboards/social", SocialRequest("Level", 100, true), me.authToken)["data"];
  ASSERT_EQ(levels.size(), 2U);
  EXPECT_EQ(levels[0]["userId"], f2.userId);
  EXPECT_EQ(levels[0]["Level"], 12);
  EXPECT_EQ(levels[0]["externalIds"]["SOCIAL"], f2.socialId);
  EXPECT_FALSE(levels[0].contains("Score"));
  EXPECT_EQ(levels[1]["userId"], me.userId);
}

TEST_P(Leaderboards, EqualScoresShareARank) {
  const Player me = api_->NewPlayer("me.player", "Me");
  const Player f1 = api_->NewPlayer("friend1", "Fay");
  const Player f2 = api_->NewPlayer("friend2", "Gus");
  api_->MakeFriends(me, f1);
  api_->MakeFriends(me, f2);
  for (const auto& [player, score] : std::vector<std::pair<const Player*, int>>{{&me, 400}, {&f1, 400}, {&f2, 100}}) {
    api_->Event(*player, {{"eventKey", "ScoreLevel"}, {"Level", 2}, {"Score", score}});
  }
  const Json rows = api_->PostOk("/v1/leaderboards/social", SocialRequest("LB.Level.2", 10, false), me.authToken)["data"];
  ASSERT_EQ(rows.size(), 3U);
  // Ranks go 1, 1, 3: a rank is one more than the number of better scores, so a tie uses up the
  // next place. The names in the first two rows are not checked, because the order between equals
  // is left open.
  EXPECT_EQ(rows[0]["rank"], 1);
  EXPECT_EQ(rows[1]["rank"], 1);
  EXPECT_EQ(rows[2]["rank"], 3);
}

TEST_P(Leaderboards, PlayerWithoutFriendsGetsAnErrorUnlessAskedNotTo) {
  const Player alone = api_->NewPlayer("alone", "Al");
  // The player has a score on the board, so the refusal below can only come from having no
  // friends.
  api_->Event(alone, {{"eventKey", "ScoreLevel"}, {"Level", 1}, {"Score", 50}});
  const ClientReply refused =
      api_->Post("/v1/leaderboards/social", SocialRequest("LB.Level.1", 2, false), alone.authToken);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(Json::parse(refused.body)["error"]["code"], "not_social");
  // The switch left out means "error", as with false.
  EXPECT_EQ(api_->Post("/v1/leaderboards/social", {{"leaderboardShortCode", "Level"}, {"entryCount", 100}},
                       alone.authToken).status, 409);

  // The same request with the switch on succeeds and gives the player's own row alone.
  const Json rows = api_->PostOk("/v1/leaderboards/social", SocialRequest("LB.Level.1", 2, true), alone.authToken)["data"];
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0]["userId"], alone.userId);
  EXPECT_EQ(rows[0]["Score"], 50);
}

TEST_P(Leaderboards, SocialRequestFieldsAreChecked) {
  const Player p = api_->NewPlayer("ann", "Ann");
  // Counts of 0 and 101 lie just outside the range. This player has no friends, so the switch is
  // on wherever it is not itself under test; otherwise the "not_social" error could hide the one
  // being checked. The last row is well formed but names no board, hence its different code.
  const std::vector<std::pair<Json, const char*>> bad = {
      {SocialRequest("LB.Level.1", 0, true), "bad_request"},
      {SocialRequest("LB.Level.1", 101, true), "bad_request"},
      {{{"leaderboardShortCode", "LB.Level.1"}, {"entryCount", "2"}, {"dontErrorOnNotSocial", true}}, "bad_request"},
      {{{"leaderboardShortCode", "LB.Level.1"}, {"entryCount", 2}, {"dontErrorOnNotSocial", 1}}, "bad_request"},
      {{{"entryCount", 2}, {"dontErrorOnNotSocial", true}}, "bad_request"},
      {SocialRequest("LB.Lvl.1", 2, true), "unknown_leaderboard"},
  };
  for (const auto& [body, code] : bad) {
    const ClientReply reply = api_->Post("/v1/leaderboards/social", body, p.authToken);
    EXPECT_EQ(reply.status, 400) << body.dump();
    EXPECT_EQ(Json::parse(reply.body)["error"]["code"], code) << body.dump();
  }
}

BOBBLIMO_ON_EVERY_STORE(Leaderboards);

}  // namespace
}  // namespace bobblimo::server::test

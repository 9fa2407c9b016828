/*
 * Serves the game's POST requests. Connect trades an access token of the social service for a
 * session token, and the other paths require that session token, from which the player's id is
 * taken. Handle picks the path, checks the token, parses the body and wraps what Event, Entries or
 * Social returns. These check their fields before calling the store, and report refusals by
 * throwing errors that the caller turns into replies.
 */
#include "server/backend/BackendApi.hpp"

#include <limits>

#include "server/app/Reply.hpp"
#include "server/protocol/ApiError.hpp"
#include "server/protocol/Leaderboard.hpp"
#include "server/security/Tokens.hpp"

namespace bobblimo::server {

namespace {

// The upper bound for a score is the largest 32-bit signed value, 2147483647.
constexpr std::int64_t kMaxScore = std::numeric_limits<std::int32_t>::max();
constexpr std::size_t kBoostsBytes = 4096;
constexpr std::size_t kMaxBoosts = 64;

int RequireLevel(const Json& body) { return static_cast<int>(RequireInt(body, "Level", kMinLevel, kMaxLevel)); }

/// "Boosts" is a JSON object of boost name to count; counts may come as numbers or as number text.
std::string CheckedBoosts(const Json& body) {
  // The field is text that itself holds JSON, so it is parsed a second time. The false argument
  // makes bad JSON come back as a discarded value instead of an exception, which lets it be
  // answered as a bad request.
  const std::string text = RequireString(body, "Boosts", kBoostsBytes);
  const Json boosts = Json::parse(text, nullptr, false);
  if (boosts.is_discarded() || !boosts.is_object()) throw BadRequest("field \"Boosts\" must hold a JSON object");
  if (boosts.size() > kMaxBoosts) throw BadRequest("field \"Boosts\" holds too many boosts");
  for (const auto& [name, count] : boosts.items()) {
    // A count above the signed 64-bit range turns negative in the conversion, so the test against
    // 0 refuses it too.
    bool ok = count.is_number_integer() && count.get<std::int64_t>() >= 0 && count.get<std::int64_t>() <= kMaxBalance;
    if (count.is_string()) {
      const auto& digits = count.get_ref<const std::string&>();
      // Digits alone are accepted, so a sign, a space or a decimal point fails: "12" passes, "+12"
      // and "1.5" don't.
      ok = !digits.empty() && digits.size() <= 10 &&
           digits.find_first_not_of("0123456789") == std::string::npos;
    }
    if (name.empty() || name.size() > 64 || !ok) {
      throw BadRequest("field \"Boosts\" must map boost names to counts");
    }
  }
  // What is returned for storage is the parsed object written out again, not the client's own
  // text.
  return Dump(boosts);
}

// Expects rows sorted by value, since it compares each row with the one before it: 900, 700, 700,
// 500 get the ranks 1, 2, 2, 4. The ranks count within this list, not across the whole
// leaderboard.
Json RankedRows(const std::vector<BoardRow>& rows, const Leaderboard& board) {
  Json out = Json::array();
  std::int64_t rank = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Equal values share a rank; the next different value takes its place in the list.
    if (i == 0 || rows[i].value != rows[i - 1].value) rank = static_cast<std::int64_t>(i) + 1;
    out.push_back({{"userId", PlayerIdText(rows[i].playerId)},
                   {"userName", rows[i].displayName},
                   {"rank", rank},
                   {"externalIds", {{"SOCIAL", std::to_string(rows[i].socialId)}}},
                   {board.ValueName(), rows[i].value}});
  }
  return out;
}

}  // namespace

std::string PlayerIdText(std::int64_t player) { return "p" + std::to_string(player); }

BackendApi::BackendApi(Store& store, TokenGate& tokens, SocialVerifier& social, const ServiceConfig& config)
    : store_(store), tokens_(tokens), social_(social), config_(config) {}

// Returns nullopt for a method or path it doesn't serve, which lets Service::Route go on to its
// "no such request" error. That decision comes before the token check, so an unknown path is not
// reported as a token problem.
std::optional<HttpResponse> BackendApi::Handle(const HttpRequest& request, const std::vector<std::string_view>& s) {
  if (request.method != "POST") return std::nullopt;
  // Connect comes before the token check because the caller has no session token yet.
  if (s.size() == 2 && s[1] == "connect") return Connect(request);
  const bool event = s.size() == 2 && s[1] == "event";
  const bool entries = s.size() == 3 && s[1] == "leaderboards" && s[2] == "entries";
  const bool social = s.size() == 3 && s[1] == "leaderboards" && s[2] == "social";
  if (!event && !entries && !social) return std::nullopt;
  const std::int64_t player = tokens_.Check(TokenKind::Session, request.authorization);
  const Json body = ParseObject(request.body);
  if (event) return JsonReply({{"scriptData", Event(player, body)}});
  if (entries) return JsonReply({{"data", Entries(player, body)}});
  return JsonReply({{"data", Social(player, body)}});
}

HttpResponse BackendApi::Connect(const HttpRequest& request) {
  const Json body = ParseObject(request.body);
  const std::string accessToken = RequireString(body, "accessToken", 256);
  // Every player here came through a social account, so there is never an anonymous player to
  // keep: the flag is checked for its type and the account's player is the one signed in.
  OptionalBool(body, "switchIfPossible");
  // An empty identity means the token was refused. A social service that can't be reached or gives
  // a strange answer throws instead, and so isn't mistaken for a bad token.
  const auto identity = social_.Verify(accessToken);
  if (!identity) throw Unauthorized("invalid_access_token", "the social service refused the access token");
  const PlayerRow player = store_.ConnectPlayer(identity->id, identity->firstName);
  const std::string token = tokens_.Issue(TokenKind::Session, player.id, config_.sessionTokenTtl);
  return JsonReply({{"userId", PlayerIdText(player.id)}, {"authToken", token}, {"displayName", player.displayName}});
}

// Each event key names one store operation on the given player. Arguments are evaluated before the
// store call, so a missing or out-of-range field leaves the stored data as it was. Events with
// nothing to report return an empty object, so scriptData is present in every successful reply.
Json BackendApi::Event(std::int64_t player, const Json& body) {
  const std::string key = RequireString(body, "eventKey", 64);
  if (key == "AddCurrency") {
    // The limit is handed to the store, which returns no balance when the sum would pass it. The
    // message spells the number out, so it has to be kept in step with kMaxBalance.
    const auto balance = store_.AddGems(player, RequireInt(body, "Value", 0, kMaxBalance), kMaxBalance);
    if (!balance) throw ApiError(409, "balance_limit", "the balance would pass 1000000000");
    return {{"currency_Data", {{"Value", *balance}}}};
  }
  if (key == "SpendCurrency") {
    // The store decides and subtracts in one call, instead of this code reading the balance first
    // and writing it afterwards. An empty result means the player has too little.
    const auto balance = store_.SpendGems(player, RequireInt(body, "Value", 0, kMaxBalance));
    if (!balance) throw ApiError(409, "insufficient_balance", "the balance is smaller than the amount");
    return {{"currency_Data", {{"Value", *balance}}}};
  }
  if (key == "SetCurrency") {
    const std::int64_t value = RequireInt(body, "Value", 0, kMaxBalance);
    store_.SetGems(player, value);
    return {{"currency_Data", {{"Value", value}}}};
  }
  if (key == "GetCurrency") return {{"currency_Data", {{"Value", store_.Gems(player)}}}};
  if (key == "ScoreLevel") {
    const int level = RequireLevel(body);
    store_.ScoreLevel(player, level, RequireInt(body, "Score", 0, kMaxScore));
    return Json::object();
  }
  if (key == "SetReachedLevel") {
    store_.SetReachedLevel(player, RequireLevel(body));
    return Json::object();
  }
  if (key == "GetReachedLevel") return {{"player_Data", {{"level", store_.ReachedLevel(player)}}}};
  if (key == "SetStars") {
    const int level = RequireLevel(body);
    store_.SetStars(player, level, static_cast<int>(RequireInt(body, "Stars", 0, 3)));
    return Json::object();
  }
  if (key == "GetStars") {
    Json list = Json::array();
    for (const auto& [level, stars] : store_.Stars(player)) {
      // The level goes out as text and the stars as a number, for example "12" and 3; clients
      // depend on these types.
      list.push_back({{"Level", std::to_string(level)}, {"Stars", stars}});
    }
    return {{"stars_data", list}};
  }
  if (key == "SetBoosts") {
    store_.SetBoosts(player, CheckedBoosts(body));
    return Json::object();
  }
  if (key == "GetBoosts") return {{"boosts_Data", {{"Boosts", store_.Boosts(player)}}}};
  throw ApiError(400, "unknown_event", "no event is called \"" + key.substr(0, 64) + "\"");
}

// Gives the player's own entry on each requested leaderboard, keyed by the code as it was sent. A
// player without an entry gets an empty list under that code, while one bad code fails the whole
// request. A code listed twice ends up as one key.
Json BackendApi::Entries(std::int64_t player, const Json& body) {
  const Json& codes = RequireArray(body, "leaderboards", 50);
  Json data = Json::object();
  for (const Json& code : codes) {
    if (!code.is_string()) throw BadRequest("field \"leaderboards\" must list short codes as text");
    const auto& text = code.get_ref<const std::string&>();
    const auto board = ParseLeaderboard(text);
    if (!board) throw ApiError(400, "unknown_leaderboard", "no leaderboard is called \"" + text.substr(0, 64) + "\"");
    Json rows = Json::array();
    if (const auto entry = store_.BoardEntry(player, board->level)) {
      // This rank comes from the store, unlike the ranks in Social, which RankedRows counts from
      // the returned list.
      rows.push_back({{"userId", PlayerIdText(entry->playerId)},
                      {"userName", entry->displayName},
                      {"rank", entry->rank},
                      {"externalIds", {{"SOCIAL", std::to_string(entry->socialId)}}},
                      {board->ValueName(), entry->value}});
    }
    data[text] = rows;
  }
  return data;
}

Json BackendApi::Social(std::int64_t player, const Json& body) {
  const std::string code = RequireString(body, "leaderboardShortCode", 64);
  const auto board = ParseLeaderboard(code);
  if (!board) throw ApiError(400, "unknown_leaderboard", "no leaderboard is called \"" + code + "\"");
  const int count = static_cast<int>(RequireInt(body, "entryCount", 1, 100));
  const bool dontError = OptionalBool(body, "dontErrorOnNotSocial").value_or(false);
  // Without the flag, a player with no friends gets a 409. With it, the friend lookup is skipped
  // and the board is returned whatever it holds.
  if (!dontError) {
    const auto row = store_.PlayerById(player);
    if (!row || store_.FriendsOf(row->socialId).empty()) {
      throw ApiError(409, "not_social", "the player has no friends on the social service");
    }
  }
  return RankedRows(store_.SocialBoard(player, board->level, count), *board);
}

}  // namespace bobblimo::server

/*
 * Routes the social service's requests and answers them from the store. Handle picks a method by
 * path and verb; the handlers check the token or the body fields first, then read or write rows,
 * and report refusals by throwing API errors. Sign-in issues the access token that the graph calls
 * expect in their Authorization header and that Identify accepts as bare text. Account creation,
 * sign-in and the picture files need no token.
 */
#include "server/social/SocialApi.hpp"

#include "server/app/Reply.hpp"
#include "server/http/Query.hpp"
#include "server/protocol/ApiError.hpp"
#include "server/security/Passwords.hpp"
#include "server/security/Tokens.hpp"
#include "server/social/AccountPicture.hpp"

namespace bobblimo::server {

namespace {

constexpr std::size_t kNameBytes = 64;
constexpr std::size_t kPasswordMinBytes = 8;
constexpr std::size_t kPasswordMaxBytes = 1024;
constexpr std::size_t kPostFieldBytes = 2048;

std::string CheckedName(const Json& body) {
  std::string name = RequireString(body, "name", kNameBytes);
  // Lengths are counted in bytes, which equal characters here because the loop below admits only
  // ASCII.
  if (name.size() < 3) throw BadRequest("field \"name\" needs at least 3 characters");
  for (const char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) throw BadRequest("field \"name\" may hold only letters, digits, '.', '_' and '-'");
  }
  return name;
}

std::string CheckedFirstName(const Json& body) {
  std::string firstName = RequireString(body, "first_name", kNameBytes);
  if (firstName.empty()) throw BadRequest("field \"first_name\" must not be empty");
  for (const char c : firstName) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be negative
    // and be refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      throw BadRequest("field \"first_name\" must not hold control characters");
    }
  }
  return firstName;
}

std::string CheckedPassword(const Json& body) {
  std::string password = RequireString(body, "password", kPasswordMaxBytes);
  // This counts bytes, so a password of four two-byte UTF-8 characters also reaches 8.
  if (password.size() < kPasswordMinBytes) throw BadRequest("field \"password\" needs at least 8 characters");
  return password;
}

}  // namespace

// The store, the token gate and the config are held by reference and must outlive this object.
SocialApi::SocialApi(Store& store, TokenGate& tokens, const ServiceConfig& config)
    : store_(store), tokens_(tokens), config_(config) {}

std::optional<HttpResponse> SocialApi::Handle(const HttpRequest& request,
                                              const std::vector<std::string_view>& s) {
  const bool get = request.method == "GET";
  const bool post = request.method == "POST";
  // s[0] is not examined here; matching starts at the second segment.
  if (s.size() == 3 && s[1] == "social") {
    if (s[2] == "accounts" && post) return CreateAccount(request);
    if (s[2] == "signin" && post) return SignIn(request);
    return std::nullopt;
  }
  if (s.size() == 3 && s[1] == "pictures" && get) return PictureFile(s[2]);
  // From here on at least three segments exist and s[1] is "graph", so s[2] can be read freely.
  if (s.size() < 3 || s[1] != "graph") return std::nullopt;
  if (s.size() == 3 && s[2] == "me" && get) return Me(request);
  // This also takes "me" as the account, which Picture resolves to the caller.
  if (s.size() == 4 && s[3] == "picture" && get) return Picture(request, s[2]);
  if (s.size() == 4 && s[2] == "me" && s[3] == "friends") {
    if (get) return Friends(request);
    // Another verb on a known path falls through to nullopt, just like an unknown path.
    if (post) return RequestFriend(request);
  }
  if (s.size() == 4 && s[2] == "me" && s[3] == "feed") {
    if (get) return Feed(request);
    if (post) return Post(request);
  }
  return std::nullopt;
}

SocialIdentity SocialApi::Identify(std::string_view accessToken) const {
  const std::int64_t id = tokens_.CheckToken(TokenKind::Access, accessToken);
  const auto account = store_.AccountById(id);
  // A valid token whose account no longer exists is refused as a bad token, with a 401. Me, which
  // goes through Account, answers not found instead.
  if (!account) throw Unauthorized("invalid_token", "the token is not valid");
  return {account->id, account->firstName};
}

std::string SocialApi::PictureUrl(std::int64_t id) const {
  return config_.publicUrl + "/v1/pictures/" + std::to_string(id) + ".png";
}

AccountRow SocialApi::Account(std::int64_t id) const {
  // For handlers that need the row to exist: a missing account ends the request as not found, so
  // callers have no empty case to handle.
  auto account = store_.AccountById(id);
  if (!account) throw NotFound("no such account");
  return *account;
}

HttpResponse SocialApi::CreateAccount(const HttpRequest& request) {
  const Json body = ParseObject(request.body);
  const std::string name = CheckedName(body);
  std::string password = CheckedPassword(body);
  const std::string firstName = CheckedFirstName(body);
  const std::string hash = HashPassword(password, config_.passwordCost);
  const auto id = store_.CreateAccount(name, firstName, hash);
  // The store decides whether the name is free as part of the insert, so there is no earlier
  // lookup that two simultaneous sign-ups could both pass.
  if (!id) throw ApiError(409, "name_taken", "an account with that name exists");
  return JsonReply({{"user_id", std::to_string(*id)}});
}

HttpResponse SocialApi::SignIn(const HttpRequest& request) {
  const Json body = ParseObject(request.body);
  const std::string name = RequireString(body, "name", kNameBytes);
  const std::string password = RequireString(body, "password", kPasswordMaxBytes);
  const auto account = store_.AccountByName(name);
  // An unknown name costs as much time as a wrong password, so names cannot be probed by timing.
  static const std::string decoy = HashPassword("decoy password", config_.passwordCost);
  // The comma expression runs the decoy check for its duration and then yields false, so even the
  // decoy's own password signs nobody in. When ok is true, account is therefore set and can be
  // dereferenced below.
  const bool ok = account ? CheckPassword(account->passwordHash, password) : (CheckPassword(decoy, password), false);
  if (!ok) throw Unauthorized("bad_credentials", "wrong name or password");
  const std::string token = tokens_.Issue(TokenKind::Access, account->id, config_.accessTokenTtl);
  return JsonReply({{"user_id", std::to_string(account->id)}, {"access_token", token}});
}

HttpResponse SocialApi::Me(const HttpRequest& request) {
  const AccountRow account = Account(tokens_.Check(TokenKind::Access, request.authorization));
  return JsonReply({{"id", std::to_string(account.id)}, {"first_name", account.firstName}});
}

HttpResponse SocialApi::Picture(const HttpRequest& request, std::string_view idText) {
  const std::int64_t caller = tokens_.Check(TokenKind::Access, request.authorization);
  std::int64_t id = caller;
  // "me" means the token's owner; other texts must parse as an id, and one that does not is
  // answered like an unknown account.
  if (idText != "me") {
    const auto parsed = ParseId(idText);
    if (!parsed) throw NotFound("no such account");
    id = *parsed;
  }
  // Called for its exception alone: an unknown id must not be given a picture address.
  Account(id);
  const std::string url = PictureUrl(id);
  // Only the exact value "false" asks for the JSON description; without it the client is
  // redirected to the image.
  if (QueryValue(request.query, "redirect") == "false") {
    return JsonReply({{"data",
                       {{"url", url}, {"width", kPictureSize}, {"height", kPictureSize}, {"is_silhouette", false}}}});
  }
  HttpResponse redirect;
  redirect.status = 302;
  redirect.headers.emplace_back("Location", url);
  redirect.body = Dump(Json{{"location", url}});
  return redirect;
}

HttpResponse SocialApi::Friends(const HttpRequest& request) {
  const std::int64_t me = tokens_.Check(TokenKind::Access, request.authorization);
  Json data = Json::array();
  for (const std::int64_t friendId : store_.FriendsOf(me)) {
    // The nested picture.data.url has the same shape as the reply of Picture, without the size
    // fields.
    data.push_back({{"id", std::to_string(friendId)}, {"picture", {{"data", {{"url", PictureUrl(friendId)}}}}}});
  }
  return JsonReply({{"data", data}});
}

HttpResponse SocialApi::RequestFriend(const HttpRequest& request) {
  const std::int64_t me = tokens_.Check(TokenKind::Access, request.authorization);
  const Json body = ParseObject(request.body);
  // The largest 64-bit id has 19 digits, so the limit of 20 leaves room for it.
  const auto other = ParseId(RequireString(body, "id", 20));
  if (!other) throw BadRequest("field \"id\" must be an account id");
  if (*other == me) throw BadRequest("an account cannot befriend itself");
  // Refuses an unknown account before a request row is written for it.
  Account(*other);
  const FriendResult result = store_.RequestFriend(me, *other);
  // False means the request is recorded and waits; it turns true once the other account asks as
  // well, or when the two are already friends.
  return JsonReply({{"friends", result == FriendResult::Friends}});
}

HttpResponse SocialApi::Post(const HttpRequest& request) {
  const std::int64_t me = tokens_.Check(TokenKind::Access, request.authorization);
  const Json body = ParseObject(request.body);
  PostRow post;
  post.link = RequireString(body, "link", kPostFieldBytes);
  post.name = RequireString(body, "name", kPostFieldBytes);
  post.caption = RequireString(body, "caption", kPostFieldBytes);
  post.description = RequireString(body, "description", kPostFieldBytes);
  post.picture = RequireString(body, "picture", kPostFieldBytes);
  const std::int64_t id = store_.AddPost(me, post);
  // The public id joins account and post: post 42 of account 7 becomes "7_42". Feed builds it the
  // same way, so the two must change together.
  return JsonReply({{"id", std::to_string(me) + "_" + std::to_string(id)}});
}

HttpResponse SocialApi::Feed(const HttpRequest& request) {
  const std::int64_t me = tokens_.Check(TokenKind::Access, request.authorization);
  Json data = Json::array();
  for (const PostRow& post : store_.PostsOf(me)) {
    data.push_back({{"id", std::to_string(me) + "_" + std::to_string(post.id)},
                    {"link", post.link},
                    {"name", post.name},
                    {"caption", post.caption},
                    {"description", post.description},
                    {"picture", post.picture}});
  }
  return JsonReply({{"data", data}});
}

HttpResponse SocialApi::PictureFile(std::string_view file) {
  if (!file.ends_with(".png")) throw NotFound("no such picture");
  const auto id = ParseId(file.substr(0, file.size() - 4));
  // A name that is not an id and an id without an account get the same answer, and no picture is
  // drawn for either.
  if (!id || !store_.AccountById(*id)) throw NotFound("no such picture");
  HttpResponse response;
  response.contentType = "image/png";
  response.body = AccountPicturePng(*id);
  // Clients and shared caches may keep the image for a day (86400 seconds), which works because it
  // depends on the id alone.
  response.headers.emplace_back("Cache-Control", "public, max-age=86400");
  return response;
}

}  // namespace bobblimo::server

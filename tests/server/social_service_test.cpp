// The social service: accounts, sign-in, the Graph-shaped reads, pictures, friendships, posts.
#include <png.h>

#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {
namespace {

using SocialService = ServerTest;

std::string PathOf(const std::string& url) {
  const auto start = url.find("/v1/");
  return start == std::string::npos ? url : url.substr(start);
}

TEST_P(SocialService, AccountSignInAndGraphReads) {
  const std::string id = api_->CreateAccount("ann.lee", "Ann");
  ASSERT_FALSE(id.empty());
  // CreateAccount was called without a password, so this sign-in relies on its default argument
  // being "password-1".
  const Json signin = api_->PostOk("/v1/social/signin", {{"name", "ann.lee"}, {"password", "password-1"}});
  EXPECT_EQ(signin["user_id"], id);
  const std::string token = signin["access_token"];

  const Json me = api_->GetOk("/v1/graph/me?fields=first_name", token);
  // Comparing the whole object means that an extra field fails as well as a missing one; the id is
  // returned although only first_name was requested. The inner parentheses keep the macro from
  // splitting the braces at their commas.
  EXPECT_EQ(me, (Json{{"id", id}, {"first_name", "Ann"}}));

  // The game asks with a stray "g" before the sizes.
  const Json picture = api_->GetOk("/v1/graph/" + id + "/picture?g&width=128&height=128&redirect=false", token);
  const std::string url = picture["data"]["url"];
  EXPECT_TRUE(url.starts_with("http://127.0.0.1:" + std::to_string(server_->port()) + "/")) << url;

  // No token is passed here: the picture file itself can be read without one, unlike the graph
  // route that gave its address.
  const ClientReply png = api_->Get(PathOf(url));
  ASSERT_EQ(png.status, 200);
  EXPECT_EQ(png.contentType, "image/png");
  // libpng's simplified API needs a zeroed structure with the version set before the first call.
  // That call reads the header and fills in width and height.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.body.data(), png.body.size()));
  EXPECT_EQ(image.width, 128U);
  EXPECT_EQ(image.height, 128U);
  // The format has to be chosen before PNG_IMAGE_SIZE, which depends on it: 128 by 128 pixels at 3
  // bytes each makes 49,152 bytes. Finishing the read decodes all the pixel data, so a valid
  // header followed by a damaged image would still fail.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));

  // Pictures differ between accounts and stay the same for one.
  const std::string other = api_->CreateAccount("bob.ray", "Bob");
  EXPECT_NE(api_->Get("/v1/pictures/" + other + ".png").body, png.body);
  EXPECT_EQ(api_->Get(PathOf(url)).body, png.body);

  // Without redirect=false the picture request points at the file.
  const ClientReply redirect = api_->Get("/v1/graph/" + id + "/picture?width=128&height=128", token);
  // The client returns the 302 itself instead of following it, which lets the test compare
  // Location with the address from the JSON answer.
  EXPECT_EQ(redirect.status, 302);
  EXPECT_EQ(redirect.Header("Location"), url);
}

// The hash is read straight from the store, since no reply used here shows it. TestServer lowers
// the cost of hashing but the algorithm stays Argon2id, as the prefix confirms.
TEST_P(SocialService, PasswordsAreStoredAsArgon2idHashes) {
  const std::string id = api_->CreateAccount("cleo", "Cleo", "correct horse");
  const auto account = server_->store().AccountByName("cleo");
  ASSERT_TRUE(account);
  EXPECT_TRUE(account->passwordHash.starts_with("$argon2id$")) << account->passwordHash;
  EXPECT_EQ(account->passwordHash.find("correct horse"), std::string::npos);
  // The wrong password has the same length and differs only in its last letter, so a check that
  // compared just the beginning would be caught.
  EXPECT_EQ(api_->Post("/v1/social/signin", {{"name", "cleo"}, {"password", "correct horsf"}}).status, 401);
  EXPECT_EQ(api_->PostOk("/v1/social/signin", {{"name", "cleo"}, {"password", "correct horse"}})["user_id"], id);
}

// Friendship belongs to the social side, so the calls use socialId and accessToken, not the
// back-end's userId and authToken. Cat never asks anyone and serves as the control: her list must
// still be empty at the end.
TEST_P(SocialService, FriendshipNeedsBothSides) {
  const Player ann = api_->NewPlayer("ann", "Ann");
  const Player bob = api_->NewPlayer("bob", "Bob");
  const Player cat = api_->NewPlayer("cat", "Cat");

  // A request from one side stays invisible to both: neither Ann's list nor Bob's shows anything
  // until he answers.
  EXPECT_EQ(api_->PostOk("/v1/graph/me/friends", {{"id", bob.socialId}}, ann.accessToken)["friends"], false);
  EXPECT_EQ(api_->GetOk("/v1/graph/me/friends", ann.accessToken)["data"], Json::array());
  EXPECT_EQ(api_->GetOk("/v1/graph/me/friends", bob.accessToken)["data"], Json::array());
  // Asking twice changes nothing; the other side's yes makes the friendship.
  EXPECT_EQ(api_->PostOk("/v1/graph/me/friends", {{"id", bob.socialId}}, ann.accessToken)["friends"], false);
  EXPECT_EQ(api_->PostOk("/v1/graph/me/friends", {{"id", ann.socialId}}, bob.accessToken)["friends"], true);

  const Json friends = api_->GetOk("/v1/graph/me/friends?fields=picture.width(128).height(128)", ann.accessToken);
  ASSERT_EQ(friends["data"].size(), 1U);
  EXPECT_EQ(friends["data"][0]["id"], bob.socialId);
  // Only the end of the address is compared, which ties the picture to Bob's id without depending
  // on host and port.
  EXPECT_TRUE(std::string(friends["data"][0]["picture"]["data"]["url"]).ends_with("/v1/pictures/" + bob.socialId + ".png"));
  EXPECT_EQ(api_->GetOk("/v1/graph/me/friends", bob.accessToken)["data"][0]["id"], ann.socialId);
  EXPECT_EQ(api_->GetOk("/v1/graph/me/friends", cat.accessToken)["data"], Json::array());
}

TEST_P(SocialService, FeedPostsAreKept) {
  const Player ann = api_->NewPlayer("ann", "Ann");
  const Json post = {{"link", "https://example.invalid/bobblimo"},
                     {"name", "Bobblimo"},
                     {"caption", "I just scored 1200 points! Try to beat me!"},
                     {"description", "Bobblimo"},
                     {"picture", "https://example.invalid/icon.png"}};
  const std::string id = api_->PostOk("/v1/graph/me/feed", post, ann.accessToken)["id"];
  // A post's id begins with its author's social id and an underscore, so an author with id 7 gets
  // ids beginning "7_".
  EXPECT_TRUE(id.starts_with(ann.socialId + "_")) << id;
  const Json feed = api_->GetOk("/v1/graph/me/feed", ann.accessToken)["data"];
  ASSERT_EQ(feed.size(), 1U);
  // The expected entry is the sent post plus the id from the reply. Whole-object equality then
  // catches a field that was dropped, changed or added on the way through the store.
  Json expected = post;
  expected["id"] = id;
  EXPECT_EQ(feed[0], expected);
}

// Ann must exist before the table is built: her name makes the "name taken" case, and her tokens
// and id go into other rows. A wrong password and an unknown name must give the same status and
// code, so the reply does not reveal which names have accounts.
TEST_P(SocialService, RefusalsCarryStatusAndCode) {
  const Player ann = api_->NewPlayer("ann", "Ann");
  // One row is one request with its expected refusal. The what text appears in failure messages,
  // because all rows share a single test body. An empty token means no Authorization header, and
  // the body is ignored for GET.
  struct Case {
    const char* what;
    std::string method, target;
    Json body;
    std::string token;
    int status;
    const char* code;
  };
  const std::vector<Case> cases = {
      {"name taken", "POST", "/v1/social/accounts", {{"name", "ann"}, {"password", "password-2"}, {"first_name", "A"}}, "", 409, "name_taken"},
      {"short password", "POST", "/v1/social/accounts", {{"name", "dan"}, {"password", "short"}, {"first_name", "D"}}, "", 400, "bad_request"},
      {"bad name", "POST", "/v1/social/accounts", {{"name", "d n'; --"}, {"password", "password-2"}, {"first_name", "D"}}, "", 400, "bad_request"},
      {"missing first name", "POST", "/v1/social/accounts", {{"name", "dan"}, {"password", "password-2"}}, "", 400, "bad_request"},
      {"number as name", "POST", "/v1/social/accounts", {{"name", 12}, {"password", "password-2"}, {"first_name", "D"}}, "", 400, "bad_request"},
      {"wrong password", "POST", "/v1/social/signin", {{"name", "ann"}, {"password", "password-9"}}, "", 401, "bad_credentials"},
      {"unknown name", "POST", "/v1/social/signin", {{"name", "nobody"}, {"password", "password-1"}}, "", 401, "bad_credentials"},
      {"graph without token", "GET", "/v1/graph/me", nullptr, "", 401, "missing_token"},
      {"graph with session token", "GET", "/v1/graph/me", nullptr, ann.authToken, 401, "invalid_token"},
      {"picture of nobody", "GET", "/v1/graph/999999/picture?redirect=false", nullptr, ann.accessToken, 404, "not_found"},
      {"picture file of nobody", "GET", "/v1/pictures/999999.png", nullptr, "", 404, "not_found"},
      {"befriend self", "POST", "/v1/graph/me/friends", {{"id", ann.socialId}}, ann.accessToken, 400, "bad_request"},
      {"befriend nobody", "POST", "/v1/graph/me/friends", {{"id", "999999"}}, ann.accessToken, 404, "not_found"},
      {"post without caption", "POST", "/v1/graph/me/feed", {{"link", "l"}, {"name", "n"}, {"description", "d"}, {"picture", "p"}}, ann.accessToken, 400, "bad_request"},
  };
  for (const Case& c : cases) {
    const ClientReply reply = c.method == "GET" ? api_->Get(c.target, c.token) : api_->Post(c.target, c.body, c.token);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
    const Json body = Json::parse(reply.body, nullptr, false);
    EXPECT_EQ(body["error"]["code"], c.code) << c.what;
    // The code is compared exactly, but the message only has to be a string, so its wording can
    // change without breaking this test.
    EXPECT_TRUE(body["error"]["message"].is_string()) << c.what;
  }
}

// TEST_P bodies run only for the parameters a suite is instantiated with; SetUp reads the
// parameter as the backend name.
BOBBLIMO_ON_EVERY_STORE(SocialService);

}  // namespace
}  // namespace bobblimo::server::test

// The back-end and the social service run as two servers: connect asks the social one over HTTP.
#include "tests/server/ServerFixture.hpp"

namespace bobblimo::server::test {
namespace {

TEST(SocialApart, ConnectChecksTheAccessTokenWithTheSocialServer) {
  const std::string socialDb = FreshDatabase("sqlite");
  const std::string backendDb = FreshDatabase("sqlite");
  TestServer social(socialDb);
  ServiceConfig config;
  config.socialUrl = "http://127.0.0.1:" + std::to_string(social.port());
  TestServer backend(backendDb, config);
  ApiClient socialApi(social.port());
  ApiClient backendApi(backend.port());

  const std::string id = socialApi.CreateAccount("ann", "Ann");
  const std::string token = socialApi.SignIn("ann");
  const Json connected = backendApi.PostOk("/v1/connect", {{"accessToken", token}, {"switchIfPossible", true}});
  EXPECT_EQ(connected["displayName"], "Ann");
  const auto player = backend.store().PlayerById(std::stoll(std::string(connected["userId"]).substr(1)));
  ASSERT_TRUE(player);
  EXPECT_EQ(std::to_string(player->socialId), id);
  // The back-end's own database holds no social account: the check went over HTTP.
  EXPECT_FALSE(backend.store().AccountByName("ann"));

  std::string wrong = token;
  wrong.back() = wrong.back() == '0' ? '1' : '0';
  const ClientReply forged = backendApi.Post("/v1/connect", {{"accessToken", wrong}, {"switchIfPossible", true}});
  EXPECT_EQ(forged.status, 401);
  EXPECT_EQ(Json::parse(forged.body)["error"]["code"], "invalid_access_token");
}

}  // namespace
}  // namespace bobblimo::server::test

// Our stand-in for the social network: accounts, sign-in, the Graph-shaped reads, pictures,
// friendships and feed posts, all under /v1/social, /v1/graph and /v1/pictures.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/app/ServiceConfig.hpp"
#include "server/http/HttpMessage.hpp"
#include "server/security/TokenGate.hpp"
#include "server/store/Store.hpp"

namespace bobblimo::server {

struct SocialIdentity {
  std::int64_t id = 0;
  std::string firstName;
};

class SocialApi {
 public:
  SocialApi(Store& store, TokenGate& tokens, const ServiceConfig& config);

  /// nullopt when the path is not the social service's.
  std::optional<HttpResponse> Handle(const HttpRequest& request, const std::vector<std::string_view>& segments);
  /// The account behind an access token; a 401 ApiError when there is none.
  SocialIdentity Identify(std::string_view accessToken) const;

 private:
  HttpResponse CreateAccount(const HttpRequest& request);
  HttpResponse SignIn(const HttpRequest& request);
  HttpResponse Me(const HttpRequest& request);
  HttpResponse Picture(const HttpRequest& request, std::string_view id);
  HttpResponse Friends(const HttpRequest& request);
  HttpResponse RequestFriend(const HttpRequest& request);
  HttpResponse Post(const HttpRequest& request);
  HttpResponse Feed(const HttpRequest& request);
  HttpResponse PictureFile(std::string_view file);

  std::string PictureUrl(std::int64_t id) const;
  AccountRow Account(std::int64_t id) const;

  Store& store_;
  TokenGate& tokens_;
  const ServiceConfig& config_;
};

}  // namespace bobblimo::server

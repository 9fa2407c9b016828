// How the back-end learns who an access token of the social service belongs to: in this process
// when both services run here, or by asking the social service over HTTP when they run apart.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/social/SocialApi.hpp"

namespace bobblimo::server {

class SocialVerifier {
 public:
  virtual ~SocialVerifier() = default;
  /// The account of the token; nullopt when the social service refuses it.
  virtual std::optional<SocialIdentity> Verify(const std::string& accessToken) = 0;
};

std::unique_ptr<SocialVerifier> LocalSocialVerifier(const SocialApi& social);
/// Asks "GET {baseUrl}/v1/graph/me?fields=first_name" with the token; baseUrl is "http://HOST:PORT".
std::unique_ptr<SocialVerifier> HttpSocialVerifier(const std::string& baseUrl);

}  // namespace bobblimo::server

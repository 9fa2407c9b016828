/*
 * Finds the account behind an access token in one of two ways with the same contract: an identity
 * when the token is good, nullopt when it is refused. Local calls the social service object
 * directly, and Remote sends it an HTTP request. Service picks one at construction and BackendApi
 * uses it through the interface.
 */
#include "server/backend/SocialVerifier.hpp"

#include <mutex>

#include "server/http/HttpClient.hpp"
#include "server/http/Query.hpp"
#include "server/protocol/ApiError.hpp"
#include "server/protocol/JsonFields.hpp"

namespace bobblimo::server {

namespace {

// Keeps a reference, so the SocialApi must outlive it. An ApiError counts as a refusal; other
// exceptions, such as a database failure, pass through.
class Local final : public SocialVerifier {
 public:
  explicit Local(const SocialApi& social) : social_(social) {}
  std::optional<SocialIdentity> Verify(const std::string& accessToken) override {
    try {
      return social_.Identify(accessToken);
    } catch (const ApiError&) {
      return std::nullopt;
    }
  }

 private:
  const SocialApi& social_;
};

class Remote final : public SocialVerifier {
 public:
  explicit Remote(const std::string& baseUrl) {
    // A malformed address throws here, when the verifier is made, not at the first connect.
    const auto [host, port] = SplitHttpUrl(baseUrl);
    host_ = host;
    port_ = port;
  }
  std::optional<SocialIdentity> Verify(const std::string& accessToken) override {
    // One connection per check keeps workers independent; the social service is on a near host.
    HttpClient client(host_, port_);
    const ClientReply reply =
        client.Send("GET", "/v1/graph/me?fields=first_name", {}, {{"Authorization", "Bearer " + accessToken}});
    // Only 401 says something about the token. With 503, for example, the token may be good, so
    // that throws and isn't reported as a refusal.
    if (reply.status == 401) return std::nullopt;
    if (reply.status != 200) throw std::runtime_error("the social service answered " + std::to_string(reply.status));
    const Json body = Json::parse(reply.body, nullptr, false);
    // The types are tested before the values are read, because get<std::string>() on another type
    // would throw a less telling error.
    if (!body.is_object() || !body.contains("id") || !body["id"].is_string() || !body.contains("first_name") ||
        !body["first_name"].is_string()) {
      throw std::runtime_error("the social service gave an unreadable reply");
    }
    const auto id = ParseId(body["id"].get<std::string>());
    if (!id) throw std::runtime_error("the social service gave an unreadable id");
    return SocialIdentity{*id, body["first_name"].get<std::string>()};
  }

 private:
  std::string host_;
  std::uint16_t port_ = 0;
};

}  // namespace

std::unique_ptr<SocialVerifier> LocalSocialVerifier(const SocialApi& social) { return std::make_unique<Local>(social); }

std::unique_ptr<SocialVerifier> HttpSocialVerifier(const std::string& baseUrl) {
  return std::make_unique<Remote>(baseUrl);
}

}  // namespace bobblimo::server

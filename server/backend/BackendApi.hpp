// The game back-end: social connect, the events of the game's adapters, and the leaderboards,
// under /v1/connect, /v1/event and /v1/leaderboards.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "server/app/ServiceConfig.hpp"
#include "server/backend/SocialVerifier.hpp"
#include "server/http/HttpMessage.hpp"
#include "server/protocol/JsonFields.hpp"
#include "server/security/TokenGate.hpp"
#include "server/store/Store.hpp"

namespace bobblimo::server {

class BackendApi {
 public:
  BackendApi(Store& store, TokenGate& tokens, SocialVerifier& social, const ServiceConfig& config);

  std::optional<HttpResponse> Handle(const HttpRequest& request, const std::vector<std::string_view>& segments);

  /// The script data of one event for one player (also what the load benchmark drives without HTTP).
  Json Event(std::int64_t player, const Json& body);
  Json Entries(std::int64_t player, const Json& body);
  Json Social(std::int64_t player, const Json& body);

 private:
  HttpResponse Connect(const HttpRequest& request);

  Store& store_;
  TokenGate& tokens_;
  SocialVerifier& social_;
  const ServiceConfig& config_;
};

/// Player ids as the client sees them.
std::string PlayerIdText(std::int64_t player);

}  // namespace bobblimo::server

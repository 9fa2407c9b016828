// Issues bearer tokens and checks them: found by selector, secret compared as a hash in constant
// time, refused once expired. Both services use it, each with its own kind of token.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "server/store/Store.hpp"

namespace bobblimo::server {

class TokenGate {
 public:
  using Clock = std::function<std::int64_t()>;  // unix seconds

  TokenGate(Store& store, Clock clock);

  std::string Issue(TokenKind kind, std::int64_t owner, std::int64_t ttlSeconds);
  /// The owner of the token in an Authorization header value; a 401 ApiError otherwise.
  std::int64_t Check(TokenKind kind, std::string_view authorization) const;
  /// Same, for a bare token text.
  std::int64_t CheckToken(TokenKind kind, std::string_view token) const;

 private:
  Store& store_;
  Clock clock_;
};

}  // namespace bobblimo::server

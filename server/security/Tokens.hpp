// Bearer tokens: a public selector to find the row and a 256-bit secret kept only as a hash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bobblimo::server {

struct IssuedToken {
  std::string text;        // what the client gets: selector "." secret
  std::string selector;    // row key, stored as is
  std::string secretHash;  // SHA-256 of the secret, the only form of it that is stored
};

struct TokenParts {
  std::string selector;
  std::string secret;
};

IssuedToken IssueToken();
/// Splits a token text; nullopt when it is not one of ours in shape.
std::optional<TokenParts> SplitToken(std::string_view text);
std::string HashSecret(std::string_view secret);
/// Constant-time comparison of two hashes.
bool SameHash(std::string_view a, std::string_view b);
/// The token of an "Authorization: Bearer ..." header value, empty when there is none.
std::string_view BearerToken(std::string_view authorization);

}  // namespace bobblimo::server

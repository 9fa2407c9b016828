/*
 * Issues tokens and turns presented ones back into owner ids. The store receives the hash of the
 * secret, so the text returned by Issue cannot be rebuilt from the row. Check cuts the token out
 * of the header and leaves the rest to CheckToken.
 */
#include "server/security/TokenGate.hpp"

#include "server/protocol/ApiError.hpp"
#include "server/security/Tokens.hpp"

namespace bobblimo::server {

TokenGate::TokenGate(Store& store, Clock clock) : store_(store), clock_(std::move(clock)) {}

std::string TokenGate::Issue(TokenKind kind, std::int64_t owner, std::int64_t ttlSeconds) {
  IssuedToken token = IssueToken();
  store_.SaveToken(kind, token.selector, token.secretHash, owner, clock_() + ttlSeconds);
  return token.text;
}

std::int64_t TokenGate::Check(TokenKind kind, std::string_view authorization) const {
  const std::string_view token = BearerToken(authorization);
  if (token.empty()) throw Unauthorized("missing_token", "an Authorization: Bearer token is needed");
  return CheckToken(kind, token);
}

std::int64_t TokenGate::CheckToken(TokenKind kind, std::string_view token) const {
  const auto parts = SplitToken(token);
  if (!parts) throw Unauthorized("invalid_token", "the token is not valid");
  const auto row = store_.FindToken(kind, parts->selector);
  // An unknown selector and a wrong secret get the same answer.
  if (!row || !SameHash(row->secretHash, HashSecret(parts->secret))) {
    throw Unauthorized("invalid_token", "the token is not valid");
  }
  // The end is exclusive: issued at 1000 for 60 seconds, a token passes at 1059 and fails at 1060.
  if (row->expiresAt <= clock_()) throw Unauthorized("expired_token", "the token has expired");
  return row->owner;
}

}  // namespace bobblimo::server

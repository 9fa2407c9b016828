/*
 * Makes, takes apart and hashes bearer tokens whose two parts are lower-case hex. IssueToken draws
 * both parts at random and hashes the secret; on the way back BearerToken cuts the token from the
 * header, SplitToken checks its shape, and HashSecret with SameHash compares it with the stored
 * hash. The hash covers the hex text, not the raw bytes, so both directions must feed it the same
 * text.
 */
#include "server/security/Tokens.hpp"

#include <array>

#include <sodium.h>

#include "server/security/Sodium.hpp"

namespace bobblimo::server {

namespace {

constexpr std::size_t kSelectorBytes = 12;
constexpr std::size_t kSecretBytes = 32;  // 256 bits

template <std::size_t N>
std::string RandomHex() {
  std::array<unsigned char, N> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  // sodium_bin2hex also writes a closing NUL, hence the extra character that pop_back drops.
  std::string hex(N * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
  hex.pop_back();
  sodium_memzero(bytes.data(), bytes.size());
  return hex;
}

bool IsLowerHex(std::string_view text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

}  // namespace

IssuedToken IssueToken() {
  EnsureSodium();
  IssuedToken token;
  token.selector = RandomHex<kSelectorBytes>();
  std::string secret = RandomHex<kSecretBytes>();
  token.secretHash = HashSecret(secret);
  token.text = token.selector + "." + secret;
  sodium_memzero(secret.data(), secret.size());
  return token;
}

std::optional<TokenParts> SplitToken(std::string_view text) {
  // 24 + 1 + 64 = 89 characters; the fixed length keeps the index and cuts below in range.
  if (text.size() != kSelectorBytes * 2 + 1 + kSecretBytes * 2) return std::nullopt;
  if (text[kSelectorBytes * 2] != '.') return std::nullopt;
  const std::string_view selector = text.substr(0, kSelectorBytes * 2);
  const std::string_view secret = text.substr(kSelectorBytes * 2 + 1);
  if (!IsLowerHex(selector) || !IsLowerHex(secret)) return std::nullopt;
  return TokenParts{std::string(selector), std::string(secret)};
}

std::string HashSecret(std::string_view secret) {
  EnsureSodium();
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size());
  std::string hex(digest.size() * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
  hex.pop_back();
  return hex;
}

bool SameHash(std::string_view a, std::string_view b) {
  // sodium_memcmp needs equal lengths, and an empty hash matches nothing, not even another empty
  // one.
  if (a.size() != b.size() || a.empty()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string_view BearerToken(std::string_view authorization) {
  constexpr std::string_view scheme = "Bearer ";
  if (authorization.size() <= scheme.size()) return {};
  // The scheme is compared without regard to case, so "bearer " and "BEARER " pass too.
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    const char c = authorization[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const char want = (scheme[i] >= 'A' && scheme[i] <= 'Z') ? static_cast<char>(scheme[i] - 'A' + 'a') : scheme[i];
    if (lower != want) return {};
  }
  std::string_view token = authorization.substr(scheme.size());
  while (!token.empty() && token.front() == ' ') token.remove_prefix(1);
  while (!token.empty() && token.back() == ' ') token.remove_suffix(1);
  return token;
}

}  // namespace bobblimo::server

/*
 * Turns a password into a self-describing Argon2id string and checks passwords against it through
 * libsodium. The string carries its own salt and cost, so CheckPassword needs no PasswordCost and
 * hashes made under an earlier setting still verify.
 */
#include "server/security/Passwords.hpp"

#include <stdexcept>

#include <sodium.h>

#include "server/security/Sodium.hpp"

namespace bobblimo::server {

PasswordCost PasswordCost::Interactive() {
  return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Moderate() {
  return {crypto_pwhash_argon2id_OPSLIMIT_MODERATE, crypto_pwhash_argon2id_MEMLIMIT_MODERATE};
}

PasswordCost PasswordCost::Minimum() {
  return {crypto_pwhash_argon2id_OPSLIMIT_MIN, crypto_pwhash_argon2id_MEMLIMIT_MIN};
}

std::string HashPassword(std::string_view password, const PasswordCost& cost) {
  EnsureSodium();
  char out[crypto_pwhash_STRBYTES];
  // The result is NUL-terminated within the buffer, which lets the array convert to a string on
  // return.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return out;
}

bool CheckPassword(const std::string& storedHash, std::string_view password) {
  EnsureSodium();
  // An empty stored hash matches no password.
  if (storedHash.empty()) return false;
  return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace bobblimo::server

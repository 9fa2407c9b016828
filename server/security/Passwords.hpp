// Password hashing with Argon2id (libsodium); the cost is a setting, the interactive one by default.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bobblimo::server {

struct PasswordCost {
  unsigned long long opsLimit;
  std::size_t memLimit;

  static PasswordCost Interactive();
  static PasswordCost Moderate();
  /// libsodium's smallest allowed cost: for tests that create many accounts, never for players.
  static PasswordCost Minimum();
};

std::string HashPassword(std::string_view password, const PasswordCost& cost);
bool CheckPassword(const std::string& storedHash, std::string_view password);

}  // namespace bobblimo::server

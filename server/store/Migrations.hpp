// The numbered schema changes, applied in order at start; one text per database dialect.
#pragma once

#include <vector>

namespace bobblimo::server {

struct Migration {
  int number;
  const char* name;
  const char* sqlite;
  const char* postgresql;
};

const std::vector<Migration>& Migrations();

}  // namespace bobblimo::server

// Reading a request's query string and numeric path ids.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace bobblimo::server {

/// The percent-decoded value of key in a query string ("a=1&b=2"); nullopt when absent.
std::optional<std::string> QueryValue(std::string_view query, std::string_view key);
/// A decimal id of 1 to 18 digits.
std::optional<std::int64_t> ParseId(std::string_view text);

}  // namespace bobblimo::server

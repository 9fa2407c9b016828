// Field-by-field reading of request bodies: a missing field or a wrong type is a 400 with one line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bobblimo::server {

using Json = nlohmann::json;

/// The body as a JSON object; anything else (bad UTF-8, bad JSON, an array) is a 400.
Json ParseObject(std::string_view body);

std::string RequireString(const Json& object, const std::string& field, std::size_t maxBytes);
std::int64_t RequireInt(const Json& object, const std::string& field, std::int64_t min, std::int64_t max);
bool RequireBool(const Json& object, const std::string& field);
std::optional<bool> OptionalBool(const Json& object, const std::string& field);
/// The array under field, with at most maxItems items.
const Json& RequireArray(const Json& object, const std::string& field, std::size_t maxItems);

/// JSON text of a value, invalid UTF-8 replaced rather than thrown on.
std::string Dump(const Json& value);

}  // namespace bobblimo::server

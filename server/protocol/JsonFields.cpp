/*
 * Parses a body once into a JSON object, then lets callers pull out fields by name, each checked
 * for presence, type and size. Failures are thrown as the ApiError that BadRequest builds, so
 * callers get either a usable value or an exception. ErrorBody and Dump go the other way, from
 * values to text.
 */
#include "server/protocol/JsonFields.hpp"

#include "server/protocol/ApiError.hpp"

namespace bobblimo::server {

std::string ErrorBody(const std::string& code, const std::string& message) {
  return Dump(Json{{"error", {{"code", code}, {"message", message}}}});
}

std::string Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json ParseObject(std::string_view body) {
  // With exceptions off, a syntax error gives a discarded value, which is turned into a 400 here.
  Json parsed = Json::parse(body, nullptr, false);
  if (parsed.is_discarded()) throw BadRequest("the body is not valid JSON");
  if (!parsed.is_object()) throw BadRequest("the body must be a JSON object");
  return parsed;
}

namespace {

// Returns a reference into object, so it is valid only while object lives unchanged; RequireArray
// passes the same reference on.
const Json& Field(const Json& object, const std::string& field) {
  const auto it = object.find(field);
  if (it == object.end()) throw BadRequest("missing field \"" + field + "\"");
  return *it;
}

}  // namespace

std::string RequireString(const Json& object, const std::string& field, std::size_t maxBytes) {
  const Json& value = Field(object, field);
  if (!value.is_string()) throw BadRequest("field \"" + field + "\" must be text");
  const auto& text = value.get_ref<const std::string&>();
  // Counts UTF-8 bytes, not characters: "é" takes 2.
  if (text.size() > maxBytes) {
    throw BadRequest("field \"" + field + "\" is longer than " + std::to_string(maxBytes) + " bytes");
  }
  return text;
}

std::int64_t RequireInt(const Json& object, const std::string& field, std::int64_t min, std::int64_t max) {
  const Json& value = Field(object, field);
  // Goes by how the number is written: 3 passes, while 3.0 is a floating-point value and is
  // refused.
  if (!value.is_number_integer()) throw BadRequest("field \"" + field + "\" must be a whole number");
  // Unsigned values above int64 range come back as number_unsigned; treat them as out of range.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
    throw BadRequest("field \"" + field + "\" must be between " + std::to_string(min) + " and " +
                     std::to_string(max));
  }
  const auto number = value.get<std::int64_t>();
  if (number < min || number > max) {
    throw BadRequest("field \"" + field + "\" must be between " + std::to_string(min) + " and " +
                     std::to_string(max));
  }
  return number;
}

bool RequireBool(const Json& object, const std::string& field) {
  const Json& value = Field(object, field);
  if (!value.is_boolean()) throw BadRequest("field \"" + field + "\" must be true or false");
  return value.get<bool>();
}

std::optional<bool> OptionalBool(const Json& object, const std::string& field) {
  // Only an absent field gives nullopt; one that is present but null fails in RequireBool.
  if (!object.contains(field)) return std::nullopt;
  return RequireBool(object, field);
}

const Json& RequireArray(const Json& object, const std::string& field, std::size_t maxItems) {
  const Json& value = Field(object, field);
  if (!value.is_array()) throw BadRequest("field \"" + field + "\" must be a list");
  if (value.size() > maxItems) {
    throw BadRequest("field \"" + field + "\" holds more than " + std::to_string(maxItems) + " items");
  }
  return value;
}

}  // namespace bobblimo::server

/*
 * Reads single fields out of parsed JSON and answers nullopt instead of throwing when the object,
 * the field or its type is not as expected. The two-level Int looks up the outer value and leaves
 * all other checks to the one-level Int.
 */
#include "game/online/ReplyFields.hpp"

#include <limits>

namespace bobblimo {

std::optional<int> ReplyFields::Int(const nlohmann::json& object, const char* field) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(field);
    if (it == object.end() || !it->is_number()) return std::nullopt;
    if (it->is_number_float()) {
        const double v = it->get<double>();
        // Negated so that NaN, which fails both comparisons, is refused too; the cast below is
        // undefined for values outside int's range.
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    // The parser stores non-negative integers as unsigned, so 3000000000 arrives here and is
    // refused.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<int> ReplyFields::Int(const nlohmann::json& object, const char* outer, const char* inner) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(outer);
    if (it == object.end()) return std::nullopt;
    return Int(*it, inner);
}

std::optional<std::string> ReplyFields::Text(const nlohmann::json& object, const char* field) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(field);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // An id sent as the number 42 reads as "42"; fractions, booleans and null give nullopt.
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

}  // namespace bobblimo

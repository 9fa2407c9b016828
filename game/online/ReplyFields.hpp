// Reading numbers and texts out of the back-end's replies without trusting their shape.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace bobblimo {

class ReplyFields {
public:
    /// object[outer][inner] as an int (a whole number in int's range), else nullopt.
    static std::optional<int> Int(const nlohmann::json& object, const char* outer, const char* inner);
    /// object[field] as an int, else nullopt.
    static std::optional<int> Int(const nlohmann::json& object, const char* field);
    /// object[field] as text (a number is written out), else nullopt.
    static std::optional<std::string> Text(const nlohmann::json& object, const char* field);
};

}  // namespace bobblimo

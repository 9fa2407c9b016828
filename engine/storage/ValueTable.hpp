// The typed key/value map behind every store: what the game reads, kept in memory.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using StoreValue = std::variant<int, float, std::string>;

class ValueTable {
public:
    [[nodiscard]] int GetInt(std::string_view key, int def) const;
    [[nodiscard]] float GetFloat(std::string_view key, float def) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def) const;

    void Set(std::string_view key, StoreValue value);
    /// Returns true if the key was there.
    bool Erase(std::string_view key);
    void Clear() { values_.clear(); }

    [[nodiscard]] bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    /// Null if absent.
    [[nodiscard]] const StoreValue* Find(std::string_view key) const;
    [[nodiscard]] const std::map<std::string, StoreValue, std::less<>>& All() const { return values_; }

private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace engine

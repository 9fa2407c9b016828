/*
 * Looks values up in an ordered map and hands them out by type. The getters go through Typed,
 * which uses Find and accepts a value only when it holds exactly the requested type, so a missing
 * key and a type mismatch both give the caller's default.
 */
#include "engine/storage/ValueTable.hpp"

namespace engine {

namespace {
template <typename T>
const T* Typed(const ValueTable& table, std::string_view key) {
    const StoreValue* value = table.Find(key);
    // No conversion happens here: a stored int 3 read through GetFloat yields the default, not
    // 3.0.
    return value != nullptr ? std::get_if<T>(value) : nullptr;
}
}  // namespace

const StoreValue* ValueTable::Find(std::string_view key) const {
    const auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

int ValueTable::GetInt(std::string_view key, int def) const {
    const int* v = Typed<int>(*this, key);
    return v != nullptr ? *v : def;
}

float ValueTable::GetFloat(std::string_view key, float def) const {
    const float* v = Typed<float>(*this, key);
    return v != nullptr ? *v : def;
}

std::string ValueTable::GetString(std::string_view key, std::string_view def) const {
    const std::string* v = Typed<std::string>(*this, key);
    return v != nullptr ? *v : std::string(def);
}

void ValueTable::Set(std::string_view key, StoreValue value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Assigning in place may also change the held type, for example from int to string.
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

bool ValueTable::Erase(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    values_.erase(it);
    return true;
}

}  // namespace engine

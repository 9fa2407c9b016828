// The device key-value store the game keeps its profile in: int, float and string values by key.
#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Reads of a key that holds another type than asked for return the default, as an absent key does.
/// Main thread only.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    [[nodiscard]] virtual int GetInt(std::string_view key, int def = 0) const = 0;
    [[nodiscard]] virtual float GetFloat(std::string_view key, float def = 0.0F) const = 0;
    [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view def = "") const = 0;

    /// A Set replaces the key's value and its type.
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    /// Makes every change so far durable. Returns false (and logs) if it could not; the changes
    /// are kept and the next Save tries them again.
    virtual bool Save() = 0;

    /// Why changes cannot be made durable at the moment, in a few words for the player ("the disk
    /// is full"); empty while saving works.
    [[nodiscard]] virtual std::string SaveProblem() const { return {}; }
    /// True while some change has not been made durable yet.
    [[nodiscard]] virtual bool HasUnsavedChanges() const { return false; }
};

}  // namespace engine

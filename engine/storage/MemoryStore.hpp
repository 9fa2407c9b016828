// A key-value store that lives only in memory: for tests and headless runs.
#pragma once

#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/ValueTable.hpp"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const override { return table_.GetInt(key, def); }
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0F) const override {
        return table_.GetFloat(key, def);
    }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const override {
        return table_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override { table_.Set(key, value); }
    void SetFloat(std::string_view key, float value) override { table_.Set(key, value); }
    void SetString(std::string_view key, std::string_view value) override { table_.Set(key, std::string(value)); }
    [[nodiscard]] bool HasKey(std::string_view key) const override { return table_.Has(key); }
    void DeleteKey(std::string_view key) override { table_.Erase(key); }
    void DeleteAll() override { table_.Clear(); }

    /// Counts the flushes, so tests can check that a change was flushed.
    bool Save() override {
        ++saveCount_;
        return true;
    }
    [[nodiscard]] int saveCount() const { return saveCount_; }

private:
    ValueTable table_;
    int saveCount_ = 0;
};

}  // namespace engine

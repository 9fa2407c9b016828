// The device store of the web page: every save is also copied out to the browser's storage.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.hpp"

namespace engine {

/// Wraps the store that keeps the profile file (in a WebFileSystem folder); after each Save that
/// succeeds the folder is flushed, so a closed tab keeps everything saved before it.
class WebStore final : public KeyValueStore {
public:
    explicit WebStore(std::unique_ptr<KeyValueStore> inner) : inner_(std::move(inner)) {}

    [[nodiscard]] int GetInt(std::string_view key, int def = 0) const override { return inner_->GetInt(key, def); }
    [[nodiscard]] float GetFloat(std::string_view key, float def = 0.0F) const override {
        return inner_->GetFloat(key, def);
    }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def = "") const override {
        return inner_->GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override { inner_->SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { inner_->SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override { inner_->SetString(key, value); }
    [[nodiscard]] bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
    void DeleteAll() override { inner_->DeleteAll(); }
    bool Save() override;
    [[nodiscard]] std::string SaveProblem() const override { return inner_->SaveProblem(); }
    [[nodiscard]] bool HasUnsavedChanges() const override { return inner_->HasUnsavedChanges(); }

private:
    std::unique_ptr<KeyValueStore> inner_;
};

}  // namespace engine

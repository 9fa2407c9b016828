// Text and JSON resources by path below the assets folder, with in-memory texts for tests.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Paths are relative to the assets root, with '/' between folders ("Levels/5"). A path that is
/// absolute, empty, or has a ".." segment, a backslash or a NUL is refused with a logged error, so
/// outside input can never pick a file outside the root.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    /// BOBBLIMO_ASSETS if set, else `compiledDefault` (normally the build's BOBBLIMO_ASSETS_DIR).
    [[nodiscard]] static std::filesystem::path FindAssetsRoot(std::string_view compiledDefault);

    /// "Levels/5" reads <root>/Levels/5.txt, or <root>/Levels/5 if that file exists instead.
    /// Texts given with AddText win over files. Nullopt (logged) when absent or refused.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
    /// "LevelEditorBase" reads <root>/LevelEditorBase.json (or an AddText under that name).
    /// Parse errors are logged with the file name and give nullopt.
    [[nodiscard]] std::optional<nlohmann::json> LoadJson(std::string_view path) const;
    /// True if LoadText would find the text; logs nothing, so callers may probe.
    [[nodiscard]] bool HasText(std::string_view path) const;

    /// An in-memory text under `path` (with or without extension), found before any file.
    void AddText(std::string_view path, std::string text);

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    /// True if `path` may be looked up: relative, no "..", no backslash, no NUL, not empty.
    [[nodiscard]] static bool IsSafePath(std::string_view path);

private:
    /// The text under `path`, trying `path + extension` first. Nullopt if absent; logs read errors.
    [[nodiscard]] std::optional<std::string> Find(std::string_view path, std::string_view extension,
                                                  std::string* foundName) const;

    std::filesystem::path root_;
    std::map<std::string, std::string, std::less<>> overrides_;
};

}  // namespace engine

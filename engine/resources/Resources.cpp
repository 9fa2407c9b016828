/*
 * Looks up text and JSON by relative path, first among texts held in memory, then in files below
 * the root. LoadText, LoadJson and HasText pass a path through IsSafePath before Find, which does
 * not check it itself and leaves reporting an absent name to its caller. JSON is parsed anew on
 * each call.
 */
#include "engine/resources/Resources.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/resources/ReadText.hpp"

namespace engine {

namespace fs = std::filesystem;

Resources::Resources(fs::path root) : root_(std::move(root)) {}

fs::path Resources::FindAssetsRoot(std::string_view compiledDefault) {
    const char* fromEnv = std::getenv("BOBBLIMO_ASSETS");
    fs::path root = fromEnv != nullptr && fromEnv[0] != '\0' ? fs::path(fromEnv) : fs::path(compiledDefault);
    std::error_code ec;
    // The error_code overload reports trouble without throwing; a missing folder only warns, and
    // the root is still returned.
    if (!fs::is_directory(root, ec))
        Log::Current().Warning("Resources: assets folder \"" + root.string() + "\" does not exist");
    return root;
}

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    std::size_t start = 0;
    // Compares whole segments, so "a..b" passes but "a/../b" does not. For "a/b" start goes 0, 2,
    // 4 and stops past size 3; the last segment's npos is clamped to the size.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void Resources::AddText(std::string_view path, std::string text) {
    if (!IsSafePath(path)) {
        Log::Current().Error("Resources: refusing text path \"" + std::string(path) + "\"");
        return;
    }
    overrides_.insert_or_assign(std::string(path), std::move(text));
}

std::optional<std::string> Resources::Find(std::string_view path, std::string_view extension,
                                           std::string* foundName) const {
    const std::string withExtension = std::string(path) + std::string(extension);
    // Both names are tried in memory before any file, so an added "Levels/5" wins over a file
    // Levels/5.txt.
    for (const std::string& name : {withExtension, std::string(path)}) {
        if (const auto it = overrides_.find(name); it != overrides_.end()) {
            if (foundName != nullptr) *foundName = name;
            return it->second;
        }
    }
    for (const std::string& name : {withExtension, std::string(path)}) {
        const fs::path file = root_ / fs::path(name);
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        if (foundName != nullptr) *foundName = file.string();
        std::ifstream in(file, std::ios::binary);
        std::string text = ReadText(in);
        // Reading to the end sets eof and fail even on success, so fail() would reject good files;
        // bad() marks a real read error and is_open() a failed open.
        if (in.bad() || !in.is_open()) {
            Log::Current().Error("Resources: cannot read " + file.string());
            return std::nullopt;
        }
        return text;
    }
    return std::nullopt;
}

bool Resources::HasText(std::string_view path) const {
    return IsSafePath(path) && Find(path, ".txt", nullptr).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Current().Error("Resources: refusing text path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    auto text = Find(path, ".txt", nullptr);
    if (!text) Log::Current().Warning("Resources: no text resource \"" + std::string(path) + "\"");
    return text;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) const {
    if (!IsSafePath(path)) {
        Log::Current().Error("Resources: refusing JSON path \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    std::string name;
    // Find sets name to the entry or file it used, so a parse error can say which one was at
    // fault.
    const auto text = Find(path, ".json", &name);
    if (!text) {
        Log::Current().Warning("Resources: no JSON resource \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Current().Error("Resources: cannot parse " + name + ": " + e.what());
        return std::nullopt;
    }
}

}  // namespace engine

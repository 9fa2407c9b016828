// bobblimo-levelcheck [--settings FILE] [FOLDER]: loads every N.txt of FOLDER with the real level
// loader and prints one line per level, "ok" with its figures or the error with file and line.
// Exit status 1 when any level (or the settings file) fails.
#include "game/levels/LevelData.hpp"
#include "game/progress/LevelEditorBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace bobblimo;

namespace {

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The level number a file stands for: its name without ".txt" when that is a number.
std::optional<int> LevelNumber(const fs::path& path) {
    const std::string stem = path.stem().string();
    if (stem.empty() || stem.size() > 6 || !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoi(stem);
}

// Faults the loader accepts but that make a level unplayable.
std::string PlayabilityFault(const LevelEditorBase& settings) {
    if (!LevelData::targetManager) return "no MODE line: the goal would be left over from another level";
    for (const auto& [key, color] : LevelData::colorsDict)
        if (settings.GetItemKindByColor(color) == nullptr)
            return "colour " + std::string(ToString(color)) + " has no Simple kind in the item table";
    const TargetType goal = LevelData::GetTarget();
    if (goal == TargetType::RescuePets && LevelData::GetTotalTargetCount() == 0)
        return "RescuePets goal without a single creature";
    if (goal == TargetType::Top) {
        int empty = 0;
        for (int c = 0; c < LevelData::maxCols; ++c) empty += LevelData::map[static_cast<std::size_t>(c)] == 0 ? 1 : 0;
        if (empty >= LevelData::GetTotalTargetCount())
            return "Top goal met before the first shot: " + std::to_string(empty) + " empty top cells, " +
                   std::to_string(LevelData::GetTotalTargetCount()) + " needed";
    }
    return {};
}

int Usage() {
    std::cerr << "usage: bobblimo-levelcheck [--settings LevelEditorBase.json] [folder of N.txt level texts]\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log log;
    log.SetEchoToStderr(false);  // the loader's errors are printed below with their file

    fs::path settingsPath = fs::path(BOBBLIMO_ASSETS_DIR) / "LevelEditorBase.json";
    fs::path folder = fs::path(BOBBLIMO_ASSETS_DIR) / "Levels";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--settings" && i + 1 < argc) settingsPath = argv[++i];
        else if (arg == "--help" || arg == "-h" || arg.starts_with("-")) return Usage();
        else folder = arg;
    }

    const auto settingsText = ReadFile(settingsPath);
    if (!settingsText) {
        std::cout << settingsPath.string() << ": error: cannot read the settings file\n";
        return 1;
    }
    const auto doc = nlohmann::json::parse(*settingsText, nullptr, false);
    std::string error;
    const auto settings = doc.is_discarded() ? std::nullopt : LevelEditorBase::FromJson(doc, error);
    if (!settings) {
        std::cout << settingsPath.string() << ": error: " << (doc.is_discarded() ? "not valid JSON" : error) << "\n";
        return 1;
    }

    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::cout << folder.string() << ": error: no level texts found\n";
        return 1;
    }
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const auto na = LevelNumber(a);
        const auto nb = LevelNumber(b);
        if (na && nb) return *na < *nb;
        if (na.has_value() != nb.has_value()) return na.has_value();
        return a.filename() < b.filename();
    });

    int failed = 0;
    engine::Random random(1);
    for (const auto& file : files) {
        const std::string shown = file.string();
        const auto text = ReadFile(file);
        if (!text) {
            std::cout << shown << ": error: cannot read the file\n";
            ++failed;
            continue;
        }
        LevelData::Reset();  // each level on its own, nothing carried over from the one before
        const int level = LevelNumber(file).value_or(1);
        const LevelLoadResult result = LevelData::ProcessGameDataFromString(*text, level, settings->items, random);
        if (!result.ok) {
            std::cout << shown << (result.line > 0 ? ":" + std::to_string(result.line) : "") << ": error: " << result.message
                      << "\n";
            ++failed;
            continue;
        }
        if (const std::string fault = PlayabilityFault(*settings); !fault.empty()) {
            std::cout << shown << ": error: " << fault << "\n";
            ++failed;
            continue;
        }
        std::string colours;
        for (const auto& [key, color] : LevelData::colorsDict) colours += (colours.empty() ? "" : " ") + std::string(ToString(color));
        std::cout << shown << ": ok: goal " << ToString(LevelData::GetTarget()) << ", colours " << colours
                  << ", rows " << result.gridRows << ", cubs " << result.cubs << "\n";
    }
    std::cout << files.size() - static_cast<std::size_t>(failed) << " levels ok, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

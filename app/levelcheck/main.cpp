// bobblimo-levelcheck [--settings FILE] [FOLDER]: loads every N.txt of FOLDER with the real level
// loader and prints one line per level, "ok" with its figures or the error with file and line.
// Exit status 1 when any level (or the settings file) fails.
#include "game/levels/LevelData.hpp"
#include "game/levels/LevelFolder.hpp"
#include "game/powerups/LampColours.hpp"
#include "game/common/LevelEditorBase.hpp"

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
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using namespace bobblimo;

namespace {

// The settings file: a regular file of sane size, read whole.
std::optional<std::string> ReadFile(const fs::path& path) {
    // 16 MiB; a file of exactly this size is still read.
    constexpr std::uintmax_t kMostBytes = 16U * 1024U * 1024U;
    std::error_code ec;
    // The regular-file test comes first, so a folder or pipe is never sized or opened. When the
    // size cannot be read, file_size returns the largest value and sets ec, and either one refuses
    // the file.
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kMostBytes || ec) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file gives an empty string rather than a failure; main then reports it as not valid
    // JSON.
    text << in.rdbuf();
    return text.str();
}

// Faults the loader accepts but that make a level unplayable.
std::string PlayabilityFault(const LevelEditorBase& settings) {
    // Works on the static LevelData, so it has to run after a level has loaded and before the next
    // Reset. The first fault found is returned, and an empty string means none.
    if (!LevelData::targetManager) return "no MODE line: the goal would be left over from another level";
    // Every colour the level uses must map to an item kind in the settings.
    for (const auto& [key, color] : LevelData::colorsDict)
        if (settings.GetItemKindByColor(color) == nullptr)
            return "colour " + std::string(ToString(color)) + " has no Simple kind in the item table";
    const TargetType goal = LevelData::GetTarget();
    if (goal == TargetType::RescuePets && LevelData::GetTotalTargetCount() == 0)
        return "RescuePets goal without a single creature";
    if (goal == TargetType::Top) {
        int empty = 0;
        // The first maxCols cells of the map are the top row, and 0 marks an empty cell. With 6
        // needed, 6 empty cells is a fault and 5 is not.
        for (int c = 0; c < LevelData::maxCols; ++c) empty += LevelData::map[static_cast<std::size_t>(c)] == 0 ? 1 : 0;
        if (empty >= LevelData::GetTotalTargetCount())
            return "Top goal met before the first shot: " + std::to_string(empty) + " empty top cells, " +
                   std::to_string(LevelData::GetTotalTargetCount()) + " needed";
    }
    return {};
}

// Returns 1, so asking for help also ends with a failing status and writes to stderr.
int Usage() {
    std::cerr << "usage: bobblimo-levelcheck [--settings LevelEditorBase.json] [folder of N.txt level texts]\n";
    return 1;
}

}  // namespace

// Settings come first because the loader needs their item table for every level. A bad settings
// file or an empty folder ends the run at once, while a bad level is only counted, so one run
// shows the faults of all levels.
int main(int argc, char** argv) {
    engine::Log log;
    log.SetEchoToStderr(false);  // the loader's errors are printed below with their file

    fs::path settingsPath = fs::path(BOBBLIMO_ASSETS_DIR) / "LevelEditorBase.json";
    fs::path folder = fs::path(BOBBLIMO_ASSETS_DIR) / "Levels";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A "--settings" with nothing after it falls through to the next test and prints the
        // usage. If several folders are given, the last one counts.
        if (arg == "--settings" && i + 1 < argc) settingsPath = argv[++i];
        else if (arg == "--help" || arg == "-h" || arg.starts_with("-")) return Usage();
        else folder = arg;
    }

    const auto settingsText = ReadFile(settingsPath);
    if (!settingsText) {
        std::cout << settingsPath.string() << ": error: cannot read the settings file\n";
        return 1;
    }
    // The final false turns exceptions off: bad JSON comes back as a discarded value, which is
    // checked before FromJson sees it.
    const auto doc = nlohmann::json::parse(*settingsText, nullptr, false);
    std::string error;
    const auto settings = doc.is_discarded() ? std::nullopt : LevelEditorBase::FromJson(doc, error);
    if (!settings) {
        std::cout << settingsPath.string() << ": error: " << (doc.is_discarded() ? "not valid JSON" : error) << "\n";
        return 1;
    }

    std::string folderError;
    // folderError can be set even when entries were found; the levels are then still checked and
    // the folder's error is reported at the end.
    const std::vector<LevelFolder::Entry> entries = LevelFolder::List(folder, folderError);
    if (entries.empty()) {
        std::cout << folder.string() << ": error: no level texts found"
                  << (folderError.empty() ? "" : " (" + folderError + ")") << "\n";
        return 1;
    }

    int failed = 0;
    int ok = 0;
    // The fixed seed makes runs repeatable. One generator serves all levels in turn and is not
    // reseeded between them.
    engine::Random random(1);
    for (const LevelFolder::Entry& entry : entries) {
        const fs::path& file = entry.path;
        const std::string shown = file.string();
        if (!entry.problem.empty()) {
            std::cout << shown << ": error: " << entry.problem << "\n";
            ++failed;
            continue;
        }
        std::string readError;
        const auto text = LevelFolder::Read(file, readError);
        if (!text) {
            std::cout << shown << ": error: " << readError << "\n";
            ++failed;
            continue;
        }
        LevelData::Reset();  // each level on its own, nothing carried over from the one before
        // A file without a number in its entry is loaded as level 1.
        const int level = entry.number.value_or(1);
        const LevelLoadResult result = LevelData::ProcessGameDataFromString(*text, level, settings->items, random);
        if (!result.ok) {
            // The line number is shown only when the loader gives one: "3.txt:7: error" against
            // "3.txt: error".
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
        ++ok;
        std::cout << shown << ": ok: goal " << ToString(LevelData::GetTarget()) << ", colours " << colours
                  << ", rows " << result.gridRows << ", cubs " << result.cubs << "\n";
        // Warnings leave the level counted as ok and do not change the exit status.
        for (const std::string& warning : LampColours::Warnings()) std::cout << shown << ": warning: " << warning << "\n";
    }
    if (!folderError.empty()) {
        std::cout << folder.string() << ": error: " << folderError << "\n";
        // A folder error counts as one failure, so 20 good levels still end as "20 levels ok, 1
        // failed" with status 1.
        ++failed;
    }
    std::cout << ok << " levels ok, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

#include "app/sim/SimCheck.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/sim/Simulation.hpp"
#include "engine/core/Engine.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/LevelEditorBase.hpp"

namespace bobblimo::sim {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> LevelFiles(const std::string& folder, std::error_code& ec) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        const auto na = NumberFromFileName(a.string());
        const auto nb = NumberFromFileName(b.string());
        if (na && nb && *na != *nb) return *na < *nb;
        if (na.has_value() != nb.has_value()) return na.has_value();
        return a.filename() < b.filename();
    });
    return files;
}

/// The loader's figures for the line: colours, grid rows and creatures, read on a started run.
std::string Figures(const LevelLoadResult& loaded) {
    std::string colours;
    for (const auto& [key, color] : LevelData::colorsDict) colours += (colours.empty() ? "" : " ") + std::string(ToString(color));
    return "goal " + std::string(ToString(LevelData::GetTarget())) + ", colours " + colours + ", rows " +
           std::to_string(loaded.gridRows) + ", cubs " + std::to_string(loaded.cubs);
}

}  // namespace

int SimCheck::Run(const std::string& folder, std::ostream& out) {
    std::error_code ec;
    const std::vector<fs::path> files = LevelFiles(folder, ec);
    if (ec || files.empty()) {
        out << folder << ": error: no level texts found\n";
        return 1;
    }
    int failed = 0;
    for (const fs::path& file : files) {
        SimOptions options;
        options.levelFile = file.string();
        options.untilEnd = true;
        Simulation run(options);
        const std::string error = run.Start();
        if (!error.empty()) {
            // The error names the file and line itself when it is the level text's fault.
            out << (error.rfind(file.string(), 0) == 0 ? error : file.string() + ": " + error) << "\n";
            ++failed;
            continue;
        }
        // The figures of the level as loaded, read again from its text for the counts.
        LevelLoadResult loaded;
        if (const LevelEditorBase* settings = LevelEditorBase::THIS) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            engine::Random probe(1);
            loaded = LevelData::ProcessGameDataFromString(text.str(), run.levelNumber(), settings->items, probe);
        }
        const std::string figures = Figures(loaded);
        run.Play();
        run.Finish();
        const SimResult result = run.Result();
        out << file.string() << ": ok: " << figures << ", ";
        if (result.Won())
            out << "won in " << result.shots.size() << " moves with " << result.stars << " stars";
        else
            out << "not won (" << result.state << " after " << result.shots.size() << " moves)";
        if (!result.fieldFault.empty()) out << ", field out of step " << result.fieldFault;
        if (!run.stuck().empty()) out << ", " << run.stuck();
        out << "\n";
    }
    out << files.size() - static_cast<std::size_t>(failed) << " levels ok, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace bobblimo::sim

#include "app/sim/SimCheck.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

#include "app/sim/RandomAims.hpp"
#include "app/sim/Simulation.hpp"
#include "game/levels/LevelFolder.hpp"

namespace bobblimo::sim {

namespace fs = std::filesystem;

namespace {

/// "FILE[:LINE]: error: MESSAGE", the level check's form, from the run's error line.
std::string AsCheckError(const std::string& file, const std::string& error) {
    if (error.rfind(file, 0) != 0) return file + ": error: " + error;
    std::size_t at = file.size();
    if (at < error.size() && error[at] == ':') {
        std::size_t digits = at + 1;
        while (digits < error.size() && std::isdigit(static_cast<unsigned char>(error[digits])) != 0) ++digits;
        if (digits > at + 1) at = digits;
    }
    const std::size_t message = error.compare(at, 2, ": ") == 0 ? at + 2 : at;
    return error.substr(0, at) + ": error: " + error.substr(message);
}

}  // namespace

int SimCheck::Run(const std::string& folder, std::ostream& out) {
    std::string folderError;
    const std::vector<LevelFolder::Entry> entries = LevelFolder::List(folder, folderError);
    if (entries.empty()) {
        out << folder << ": error: no level texts found" << (folderError.empty() ? "" : " (" + folderError + ")") << "\n";
        return 1;
    }
    int failed = 0;
    int passed = 0;
    for (const LevelFolder::Entry& entry : entries) {
        const fs::path& file = entry.path;
        if (!entry.problem.empty()) {
            out << file.string() << ": error: " << entry.problem << "\n";
            ++failed;
            continue;
        }
        // Whatever the player aims at, every turn must end. Played first: one game scene at a time.
        std::string randomAims;
        const std::string randomFault = RandomAims::Check(file.string(), randomAims);
        SimOptions options;
        options.levelFile = file.string();
        options.untilEnd = true;
        Simulation run(options);
        const std::string error = run.Start();
        if (!error.empty()) {
            out << AsCheckError(file.string(), error) << "\n";
            ++failed;
            continue;
        }
        const std::string& figures = run.figures();
        run.Play();
        run.Finish();
        const SimResult result = run.Result();
        // A level the player cannot finish is a fault of the level or the game, not a loss.
        std::string fault;
        if (!result.fieldFault.empty()) fault = "field out of step " + result.fieldFault;
        else if (!run.stuck().empty()) fault = "stuck: " + run.stuck();
        else if (!run.Ended()) fault = "did not end within " + std::to_string(options.maxFrames) + " frames";
        else if (result.Won() && result.shots.empty()) fault = "won before the first shot";
        if (fault.empty()) fault = randomFault;
        if (!fault.empty()) {
            out << file.string() << ": error: " << fault << " (" << figures << ")\n";
            ++failed;
            continue;
        }
        ++passed;
        out << file.string() << ": ok: " << figures << ", ";
        if (result.Won())
            out << "won in " << result.shots.size() << " moves with " << result.stars << " stars";
        else
            out << "not won (" << result.state << " after " << result.shots.size() << " moves)";
        out << "; " << randomAims << "\n";
    }
    if (!folderError.empty()) {
        out << folder << ": error: " << folderError << "\n";
        ++failed;
    }
    out << passed << " levels ok, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace bobblimo::sim

#include "app/sim/SimCheck.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/sim/RandomAims.hpp"
#include "app/sim/WorkerPool.hpp"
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

namespace {

/// One level's verdict: its report line and whether it passed.
struct Verdict {
    std::string line;
    bool ok = false;
};

Verdict CheckOne(const LevelFolder::Entry& entry) {
    const fs::path& file = entry.path;
    if (!entry.problem.empty()) return {file.string() + ": error: " + entry.problem, false};
    // Whatever the player aims at, every turn must end. Played first: one game scene at a time.
    std::string randomAims;
    const std::string randomFault = RandomAims::Check(file.string(), randomAims);
    SimOptions options;
    options.levelFile = file.string();
    options.untilEnd = true;
    Simulation run(options);
    const std::string error = run.Start();
    if (!error.empty()) return {AsCheckError(file.string(), error), false};
    const std::string figures = run.figures();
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
    if (!fault.empty()) return {file.string() + ": error: " + fault + " (" + figures + ")", false};
    std::ostringstream out;
    out << file.string() << ": ok: " << figures << ", ";
    if (result.Won())
        out << "won in " << result.shots.size() << " moves with " << result.stars << " stars";
    else
        out << "not won (" << result.state << " after " << result.shots.size() << " moves)";
    out << "; " << randomAims;
    return {out.str(), true};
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
    // Levels are checked side by side on every core; the report keeps the folder's order.
    const auto verdicts = WorkerPool::Run(static_cast<int>(entries.size()), WorkerPool::DefaultWorkers(), [&](int i) {
        const Verdict v = CheckOne(entries[static_cast<std::size_t>(i)]);
        return std::string(v.ok ? "1" : "0") + v.line;
    });
    for (std::size_t i = 0; i < verdicts.size(); ++i) {
        const auto& v = verdicts[i];
        if (!v || v->empty()) {
            out << entries[i].path.string() << ": error: the check of this level ended before it reported\n";
            ++failed;
            continue;
        }
        out << v->substr(1) << "\n";
        ++((*v)[0] == '1' ? passed : failed);
    }
    if (!folderError.empty()) {
        out << folder << ": error: " << folderError << "\n";
        ++failed;
    }
    out << passed << " levels ok, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}

}  // namespace bobblimo::sim

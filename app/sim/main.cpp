// bobblimo-sim: plays a level of the real game headless and prints what happened (see --help).
// Exit status: 0 done, 2 bad command line or level, 3 the field went out of step after a shot,
// 4 a shot never resolved or --until-end ran out of frames.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "app/sim/Estimate.hpp"
#include "app/sim/SimCheck.hpp"
#include "app/sim/SimOptions.hpp"
#include "app/sim/SimReport.hpp"
#include "app/sim/Simulation.hpp"
#include "engine/core/Log.hpp"

using namespace bobblimo::sim;

namespace {

// A run leaves thousands of small objects behind. A release build ends the process once the
// report is out and lets the system take their memory back at once (freeing them one by one is
// about 4 % of a short level); other builds tear the run down, so the leak checker
// sees every object go.
int EndOfRun(int status) {
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log log;
    log.SetEchoToStderr(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = ParseSimOptions(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "bobblimo-sim: " << *error << "\n";
        return 2;
    }
    SimOptions options = std::get<SimOptions>(parsed);
    if (options.help) {
        std::cout << Usage();
        return 0;
    }
    if (options.checkDir) return SimCheck::Run(*options.checkDir, std::cout);
    if (options.estimate) return Estimate::Run(options, std::cout, std::cerr);

    if (options.account) {
        // The password is one line of standard input, so it never shows in a process list.
        if (!std::getline(std::cin, options.password) || options.password.empty()) {
            std::cerr << "bobblimo-sim: --account needs the password on standard input\n";
            return 2;
        }
        if (options.password.back() == '\r') options.password.pop_back();
    }
    Simulation run(options);
    if (const std::string error = run.Start(); !error.empty()) {
        std::cerr << "bobblimo-sim: " << error << "\n";
        return EndOfRun(2);
    }
    run.Play();
    run.Finish();
    const SimResult result = run.Result();
    // What the level sent to the back-end goes out before the run ends.
    run.SettleOnline();
    std::cout << (options.json ? SimReport::Json(result) : SimReport::Summary(result));
    if (!result.fieldFault.empty()) {
        std::cerr << "bobblimo-sim: field out of step " << result.fieldFault << "\n";
        return EndOfRun(3);
    }
    if (!run.stuck().empty()) {
        std::cerr << "bobblimo-sim: " << run.stuck() << "\n";
        return EndOfRun(4);
    }
    if ((options.untilEnd || options.randomAims) && !run.Ended()) {
        std::cerr << "bobblimo-sim: level " << result.level << " did not end within " << options.maxFrames << " frames ("
                  << result.state << ")\n";
        return EndOfRun(4);
    }
    return EndOfRun(0);
}

/*
 * Starts the program once per address and remembers the child's id, so that ended children are
 * collected at the next opening or on destruction.
 */
#include "platform/web/SystemWebOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

extern char** environ;

namespace bobblimo {

SystemWebOpener::~SystemWebOpener() { Reap(); }

void SystemWebOpener::Reap() {
    // Never waits: xdg-open may stay as long as the browser it started.
    std::erase_if(children_, [](pid_t child) {
        int status = 0;
        // waitpid gives 0 while the child still runs; its id or -1 means there is nothing left to
        // wait for.
        return waitpid(child, &status, WNOHANG) != 0;
    });
}

void SystemWebOpener::OpenChecked(std::string_view address) {
    Reap();
    std::string program = program_;
    std::string arg(address);
    std::vector<char*> argv{program.data(), arg.data(), nullptr};
    pid_t child = 0;
    const int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (rc != 0) {
        engine::Log::Current().Warning("Could not start " + program_ + " for a web address: " + std::strerror(rc));
        return;
    }
    children_.push_back(child);
    engine::Log::Current().Info("Opened in the browser: " + arg);
}

}  // namespace bobblimo

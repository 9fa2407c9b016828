// Opens web addresses in the desktop's browser through xdg-open, started directly (no shell), so
// the address is one argument and never a command.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/web/IWebOpener.hpp"

namespace bobblimo {

class SystemWebOpener final : public IWebOpener {
public:
    /// The program that hands addresses to the browser.
    explicit SystemWebOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
    ~SystemWebOpener() override;

protected:
    void OpenChecked(std::string_view address) override;

private:
    /// Collects the children that have ended.
    void Reap();

    std::string program_;
    std::vector<pid_t> children_;
};

}  // namespace bobblimo

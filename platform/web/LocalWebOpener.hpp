// The web opener of a machine without a browser hand-off: writes the address to the log.
#pragma once

#include <string>
#include <vector>

#include "platform/web/IWebOpener.hpp"

namespace bobblimo {

class LocalWebOpener final : public IWebOpener {
public:
    /// Every address passed on, oldest first.
    [[nodiscard]] const std::vector<std::string>& opened() const { return opened_; }

protected:
    void OpenChecked(std::string_view address) override;

private:
    std::vector<std::string> opened_;
};

}  // namespace bobblimo

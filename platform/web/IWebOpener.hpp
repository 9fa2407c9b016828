// Opens a web address in the device's browser; only http and https addresses are ever passed on.
#pragma once

#include <string_view>

namespace bobblimo {

class IWebOpener {
public:
    virtual ~IWebOpener() = default;
    IWebOpener() = default;
    IWebOpener(const IWebOpener&) = delete;
    IWebOpener& operator=(const IWebOpener&) = delete;

    /// Opens `address` when it is an http or https address; anything else is refused and logged.
    /// True when it was passed on.
    bool Open(std::string_view address);

    /// An http:// or https:// address with a host and no spaces or control characters.
    [[nodiscard]] static bool IsWebAddress(std::string_view address);

protected:
    virtual void OpenChecked(std::string_view address) = 0;
};

}  // namespace bobblimo

/*
 * Checks an address before a derived class gets to open it. Open is the public way in: it runs
 * IsWebAddress and calls OpenChecked only on success, so implementations can rely on that form.
 */
#include "platform/web/IWebOpener.hpp"

#include <cctype>
#include <string>

#include "engine/core/Log.hpp"

namespace bobblimo {

namespace {

// The prefix must be given in lower case, since only text is lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

/// The address as one printable log line, cut to a sane length.
std::string Printable(std::string_view address) {
    std::string out;
    for (const char c : address.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        // Control characters become "?", so a line break in an address cannot start a new log
        // line.
        out += (u < 0x20 || u == 0x7F) ? '?' : c;
    }
    if (address.size() > 200) out += "...";
    return out;
}

}  // namespace

bool IWebOpener::IsWebAddress(std::string_view address) {
    std::size_t hostStart = 0;
    if (StartsWithNoCase(address, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(address, "http://"))
        hostStart = 7;
    else
        return false;
    for (const char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    // A host must follow the scheme.
    return hostStart < address.size() && address[hostStart] != '/' && address[hostStart] != '?' &&
           address[hostStart] != '#';
}

bool IWebOpener::Open(std::string_view address) {
    if (!IsWebAddress(address)) {
        engine::Log::Current().Warning("Web address refused (only http and https open): \"" + Printable(address) +
                                       "\"");
        return false;
    }
    OpenChecked(address);
    return true;
}

}  // namespace bobblimo

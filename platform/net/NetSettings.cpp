/*
 * Builds the settings from environment variables, treating an unset variable like an empty one and
 * keeping the default timeout when the given one is unusable.
 */
#include "platform/net/NetSettings.hpp"

#include <cstdlib>
#include <string>

namespace bobblimo {

namespace {

std::string Trimmed(std::string url) {
    while (!url.empty() && (url.back() == '/' || url.back() == ' ')) url.pop_back();
    return url;
}

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

NetSettings NetSettings::For(std::string backend, std::string social) {
    NetSettings settings;
    settings.backendUrl = Trimmed(std::move(backend));
    settings.socialUrl = Trimmed(std::move(social));
    return settings;
}

NetSettings NetSettings::FromEnvironment() {
    NetSettings settings = For(Env("BOBBLIMO_SERVER"), Env("BOBBLIMO_SOCIAL_SERVER"));
    settings.sharePicture = Env("BOBBLIMO_SHARE_PICTURE");
    const std::string timeout = Env("BOBBLIMO_NET_TIMEOUT");
    if (!timeout.empty()) {
        char* end = nullptr;
        const double seconds = std::strtod(timeout.c_str(), &end);
        // The whole text must be a number above 0 and up to 60: "2.5" is taken, while "5s", "0",
        // "61" and "nan" leave the default.
        if (end != timeout.c_str() && *end == '\0' && seconds > 0.0 && seconds <= 60.0) settings.timeoutSeconds = seconds;
    }
    return settings;
}

}  // namespace bobblimo

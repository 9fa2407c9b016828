// Where the online side talks to and how long it waits: settings with environment overrides.
#pragma once

#include <string>

namespace bobblimo {

struct NetSettings {
    /// The game back-end ("http://127.0.0.1:8080"); empty: the game is offline.
    std::string backendUrl;
    /// The social service; empty: the back-end's address.
    std::string socialUrl;
    /// A request without a complete reply by then is dropped (logged, no callback).
    double timeoutSeconds = 4.0;
    /// The picture address of a shared score post; empty: the post has none.
    std::string sharePicture;

    /// BOBBLIMO_SERVER (back-end), BOBBLIMO_SOCIAL_SERVER (social service, defaults to the
    /// first), BOBBLIMO_NET_TIMEOUT (seconds) and BOBBLIMO_SHARE_PICTURE. A trailing "/" is dropped.
    static NetSettings FromEnvironment();
    /// The same with the two addresses given.
    static NetSettings For(std::string backend, std::string social = {});

    [[nodiscard]] bool enabled() const { return !backendUrl.empty(); }
    /// The social service's address in force.
    [[nodiscard]] const std::string& social() const { return socialUrl.empty() ? backendUrl : socialUrl; }
};

}  // namespace bobblimo

// Signs the back-end in with the social network's access token.
#pragma once

#include <string>

namespace bobblimo {

class ILoginManager {
public:
    virtual ~ILoginManager() = default;
    /// On success the adapter sets the hub's UserID and then IsLoggedIn = true.
    virtual void LoginWithFB(const std::string& accessToken, const std::string& titleId) = 0;
    virtual void UpdateName(const std::string& userName) = 0;
    /// Whether `id` is the signed-in back-end player.
    [[nodiscard]] virtual bool IsYou(const std::string& id) const = 0;
};

}  // namespace bobblimo

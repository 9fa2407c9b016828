// ILoginManager on the game back-end: a social connect with the access token.
#pragma once

#include <string>

#include "game/online/ILoginManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class GamesparksLogin final : public ILoginManager {
public:
    explicit GamesparksLogin(engine::Engine& engine) : engine_(engine) {}

    /// The back-end player id of the last successful sign-in.
    std::string userID;

    void LoginWithFB(const std::string& accessToken, const std::string& titleId) override;
    void UpdateName(const std::string& /*userName*/) override {}
    [[nodiscard]] bool IsYou(const std::string& id) const override { return !userID.empty() && id == userID; }

private:
    engine::Engine& engine_;
    Lifetime life_;
};

}  // namespace bobblimo

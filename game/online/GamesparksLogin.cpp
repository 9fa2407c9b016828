/*
 * Signs the player in to the back-end with a social access token and publishes the resulting
 * player id. The id goes into this object, for IsYou, and into NetworkManager before the hub is
 * told of the sign-in.
 */
#include "game/online/GamesparksLogin.hpp"

#include "engine/core/Engine.hpp"
#include "game/online/BackendClient.hpp"
#include "game/online/NetworkManager.hpp"

namespace bobblimo {

void GamesparksLogin::LoginWithFB(const std::string& accessToken, const std::string& /*titleId*/) {
    engine_.Service<BackendClient>().Connect(accessToken, true, life_.Guard([this](const BackendReply& reply) {
        engine::Log& log = engine_.log();
        if (reply.HasErrors) {
            log.Info("Authentification error:");
            // String values are logged as they are, since dump() would put quotes around them.
            for (const auto& [key, value] : reply.Errors.items())
                log.Info(key + " : " + (value.is_string() ? value.get<std::string>() : value.dump()));
            return;
        }
        const std::string id = reply.Data.is_string() ? reply.Data.get<std::string>() : std::string();
        log.Info("Player id : " + id);
        userID = id;
        NetworkManager::SetUserID(id);
        // Comes last so that code reacting to the sign-in already finds both ids set. The hub may
        // be absent, hence the null test.
        if (NetworkManager* hub = NetworkManager::THIS.get()) hub->SetIsLoggedIn(true);
    }));
}

}  // namespace bobblimo

// The game back-end's client: social connect, events with attributes, leaderboard entries and
// social leaderboards over the server's /v1 routes. One per run (an engine service); replies come
// through the HTTP client at the frame's delivery point, and a request that gets none never calls back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace bobblimo {

struct BackendReply {
    bool HasErrors = false;
    /// Error key -> text ("invalid_token" -> "..."), when HasErrors.
    nlohmann::json Errors = nlohmann::json::object();
    /// The event's "scriptData", or the leaderboards' "data".
    nlohmann::json Data;
    /// The whole reply.
    nlohmann::json Raw;
};

class BackendClient {
public:
    using Handler = std::function<void(const BackendReply&)>;

    explicit BackendClient(engine::Engine& engine);

    /// Signs in with a social access token; on success the reply's "userId" is the player and
    /// the session's token is kept for the requests after it.
    void Connect(const std::string& accessToken, bool switchIfPossible, Handler handler);
    void Event(const std::string& eventKey, nlohmann::json attributes, Handler handler);
    void LeaderboardEntries(const std::vector<std::string>& shortCodes, Handler handler);
    void SocialLeaderboard(const std::string& shortCode, int entryCount, bool dontErrorOnNotSocial, Handler handler);
    /// Forgets the session (a sign-out).
    void Forget() { authToken_.clear(); }
    [[nodiscard]] bool connected() const { return !authToken_.empty(); }

private:
    void Post(const std::string& path, const nlohmann::json& body, const char* dataField, Handler handler);

    engine::Engine& engine_;
    std::string authToken_;  // never logged
};

}  // namespace bobblimo

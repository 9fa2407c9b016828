/*
 * Sends each back-end call as a JSON POST and turns the HTTP reply into a BackendReply. The public
 * methods only build the body and name the reply field that becomes Data; Post does the rest.
 * Connect also stores the session token, which Post adds to later requests, so calls that need a
 * session must wait for its reply.
 */
#include "game/online/BackendClient.hpp"

#include <memory>
#include <utility>

#include "engine/core/Engine.hpp"
#include "game/online/OnlineReply.hpp"
#include "platform/net/NetServices.hpp"

namespace bobblimo {

BackendClient::BackendClient(engine::Engine& engine) : engine_(engine) {}

void BackendClient::Post(const std::string& path, const nlohmann::json& body, const char* dataField, Handler handler) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) return;  // offline: nothing goes out, nothing comes back
    HttpRequest request;
    request.method = "POST";
    request.url = net.settings().backendUrl + path;
    request.body = body.dump();
    if (!authToken_.empty()) request.headers.emplace_back("Authorization", "Bearer " + authToken_);
    // Copied into a string because the reply handler runs after this call may have returned.
    const std::string field = dataField;
    client->Send(std::move(request), [handler = std::move(handler), field](const HttpReply& http) {
        BackendReply reply;
        const OnlineReply parsed = OnlineReply::Read(http);
        reply.Raw = parsed.body;
        reply.HasErrors = !parsed.ok;
        reply.Errors = parsed.errors;
        // Data stays null when the request failed or the field is missing, so a reply without
        // errors can still have no Data.
        if (parsed.ok && parsed.body.is_object() && parsed.body.contains(field)) reply.Data = parsed.body[field];
        if (handler) handler(reply);
    });
}

void BackendClient::Connect(const std::string& accessToken, bool switchIfPossible, Handler handler) {
    // The session token comes with the reply; the client keeps it before the caller sees the reply.
    Post("/v1/connect", {{"accessToken", accessToken}, {"switchIfPossible", switchIfPossible}}, "userId",
         [this, handler = std::move(handler)](const BackendReply& reply) {
             // A failed sign-in, or a reply without a string token, leaves the token held before
             // as it was.
             if (!reply.HasErrors) {
                 const auto token = reply.Raw.find("authToken");
                 if (token != reply.Raw.end() && token->is_string()) authToken_ = token->get<std::string>();
             }
             if (handler) handler(reply);
         });
}

void BackendClient::Event(const std::string& eventKey, nlohmann::json attributes, Handler handler) {
    // Setting a key on an array, number or string would throw, so anything but an object is
    // replaced by an empty one.
    if (!attributes.is_object()) attributes = nlohmann::json::object();
    // Set last, so an attribute with the same name cannot replace the event's key.
    attributes["eventKey"] = eventKey;
    Post("/v1/event", attributes, "scriptData", std::move(handler));
}

void BackendClient::LeaderboardEntries(const std::vector<std::string>& shortCodes, Handler handler) {
    Post("/v1/leaderboards/entries", {{"leaderboards", shortCodes}}, "data", std::move(handler));
}

void BackendClient::SocialLeaderboard(const std::string& shortCode, int entryCount, bool dontErrorOnNotSocial,
                                      Handler handler) {
    Post("/v1/leaderboards/social",
         {{"leaderboardShortCode", shortCode}, {"entryCount", entryCount}, {"dontErrorOnNotSocial", dontErrorOnNotSocial}},
         "data", std::move(handler));
}

}  // namespace bobblimo

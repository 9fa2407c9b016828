/*
 * Talks to the server's social service over HTTP and holds the access token of the current
 * sign-in. SignIn is the one place that takes a new token from a reply; Init brings back a stored
 * one once the service has accepted it, and LogOut drops it in memory and in the store. Get and
 * FeedShare send the token held at that moment. JSON replies pass through OnlineReply::Read, and
 * their failures become one line of text in ErrorText. Most reply closures hold a plain this, so
 * the client has to outlive its requests.
 */
#include "game/online/SocialClient.hpp"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/online/OnlineReply.hpp"
#include "platform/net/NetServices.hpp"

namespace bobblimo {

namespace {

// An empty token leaves the Authorization header out, which is how the sign-in and account
// requests go out, and also a Graph call while nobody is signed in.
HttpRequest Request(const NetServices& net, const std::string& method, const std::string& path,
                    const std::string& token = {}) {
    HttpRequest request;
    request.method = method;
    request.url = net.settings().social() + path;
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    return request;
}

/// The first error entry as "code: message".
std::string ErrorText(const OnlineReply& reply, std::string* code) {
    // nlohmann::json keeps object keys sorted, so the first entry is the first by code and not by
    // the order sent: with name_taken and bad_credentials both present, bad_credentials is
    // reported.
    for (const auto& [key, value] : reply.errors.items()) {
        if (code != nullptr) *code = key;
        return key + ": " + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return "error";
}

}  // namespace

SocialClient::SocialClient(engine::Engine& engine) : engine_(engine) {}

void SocialClient::Init(std::function<void()> onDone) {
    const engine::KeyValueStore& store = engine_.store();
    SocialAccessToken remembered{store.GetString(kUserKey), store.GetString(kTokenKey)};
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    // With no token to check, or no HTTP client to check it with, onDone runs before Init returns
    // and token_ is left as it was.
    if (remembered.tokenString.empty() || client == nullptr) {
        if (onDone) onDone();
        return;
    }
    // The remembered token is only used once the service has taken it.
    client->Send(Request(net, "GET", "/v1/graph/me", remembered.tokenString),
                 [this, remembered, onDone = std::move(onDone)](const HttpReply& http) {
                     const OnlineReply reply = OnlineReply::Read(http);
                     if (reply.ok) {
                         token_ = remembered;
                         // The user id in the reply wins over the stored one, which remains as the
                         // fallback when the reply has no string id.
                         if (reply.body.is_object() && reply.body.contains("id") && reply.body["id"].is_string())
                             token_.userId = reply.body["id"].get<std::string>();
                     } else if (http.status == 401) {
                         // Only a 401 erases the stored token. Another failed answer, such as a
                         // 500, leaves it in the store without setting token_, so a later Init can
                         // try it again.
                         engine_.log().Info("the remembered sign-in was refused: " + ErrorText(reply, nullptr));
                         LogOut();
                     }
                     if (onDone) onDone();
                 });
}

void SocialClient::SignIn(const std::string& name, const std::string& password,
                          std::function<void(const SocialLoginResult&)> onResult) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) {
        SocialLoginResult result;
        result.none = true;
        if (onResult) onResult(result);
        return;
    }
    HttpRequest request = Request(net, "POST", "/v1/social/signin");
    request.body = nlohmann::json{{"name", name}, {"password", password}}.dump();
    // Both closures below need the callback, and a moved std::function could go into only one of
    // them, so they share it.
    auto shared = std::make_shared<std::function<void(const SocialLoginResult&)>>(std::move(onResult));
    client->Send(
        std::move(request),
        [this, shared](const HttpReply& http) {
            const OnlineReply reply = OnlineReply::Read(http);
            SocialLoginResult result;
            // A 2xx reply counts as a sign-in only when it brings a non-empty access_token;
            // without one the next branch leaves error and rawResult both empty.
            if (reply.ok && reply.body.is_object() && reply.body.value("access_token", std::string()).size() > 0) {
                token_.tokenString = reply.body["access_token"].get<std::string>();
                token_.userId = reply.body.value("user_id", std::string());
                // Has to follow the assignments to token_, because Remember writes token_ to the
                // store and does nothing while its token is empty.
                Remember();
                // What the caller may show or log: the reply without its token.
                nlohmann::json shown = reply.body;
                shown.erase("access_token");
                result.rawResult = shown.dump();
            } else if (reply.ok) {
                result.rawResult.clear();  // an empty answer
            } else {
                // ErrorText fills errorCode through the pointer while its return value becomes
                // error. token_ is not touched, so a failed attempt does not sign out a player who
                // was signed in.
                result.error = ErrorText(reply, &result.errorCode);
                result.rawResult = http.body;
            }
            if (*shared) (*shared)(result);
        },
        [shared](const std::string& why) {
            SocialLoginResult result;
            result.error = "no reply from the server (" + why + ")";
            result.errorCode = "no_reply";
            if (*shared) (*shared)(result);
        });
}

void SocialClient::LogInWithPassword(const std::string& name, const std::string& password,
                                     std::function<void(const SocialLoginResult&)> onResult) {
    SignIn(name, password, std::move(onResult));
}

// Sends up to two requests in a row, and onResult hears only the final outcome: the failure of the
// account request, or whatever SignIn reports. An error can therefore arrive although the account
// was made.
void SocialClient::CreateAccount(const std::string& name, const std::string& password, const std::string& firstName,
                                 std::function<void(const SocialLoginResult&)> onResult) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) {
        SocialLoginResult result;
        result.none = true;
        if (onResult) onResult(result);
        return;
    }
    HttpRequest request = Request(net, "POST", "/v1/social/accounts");
    request.body = nlohmann::json{{"name", name}, {"password", password}, {"first_name", firstName}}.dump();
    auto shared = std::make_shared<std::function<void(const SocialLoginResult&)>>(std::move(onResult));
    // The password waits in this closure only until the account is made.
    client->Send(
        std::move(request),
        [this, shared, name, password](const HttpReply& http) {
            const OnlineReply reply = OnlineReply::Read(http);
            if (reply.ok) {
                SignIn(name, password, *shared);
                return;
            }
            SocialLoginResult result;
            result.error = ErrorText(reply, &result.errorCode);
            result.rawResult = http.body;
            if (*shared) (*shared)(result);
        },
        [shared](const std::string& why) {
            SocialLoginResult result;
            result.error = "no reply from the server (" + why + ")";
            result.errorCode = "no_reply";
            if (*shared) (*shared)(result);
        });
}

void SocialClient::LogOut() {
    token_ = {};
    engine::KeyValueStore& store = engine_.store();
    store.DeleteKey(kTokenKey);
    store.DeleteKey(kUserKey);
    store.Save();
}

void SocialClient::Remember() {
    // Without this check a call while signed out would overwrite the stored sign-in with empty
    // strings, even one that Init left there after a failed check.
    if (!IsLoggedIn()) return;
    engine::KeyValueStore& store = engine_.store();
    store.SetString(kTokenKey, token_.tokenString);
    store.SetString(kUserKey, token_.userId);
    store.Save();
}

void SocialClient::Get(const std::string& path, std::function<void(const GraphResult&)> onResult) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) return;
    // Callers may leave out the leading slash: "me" and "/me" both become /v1/graph/me.
    const std::string slash = !path.empty() && path.front() == '/' ? "" : "/";
    client->Send(Request(net, "GET", "/v1/graph" + slash + path, token_.tokenString),
                 [onResult = std::move(onResult)](const HttpReply& http) {
                     const OnlineReply reply = OnlineReply::Read(http);
                     GraphResult result;
                     result.rawResult = http.body;
                     // On failure result stays a null JSON value, while rawResult holds the body
                     // in both cases, so error is what tells the two apart.
                     if (reply.ok) result.result = reply.body;
                     else result.error = ErrorText(reply, nullptr);
                     if (onResult) onResult(result);
                 });
}

void SocialClient::FeedShare(const std::string& link, const std::string& linkName, const std::string& caption,
                             const std::string& description, const std::string& picture) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) return;
    HttpRequest request = Request(net, "POST", "/v1/graph/me/feed", token_.tokenString);
    request.body = nlohmann::json{{"link", link},
                                  {"name", linkName},
                                  {"caption", caption},
                                  {"description", description},
                                  {"picture", picture}}
                       .dump();
    client->Send(std::move(request), [this](const HttpReply& http) {
        const OnlineReply reply = OnlineReply::Read(http);
        if (reply.ok) engine_.log().Info("shared: " + reply.body.value("id", std::string()));
        else engine_.log().Info("share failed: " + ErrorText(reply, nullptr));
    });
}

void SocialClient::Download(const std::string& url, std::function<void(const std::string&)> onBytes) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) return;
    HttpRequest request;
    request.url = url;  // no token goes with it: the address came from a reply
    client->Send(std::move(request), [this, url, onBytes = std::move(onBytes)](const HttpReply& http) {
        // Only 200 counts here, so even another 2xx such as 204 is logged and dropped. The body
        // goes on as raw bytes and is not read as JSON.
        if (http.status != 200) {
            engine_.log().Info("download of " + url + " answered " + std::to_string(http.status));
            return;
        }
        if (onBytes) onBytes(http.body);
    });
}

std::string SocialClient::EscapeSegment(const std::string& text) {
    // "." stays escaped too, so no id can read as "..".
    std::string out;
    // unsigned char matters: a signed byte from 0x80 up would be negative, widen to int and print
    // as more than two hex digits. This way the UTF-8 bytes C3 A9 become %C3%A9, and a.b/c becomes
    // a%2Eb%2Fc.
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace bobblimo

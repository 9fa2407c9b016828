/*
 * Talks to the server's social service over HTTP and keeps one access token, in memory and in the
 * device store. A token comes in through Init, which tries the stored one against the service, or
 * through a sign-in. Get and FeedShare then send it as a bearer header. Password sign-in and
 * account creation both pass through SendLoginRequest, which turns a missing client, a missing
 * reply and an answer into one kind of callback. The HTTP client can be null, so each request
 * looks it up and checks it first.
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

// An empty token adds no Authorization header, which is how the sign-in and account requests go
// out.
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
    // A JSON object iterates in key order here, so the first entry is the alphabetically first
    // code, not the first one sent: with "name_taken" and "bad_credentials" the latter is
    // reported. A message that is not a string is written as JSON, so code "x" with value 5 reads
    // "x: 5".
    for (const auto& [key, value] : reply.errors.items()) {
        if (code != nullptr) *code = key;
        return key + ": " + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return "error";
}

/// A refused sign-in or account request: the service's first error and its whole answer.
SocialLoginResult FailedResult(const OnlineReply& reply, const HttpReply& http) {
    SocialLoginResult result;
    result.error = ErrorText(reply, &result.errorCode);
    result.rawResult = http.body;
    return result;
}

}  // namespace

SocialClient::SocialClient(engine::Engine& engine) : engine_(engine) {}

// Three answers are told apart. A 2xx reply adopts the token, a 401 erases it, and another failure
// such as 503 leaves it in the store for a later Init while this client stays signed out. onDone
// runs after each of them.
void SocialClient::Init(std::function<void()> onDone) {
    const engine::KeyValueStore& store = engine_.store();
    // The order follows the fields of SocialAccessToken, user id first. Both are strings, so a
    // swap would still compile.
    SocialAccessToken remembered{store.GetString(kUserKey), store.GetString(kTokenKey)};
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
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
                         // The id the service reports replaces the stored one in memory; the store
                         // keeps its value until Remember runs.
                         if (reply.body.is_object() && reply.body.contains("id") && reply.body["id"].is_string())
                             token_.userId = reply.body["id"].get<std::string>();
                     } else if (http.status == 401) {
                         engine_.log().Info("the remembered sign-in was refused: " + ErrorText(reply, nullptr));
                         LogOut();
                     }
                     if (onDone) onDone();
                 });
}

void SocialClient::SendLoginRequest(const std::string& path, const nlohmann::json& body, LoginCallback onResult,
                                    std::function<void(const HttpReply&, const OnlineReply&, const LoginCallback&)> onAnswer) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) {
        // With no client the callback runs before this method returns, so a caller must have its
        // own state ready before it calls.
        SocialLoginResult result;
        result.none = true;
        if (onResult) onResult(result);
        return;
    }
    HttpRequest request = Request(net, "POST", path);
    request.body = body.dump();
    // Both the reply handler and the failure handler hold a copy of done; the shared pointer lets
    // them use one callback object. The null check inside lets every path call done without
    // testing whether the caller passed a callback.
    auto shared = std::make_shared<LoginCallback>(std::move(onResult));
    const LoginCallback done = [shared](const SocialLoginResult& result) {
        if (*shared) (*shared)(result);
    };
    client->Send(
        std::move(request),
        [done, onAnswer = std::move(onAnswer)](const HttpReply& http) { onAnswer(http, OnlineReply::Read(http), done); },
        [done](const std::string& why) {
            SocialLoginResult result;
            result.error = "no reply from the server (" + why + ")";
            result.errorCode = "no_reply";
            done(result);
        });
}

// The token is set and stored before done runs, so a callback that asks IsLoggedIn already gets
// true.
void SocialClient::SignIn(const std::string& name, const std::string& password, LoginCallback onResult) {
    SendLoginRequest("/v1/social/signin", {{"name", name}, {"password", password}}, std::move(onResult),
                     [this](const HttpReply& http, const OnlineReply& reply, const LoginCallback& done) {
                         SocialLoginResult result;
                         // value() throws on JSON that is not an object, hence the is_object test
                         // before it. The size test also guarantees that the key exists for the
                         // const lookup in the branch.
                         if (reply.ok && reply.body.is_object() &&
                             reply.body.value("access_token", std::string()).size() > 0) {
                             token_.tokenString = reply.body["access_token"].get<std::string>();
                             token_.userId = reply.body.value("user_id", std::string());
                             Remember();
                             // What the caller may show or log: the reply without its token.
                             nlohmann::json shown = reply.body;
                             // Erased from a copy, since the reply is const: a body with
                             // "access_token" and "user_id" is handed on with "user_id" alone.
                             shown.erase("access_token");
                             result.rawResult = shown.dump();
                         } else if (!reply.ok) {
                             result = FailedResult(reply, http);
                         }  // else an empty answer: no token, no error
                         done(result);
                     });
}

void SocialClient::LogInWithPassword(const std::string& name, const std::string& password, LoginCallback onResult) {
    SignIn(name, password, std::move(onResult));
}

void SocialClient::CreateAccount(const std::string& name, const std::string& password, const std::string& firstName,
                                 LoginCallback onResult) {
    // The password waits in this closure only until the account is made.
    SendLoginRequest("/v1/social/accounts", {{"name", name}, {"password", password}, {"first_name", firstName}},
                     std::move(onResult),
                     [this, name, password](const HttpReply& http, const OnlineReply& reply, const LoginCallback& done) {
                         // The caller's callback travels on into the second request, so it gets
                         // one result for both steps. If the account is made but the sign-in
                         // fails, that result is the sign-in's error and the account still exists.
                         if (reply.ok) SignIn(name, password, done);
                         else done(FailedResult(reply, http));
                     });
}

// Works on the device alone; no request tells the service. An empty token_ is what makes
// IsLoggedIn false.
void SocialClient::LogOut() {
    token_ = {};
    engine::KeyValueStore& store = engine_.store();
    store.DeleteKey(kTokenKey);
    store.DeleteKey(kUserKey);
    store.Save();
}

void SocialClient::Remember() {
    // Without a token nothing is written, so a call after the store was cleared does not put empty
    // entries into it.
    if (!IsLoggedIn()) return;
    engine::KeyValueStore& store = engine_.store();
    store.SetString(kTokenKey, token_.tokenString);
    store.SetString(kUserKey, token_.userId);
    store.Save();
}

// The token is read when the call is made, and a signed-out client sends the request without the
// header. With no client the method returns without calling back, so callers must not depend on an
// answer.
void SocialClient::Get(const std::string& path, std::function<void(const GraphResult&)> onResult) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) return;
    // "me" and "/me" both become "/v1/graph/me". The empty test comes first because front() is
    // undefined on an empty string.
    const std::string slash = !path.empty() && path.front() == '/' ? "" : "/";
    client->Send(Request(net, "GET", "/v1/graph" + slash + path, token_.tokenString),
                 [onResult = std::move(onResult)](const HttpReply& http) {
                     const OnlineReply reply = OnlineReply::Read(http);
                     GraphResult result;
                     result.rawResult = http.body;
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
    // Each inner pair starts with a string, so the list becomes a JSON object rather than an array
    // of arrays.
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

// The address is used whole, not joined to the service's base as in Request. Just status 200
// counts: another 2xx such as 204 is logged and dropped.
void SocialClient::Download(const std::string& url, std::function<void(const std::string&)> onBytes) {
    NetServices& net = engine_.Service<NetServices>();
    IHttpClient* client = net.client();
    if (client == nullptr) return;
    HttpRequest request;
    request.url = url;  // no token goes with it: the address came from a reply
    client->Send(std::move(request), [this, url, onBytes = std::move(onBytes)](const HttpReply& http) {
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
    // The bytes are taken as unsigned: a negative char would widen to an int and print as FFFFFFC3
    // instead of C3. Text beyond ASCII is escaped byte by byte, so a UTF-8 "é" becomes "%C3%A9"
    // and "a/b" becomes "a%2Fb".
    for (const unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminator. The format pads to two
            // digits, so byte 10 gives "%0A".
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace bobblimo

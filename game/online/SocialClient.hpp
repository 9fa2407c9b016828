// The social network's client on the server's social service: password sign-in and account
// creation, the remembered sign-in (its access token in the device store), Graph reads, feed
// posts and picture downloads. One per run (an engine service). A password is only ever sent.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace bobblimo {

struct HttpReply;
struct OnlineReply;

/// A sign-in's outcome, in the four shapes the sign-in handling tells apart.
struct SocialLoginResult {
    /// No result at all.
    bool none = false;
    /// Set when the sign-in failed (the server's message, or why no reply came).
    std::string error;
    /// The error's code ("bad_credentials", "name_taken", "no_reply").
    std::string errorCode;
    bool cancelled = false;
    /// The reply as text, without the access token.
    std::string rawResult;
};

struct GraphResult {
    /// Empty when the read worked.
    std::string error;
    std::string rawResult;
    nlohmann::json result;
};

struct SocialAccessToken {
    std::string userId;
    std::string tokenString;
};

class SocialClient {
public:
    /// The device store keys of the remembered sign-in.
    static constexpr const char* kTokenKey = "SocialAccessToken";
    static constexpr const char* kUserKey = "SocialUserId";

    explicit SocialClient(engine::Engine& engine);

    /// Reads the remembered sign-in and checks it with the service; `onDone` runs once the
    /// answer is in (at once when nothing is remembered). A refused token is forgotten; with no
    /// answer `onDone` never runs.
    void Init(std::function<void()> onDone);
    [[nodiscard]] bool IsLoggedIn() const { return !token_.tokenString.empty(); }
    [[nodiscard]] const SocialAccessToken& CurrentAccessToken() const { return token_; }

    /// Signs in; the result always comes back, an error one when the service does not answer.
    void LogInWithPassword(const std::string& name, const std::string& password,
                           std::function<void(const SocialLoginResult&)> onResult);
    /// Makes the account, then signs in with it.
    void CreateAccount(const std::string& name, const std::string& password, const std::string& firstName,
                       std::function<void(const SocialLoginResult&)> onResult);
    /// Forgets the sign-in here and in the device store.
    void LogOut();
    /// Writes the sign-in to the device store again (after the store was cleared).
    void Remember();

    /// A Graph read of `path` ("/me?fields=first_name"); no reply, no callback.
    void Get(const std::string& path, std::function<void(const GraphResult&)> onResult);
    /// A post to the signed-in player's feed; its reply is only logged.
    void FeedShare(const std::string& link, const std::string& linkName, const std::string& caption,
                   const std::string& description, const std::string& picture);
    /// The bytes at `url` (http or https) when it answers 200; otherwise no callback (logged).
    void Download(const std::string& url, std::function<void(const std::string&)> onBytes);

    /// Percent-encodes a path segment, so an id can never change the path it goes into.
    static std::string EscapeSegment(const std::string& text);

private:
    using LoginCallback = std::function<void(const SocialLoginResult&)>;

    void SignIn(const std::string& name, const std::string& password, LoginCallback onResult);
    /// Posts `body` to `path`. Without a client the result is "none" at once; without a reply it is
    /// an error; a reply goes to `onAnswer`, which must call the callback it is given once.
    void SendLoginRequest(const std::string& path, const nlohmann::json& body, LoginCallback onResult,
                          std::function<void(const HttpReply&, const OnlineReply&, const LoginCallback&)> onAnswer);

    engine::Engine& engine_;
    SocialAccessToken token_;  // the token text is never logged
};

}  // namespace bobblimo

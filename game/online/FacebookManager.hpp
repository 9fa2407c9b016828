// The social-network client of the game: the remembered sign-in at start, the sign-in through the
// in-game panel (name and password, or a new account), the completion that signs the back-end in,
// the player's and the friends' pictures, the friends list, sign-out and the score post.
// One per run; survives scene changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "game/online/FriendData.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
class Image;
}

namespace bobblimo {

struct SocialLoginResult;

/// What the sign-in panel is told after a sign-in or an account creation.
struct SignInResult {
    bool success = false;
    /// The client's `status` after the result ("Success - Check log for details", ...).
    std::string status;
    /// A line for the player ("Wrong name or password.", "No answer from the server.").
    std::string message;
};

class FacebookManager : public engine::Behaviour {
public:
    static inline engine::Ref<FacebookManager> THIS;
    /// The social-network user id of the signed-in player.
    static inline std::string userID;
    /// The player's first name; empty until fetched.
    static inline std::string userName;
    /// The friends who also play, and the player.
    static inline std::vector<std::shared_ptr<FriendData>> Friends;
    /// Sprite name of the player's picture; empty until downloaded.
    static inline std::string profilePic;

    /// Opens the sign-in panel; set by the panel's side. Without it CallFBLogin only logs.
    static inline std::function<void()> openSignInPanel;
    /// Raised after every password sign-in or account creation has its result.
    static inline engine::Event<const SignInResult&> OnSignInResult;

    /// A sign-in waits to be started on the next frame.
    bool LoginEnable = false;
    /// The sign-in buttons of the map and of the settings panel: shown while signed out.
    engine::Ref<engine::GameObject> facebookButton;
    engine::Ref<engine::GameObject> SettingfacebookButton;
    std::string facebookPlayerID;
    std::string lastResponse;
    std::string status = "Ready";
    /// True while a sign-in is outstanding.
    bool loginOnce = false;

    [[nodiscard]] const std::string& LastResponse() const { return lastResponse; }
    [[nodiscard]] const std::string& Status() const { return status; }

    /// Whether a server address is configured (and this build can reach it): the sign-in
    /// buttons show only then.
    [[nodiscard]] static bool OnlineEnabled(engine::Engine& engine);
    /// Whether the social network has a signed-in user.
    [[nodiscard]] bool IsLoggedIn() const;

    /// Starts a sign-in: opens the panel (ignored while one is outstanding).
    void CallFBLogin();
    void CallFBLoginForPublish() { CallFBLogin(); }
    /// The panel's sign-in; its result runs the sign-in handling and raises OnSignInResult. Ignored
    /// while an earlier one waits for its answer (which always comes, a failure too).
    void SignInWithPassword(const std::string& name, const std::string& password);
    /// Makes the account, then signs in with it; the same result handling.
    void CreateAccount(const std::string& name, const std::string& password, const std::string& firstName);
    /// The panel closed without signing in.
    void SignInCancelled();
    /// Signs out: buttons back, the hub signs out and goes, the picture goes, the map reloads.
    void CallFBLogout();
    /// Posts the current score; signed out, a sign-in starts and the post follows it.
    void Share();
    /// The sign-in completion: stores "Facebook_Logged", hides the buttons, fetches the picture
    /// and the first name and signs the back-end in.
    void LoggedSuccefull();
    void GetFriendsPicture();

    /// Appends unless a record with the same userID is in the list.
    static void AddFriend(const std::shared_ptr<FriendData>& record);
    /// The first record with that userID gets the picture.
    static void SetPicture(const std::string& forUserID, const std::string& picture);
    /// A new record of the player: the hub's facebookUserID and UserID, and profilePic.
    [[nodiscard]] static std::shared_ptr<FriendData> GetCurrentUserAsFriend();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetStatics();

private:
    void InitCompleted();
    void HandleResult(const SocialLoginResult& result);
    /// The checks both panel requests share: false (and no request) without a name and password,
    /// or while one still waits.
    bool StartPanelRequest(const std::string& name, const std::string& password);
    void GetOwnPicture();
    /// The scene's sign-in buttons ("FacebookButton", "SettingfacebookButton"), shown while signed out.
    void FindButtons();
    /// Registers `image`'s top-left 128 × 128 as a sprite; returns its name.
    std::string MakePicture(const std::string& name, const std::string& bytes);
    void ShowButtons(bool shown);

    bool initStarted_ = false;
    bool requestSent_ = false;  // a password sign-in or account creation waits for its answer
    bool shareOnLogin_ = false;
    engine::Subscription<> shareSubscription_;
    engine::Subscription<> loginButton_;
    engine::Subscription<> logoutButton_;
    engine::Subscription<> shareButton_;
    engine::Subscription<const std::string&> sceneLoaded_;
    Lifetime life_;
};

}  // namespace bobblimo

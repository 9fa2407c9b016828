/*
 * Runs the player's social sign-in and what follows from it: the buttons, the name and pictures,
 * sharing and sign-out. One object, held in THIS, lives across scenes. A session found at start-up
 * and a successful answer to the sign-in panel both lead to LoggedSuccefull, which fills the
 * shared statics and hands the token to NetworkManager. loginOnce is held from opening the panel
 * until HandleResult, and requestSent_ from sending a request until its answer, so neither step
 * overlaps itself.
 */
#include "game/online/FacebookManager.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/online/BackendClient.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/SocialClient.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "platform/net/NetServices.hpp"
#include "platform/net/PngPicture.hpp"

namespace bobblimo {

namespace {

// Matches the width and height of 128 written out in the two picture requests below; change them
// together.
constexpr int kPictureSide = 128;

// Known codes get a fixed sentence; an unknown one falls back to the reply's own error text, if it
// has some.
std::string PlayerMessage(const SocialLoginResult& result) {
    if (result.errorCode == "bad_credentials") return "Wrong name or password.";
    if (result.errorCode == "name_taken") return "That name is taken. Choose another one.";
    if (result.errorCode == "no_reply") return "No answer from the server. Try again later.";
    if (result.errorCode == "rate_limited") return "Too many tries. Wait a moment and try again.";
    if (!result.error.empty()) return "Sign-in failed: " + result.error;
    return "Sign-in failed.";
}

}  // namespace

bool FacebookManager::OnlineEnabled(engine::Engine& engine) { return engine.Service<NetServices>().enabled(); }

bool FacebookManager::IsLoggedIn() const { return engine().Service<SocialClient>().IsLoggedIn(); }

void FacebookManager::Awake() {
    // The first object stays. A later one is destroyed and returns before it subscribes, so a
    // button press is not handled twice.
    if (THIS && THIS.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    THIS = this;
    engine().DontDestroyOnLoad(gameObject());
    // The menus' sign-in, sign-out and share buttons.
    loginButton_ = engine::Subscription<>(AnimationManager::OnFaceBookLogin, [this] { CallFBLogin(); });
    logoutButton_ = engine::Subscription<>(AnimationManager::OnFaceBookLogout, [this] { CallFBLogout(); });
    shareButton_ = engine::Subscription<>(AnimationManager::OnShare, [this] { Share(); });
}

void FacebookManager::OnEnable() {
    // A duplicate must not start anything; Awake left THIS pointing at the first object.
    if (THIS.get() != this) return;
    FindButtons();
    // Each scene brings its own buttons: they show only while signed out.
    sceneLoaded_ = engine::Subscription<const std::string&>(engine().scenes().sceneLoaded, [this](const std::string&) {
        FindButtons();
        ShowButtons(!IsLoggedIn());
    });
    engine().log().Info("init facebook");
    // Switching the object off and on comes through here again, but Init is called once per
    // object.
    if (initStarted_) return;
    initStarted_ = true;
    engine().Service<SocialClient>().Init(life_.Guard([this] { InitCompleted(); }));
}

void FacebookManager::InitCompleted() {
    const bool signedIn = engine().Service<SocialClient>().IsLoggedIn();
    engine().log().Info(std::string("FB.Init completed: Is user logged in? ") + (signedIn ? "True" : "False"));
    if (signedIn) LoggedSuccefull();
}

void FacebookManager::Update() {
    // LoginEnable is a request flag: Share sets it, and the next Update clears it and opens the
    // sign-in once.
    if (THIS.get() != this || !LoginEnable) return;
    LoginEnable = false;
    CallFBLogin();
}

void FacebookManager::OnDestroy() {
    if (THIS.get() == this) THIS.reset();
}

// Opens the panel only; the request comes from SignInWithPassword or CreateAccount. The panel must
// end in an answer or in SignInCancelled, since HandleResult clears loginOnce and until then
// further presses do nothing.
void FacebookManager::CallFBLogin() {
    if (loginOnce) return;
    loginOnce = true;
    engine().log().Info("login");
    if (openSignInPanel) {
        openSignInPanel();
    } else {
        engine().log().Info("no sign-in panel in this build");
        // Without a panel no result will come to clear the flag, so it is cleared here and the
        // button can be pressed again.
        loginOnce = false;
    }
}

// Gate for both panel requests. Empty fields are answered at once through OnSignInResult with the
// status unchanged; a second press while a request is out is dropped without an event.
bool FacebookManager::StartPanelRequest(const std::string& name, const std::string& password) {
    if (name.empty() || password.empty()) {
        OnSignInResult.Raise(SignInResult{false, status, "Enter your account name and password."});
        return false;
    }
    if (requestSent_) return false;
    requestSent_ = true;
    loginOnce = true;
    return true;
}

void FacebookManager::SignInWithPassword(const std::string& name, const std::string& password) {
    if (!StartPanelRequest(name, password)) return;
    engine().Service<SocialClient>().LogInWithPassword(
        name, password, life_.Guard([this](const SocialLoginResult& result) { HandleResult(result); }));
}

void FacebookManager::CreateAccount(const std::string& name, const std::string& password, const std::string& firstName) {
    if (!StartPanelRequest(name, password)) return;
    engine().Service<SocialClient>().CreateAccount(
        name, password, firstName.empty() ? name : firstName,
        life_.Guard([this](const SocialLoginResult& result) { HandleResult(result); }));
}

// Takes the same path as an answer, so loginOnce is released and listeners are told. A request
// already sent is not recalled: its answer can still sign the player in.
void FacebookManager::SignInCancelled() {
    SocialLoginResult result;
    result.cancelled = true;
    result.rawResult = "{\"cancelled\":true}";
    HandleResult(result);
}

void FacebookManager::HandleResult(const SocialLoginResult& result) {
    loginOnce = false;
    // A cancel does not answer a request that is out, so requestSent_ stays set and a new one is
    // refused until the real answer comes.
    if (!result.cancelled) requestSent_ = false;
    engine::Log& log = engine().log();
    bool success = false;
    // The order decides: an error wins over a cancel, and success needs a non-empty raw reply with
    // neither. The null and empty cases leave status as it was.
    if (result.none) {
        lastResponse = "Null Response\n";
    } else if (!result.error.empty()) {
        status = "Error - Check log for details";
        lastResponse = "Error Response:\n" + result.rawResult;
        log.Info("sign-in error: " + result.error);
    } else if (result.cancelled) {
        status = "Cancelled - Check log for details";
        lastResponse = "Cancelled Response:\n" + result.rawResult;
    } else if (!result.rawResult.empty()) {
        status = "Success - Check log for details";
        lastResponse = "Success Response:\n" + result.rawResult;
        success = true;
    } else {
        lastResponse = "Empty Response\n";
    }
    log.Info(lastResponse);
    if (success) LoggedSuccefull();
    std::string message = success ? "Signed in." : result.cancelled ? "Not signed in." : PlayerMessage(result);
    if (result.none) message = "Online play is off in this build.";
    OnSignInResult.Raise(SignInResult{success, status, message});
}

void FacebookManager::FindButtons() {
    // Looks up only a reference that is empty. Inactive objects count, because ShowButtons may
    // have hidden the button.
    if (!facebookButton)
        if (engine::GameObject* button = engine().FindIncludingInactive("FacebookButton")) facebookButton = button;
    if (!SettingfacebookButton)
        if (engine::GameObject* button = engine().FindIncludingInactive("SettingfacebookButton"))
            SettingfacebookButton = button;
}

void FacebookManager::ShowButtons(bool shown) {
    FindButtons();
    if (facebookButton) facebookButton->SetActive(shown);
    if (SettingfacebookButton) SettingfacebookButton->SetActive(shown);
}

void FacebookManager::LoggedSuccefull() {
    SocialClient& social = engine().Service<SocialClient>();
    if (!social.IsLoggedIn()) return;
    engine::KeyValueStore& store = engine().store();
    store.SetInt(StoreKeys::Facebook_Logged, 1);
    store.Save();
    ShowButtons(false);
    const SocialAccessToken token = social.CurrentAccessToken();
    // The ids are set before the calls below: GetOwnPicture reads userID, and facebookUserID is in
    // place when the hub starts its own login.
    facebookPlayerID = token.userId;
    userID = token.userId;
    GetOwnPicture();
    social.Get("/me?fields=first_name", life_.Guard([](const GraphResult& result) {
        if (!result.error.empty() || !result.result.is_object()) return;
        const auto name = result.result.find("first_name");
        if (name != result.result.end() && name->is_string()) userName = name->get<std::string>();
    }));
    NetworkManager::facebookUserID = token.userId;
    if (NetworkManager* hub = NetworkManager::THIS.get()) hub->LoginWithFB(token.tokenString);
}

// Returns the registered sprite's name, or an empty string when the bytes do not decode or
// registering fails; callers test for empty and keep the earlier picture.
std::string FacebookManager::MakePicture(const std::string& name, const std::string& bytes) {
    std::string error;
    const auto image = PngPicture::Decode(bytes, error);
    if (!image) {
        engine().log().Info("picture " + name + " not shown: " + error);
        return {};
    }
    const std::string sprite = "OnlinePicture/" + name;
    const engine::Sprite* made = engine().Service<engine::SpriteLibrary>().Register(
        sprite, PngPicture::TopLeft(*image, kPictureSide), 1.0F, {0.0F, 0.0F});
    return made != nullptr ? sprite : std::string();
}

void FacebookManager::GetOwnPicture() {
    engine().log().Info("get pic");
    SocialClient& social = engine().Service<SocialClient>();
    // A copy, because userID is static and may change before the replies arrive, while the sprite
    // must keep the id it was asked for.
    const std::string me = userID;
    // Two steps: redirect=false asks for JSON with the address in data.url instead of the image
    // itself, then Download fetches the bytes.
    social.Get("/" + SocialClient::EscapeSegment(me) + "/picture?g&width=128&height=128&redirect=false",
               life_.Guard([this, me](const GraphResult& result) {
                   if (!result.error.empty() || !result.result.is_object()) return;
                   const auto data = result.result.find("data");
                   if (data == result.result.end() || !data->is_object()) return;
                   const auto url = data->find("url");
                   if (url == data->end() || !url->is_string()) return;
                   engine().Service<SocialClient>().Download(
                       url->get<std::string>(), life_.Guard([this, me](const std::string& bytes) {
                           const std::string picture = MakePicture(me, bytes);
                           if (picture.empty()) return;
                           profilePic = picture;
                           // Friends are matched by the game's user id here, not by the social id
                           // in `me`. Without such a record only profilePic carries the picture.
                           SetPicture(NetworkManager::UserID(), profilePic);
                           if (NetworkManager* hub = NetworkManager::THIS.get()) hub->PlayerPictureLoaded();
                       }));
               }));
}

// One request lists the friends with their picture addresses, then each one that already has a
// record in Friends gets its own download.
void FacebookManager::GetFriendsPicture() {
    engine().Service<SocialClient>().Get(
        "me/friends?fields=picture.width(128).height(128)", life_.Guard([this](const GraphResult& result) {
            if (!result.error.empty()) {
                engine().log().Info(result.error);
                return;
            }
            if (!result.result.is_object()) return;
            const auto data = result.result.find("data");
            if (data == result.result.end() || !data->is_array()) return;
            for (const auto& entry : *data) {
                if (!entry.is_object()) continue;
                const auto id = entry.find("id");
                if (id == entry.end() || !id->is_string()) continue;
                // Walks picture, data, url one key at a time; a level that is missing or not an
                // object makes the pointer null, and that friend is skipped.
                const nlohmann::json* url = &entry;
                for (const char* step : {"picture", "data", "url"}) {
                    const auto next = url->is_object() ? url->find(step) : url->end();
                    url = next != url->end() ? &*next : nullptr;
                    if (url == nullptr) break;
                }
                if (url == nullptr || !url->is_string()) continue;
                const std::string facebookId = id->get<std::string>();
                const auto record = std::find_if(Friends.begin(), Friends.end(), [&](const auto& r) {
                    return r && r->FacebookID == facebookId;
                });
                if (record == Friends.end()) continue;
                engine().Service<SocialClient>().Download(
                    url->get<std::string>(),
                    life_.Guard([this, target = std::weak_ptr<FriendData>(*record), facebookId](const std::string& bytes) {
                        const std::string picture = MakePicture(facebookId, bytes);
                        if (const auto friendRecord = target.lock(); friendRecord && !picture.empty())
                            friendRecord->picture = picture;
                    }));
            }
        }));
}

// Ends the social and the back-end session first. The hub is marked signed out before it is
// destroyed, and loading the map runs the sceneLoaded handler, which sets the new scene's buttons.
void FacebookManager::CallFBLogout() {
    engine().Service<SocialClient>().LogOut();
    engine().Service<BackendClient>().Forget();
    ShowButtons(true);
    if (NetworkManager* hub = NetworkManager::THIS.get()) {
        hub->SetIsLoggedIn(false);
        engine().Destroy(hub->gameObject());
    }
    profilePic.clear();
    if (MenuManager* menus = MenuManager::Instance.get(); menus != nullptr && menus->Loading)
        menus->Loading->SetActive(true);
    engine().scenes().LoadScene("map");
}

void FacebookManager::Share() {
    if (engine().Service<SocialClient>().IsLoggedIn()) {
        static const LevelEditorBase defaults;
        const LevelEditorBase& settings = LevelEditorBase::THIS != nullptr ? *LevelEditorBase::THIS : defaults;
        const std::string caption = "I just scored " + std::to_string(mainscript::Score()) + " points! Try to beat me!";
        engine().Service<SocialClient>().FeedShare(settings.androidSharingPath, "Bobblimo", caption, "Bobblimo",
                                                   engine().Service<NetServices>().settings().sharePicture);
        return;
    }
    // While signed out, the next Update opens the sign-in; the share waits for OnLoginEvent and
    // then runs this method again from the top.
    LoginEnable = true;
    engine().log().Info("not logged, logging");
    // One post per later sign-in, however often the player asked while signed out.
    if (!shareOnLogin_) {
        shareOnLogin_ = true;
        shareSubscription_ = engine::Subscription<>(NetworkManager::OnLoginEvent, life_.Guard([this] { Share(); }));
    }
}

// The first record for a userID stays; a later one with the same id is dropped, not merged.
void FacebookManager::AddFriend(const std::shared_ptr<FriendData>& record) {
    if (!record) return;
    const bool known = std::any_of(Friends.begin(), Friends.end(),
                                   [&record](const auto& r) { return r && r->userID == record->userID; });
    if (!known) Friends.push_back(record);
}

// Changes the first record with this id and stops; an unknown id changes nothing.
void FacebookManager::SetPicture(const std::string& forUserID, const std::string& picture) {
    for (const auto& record : Friends)
        if (record && record->userID == forUserID) {
            record->picture = picture;
            return;
        }
}

// Builds a fresh record at each call and does not add it to Friends. Its picture is a snapshot of
// profilePic, empty until GetOwnPicture has finished.
std::shared_ptr<FriendData> FacebookManager::GetCurrentUserAsFriend() {
    auto record = std::make_shared<FriendData>();
    record->FacebookID = NetworkManager::facebookUserID;
    record->userID = NetworkManager::UserID();
    record->picture = profilePic;
    return record;
}

// Statics outlive the object, so these are emptied by hand; dropping openSignInPanel also lets go
// of whatever it captured.
void FacebookManager::ResetStatics() {
    THIS.reset();
    userID.clear();
    userName.clear();
    Friends.clear();
    profilePic.clear();
    openSignInPanel = nullptr;
    OnSignInResult.Clear();
}

}  // namespace bobblimo

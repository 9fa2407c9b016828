// The sign-in panel in the real map scene against the real server: opened by the sign-in
// button, filled with typed keys, its result on its message line; the offline cases.
#include <gtest/gtest.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/ui/SignInPanel.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "tests/game/online/OnlineFixture.hpp"
#include "tests/game/online/ui/UiDriver.hpp"
#include "tests/platform/net/LoopbackPorts.hpp"

namespace bobblimo {
namespace {

using testing::ClickOn;
using testing::PressKey;
using testing::TypeText;

// Plays the sign-in panel on the headless map scene through clicks and keys, then reads the
// outcome from the object tree and the static state of NetworkManager and FacebookManager. A test
// that needs an account makes it first, and the device is opened before the scene is loaded. Input
// goes in frame by frame, while results that depend on the server are waited for with Pump or
// Settle. The offline variants run the same steps against a port that refuses or a server that
// stays silent.
class SignInPanelTest : public testing::OnlineFixture {
protected:
    // Relies on Find passing over inactive objects, so a hidden object and a missing one both
    // count as not shown.
    [[nodiscard]] bool Shown(const std::string& path) const { return engine_->Find(path) != nullptr; }
    // Finds the panel even when it is inactive. A missing panel or line gives an empty string, so
    // an empty result alone does not prove that the panel is there with nothing to say.
    [[nodiscard]] std::string Message() const {
        engine::GameObject* panel = engine_->FindIncludingInactive("SignInPanel");
        engine::Transform* line = panel != nullptr ? panel->transform().Find("Message") : nullptr;
        return line != nullptr ? line->gameObject().GetComponent<engine::Text>()->text : std::string();
    }
    /// The map's sign-in button opens the panel; the name and the password are typed, Tab between.
    void TypeIn(const std::string& name, const std::string& password) {
        // A fatal assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_TRUE(ClickOn(*engine_, "FacebookButton")) << "no sign-in button on the map";
        // ClickOn has already stepped the press and the release; the panel is looked for one frame
        // later.
        engine_->Step();
        ASSERT_TRUE(Shown("SignInPanel"));
        // Nothing clicks the name field first, so the panel has to open with that field taking the
        // keyboard.
        TypeText(*engine_, name);
        PressKey(*engine_, engine::Key::Tab);
        TypeText(*engine_, password);
    }
    // A panel that is gone counts as not waiting. A Pump on this therefore also ends when the
    // panel closes, which is why the tests check Shown afterwards.
    [[nodiscard]] bool Waiting() const { return SignInPanel::Instance && SignInPanel::Instance->waiting(); }
};

TEST_F(SignInPanelTest, TypedNameAndPasswordSignInAndThePanelGoes) {
    MakeAccount("ann", "Ann");
    OpenDevice();
    Load("map");
    EXPECT_FALSE(Shown("SignInPanel"));
    EXPECT_FALSE(Shown("SettingfacebookButton")) << "inside the closed settings panel";
    TypeIn("ann", kPassword);
    auto* secret = engine_->Find("SignInPanel/Password")->GetComponent<engine::InputField>();
    EXPECT_EQ(secret->text(), kPassword);
    // text() is what was typed and textComponent is what is drawn; masking may change only the
    // second.
    EXPECT_EQ(secret->textComponent->text.find("long"), std::string::npos) << "the password shows masked";
    // Return submits straight from the password field, without a click on the sign-in button.
    PressKey(*engine_, engine::Key::Return);
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); }));
    Settle();
    EXPECT_FALSE(Shown("SignInPanel"));
    EXPECT_FALSE(Shown("FacebookButton")) << "hidden while signed in";
    EXPECT_EQ(engine_->Find("PlayerCard/Greetings")->GetComponent<engine::Text>()->text, "Hello, Ann!");
    auto* own = engine_->Find("PlayerCard/PlayerAvatar")->GetComponent<engine::UIImage>();
    EXPECT_TRUE(own->enabled());
    EXPECT_EQ(own->sprite, FacebookManager::profilePic);
    EXPECT_FALSE(engine_->input().textInputWanted()) << "the keyboard goes with the panel";

    // The settings panel offers sign-out now, not sign-in; sign-out brings the button back.
    ASSERT_TRUE(ClickOn(*engine_, "Settings"));
    EXPECT_FALSE(Shown("MenuSettings/SettingfacebookButton"));
    ASSERT_TRUE(ClickOn(*engine_, "MenuSettings/SignOut"));
    // Signing out loads a scene, so the load has to finish before the button is waited for.
    FinishLoad();
    ASSERT_TRUE(Pump([this] { return Shown("FacebookButton"); }, 5.0));
    EXPECT_FALSE(NetworkManager::SignedIn());
    // Asked last, so that the log covers the sign-in as well as the sign-out.
    EXPECT_FALSE(Logged(kPassword)) << "the password is never logged";
}

TEST_F(SignInPanelTest, AnAccountIsMadeFromTheSamePanelAndAWrongPasswordSaysSo) {
    MakeAccount("ann", "Ann");
    OpenDevice();
    Load("map");
    TypeIn("ann", "not the password");
    ASSERT_TRUE(ClickOn(*engine_, "SignInPanel/SignIn"));
    // Read before any Pump, because the server's answer replaces this message.
    EXPECT_EQ(Message(), SignInPanel::kWaiting);
    EXPECT_FALSE(engine_->Find("SignInPanel/SignIn")->GetComponent<engine::Button>()->interactable);
    // Waits for the end of the request and not for SignedIn, which a refused password never turns
    // true.
    ASSERT_TRUE(Pump([this] { return !Waiting(); }));
    EXPECT_FALSE(NetworkManager::SignedIn());
    EXPECT_TRUE(Shown("SignInPanel")) << "the player can try again";
    EXPECT_FALSE(Message().empty());
    EXPECT_NE(Message(), SignInPanel::kWaiting);
    // Copied now because the next attempts overwrite the message line; its wording is checked at
    // the end.
    const std::string wrong = Message();

    // Empty fields never reach the server.
    engine_->Find("SignInPanel/Password")->GetComponent<engine::InputField>()->SetText("");
    // This click also shows that the button, disabled while waiting, takes input again after a
    // failure.
    ASSERT_TRUE(ClickOn(*engine_, "SignInPanel/SignIn"));
    // No Pump comes between the click and this check: the panel answers by itself.
    EXPECT_EQ(Message(), SignInPanel::kEmpty);

    // A new name and a password, then "Create account".
    auto* name = engine_->Find("SignInPanel/AccountName")->GetComponent<engine::InputField>();
    name->SetText("");
    // The last click was on the sign-in button, so the name field needs the focus back before
    // typing.
    ASSERT_TRUE(ClickOn(*engine_, "SignInPanel/AccountName"));
    TypeText(*engine_, "bea");
    PressKey(*engine_, engine::Key::Tab);
    TypeText(*engine_, "another long password");
    ASSERT_TRUE(ClickOn(*engine_, "SignInPanel/CreateAccount"));
    ASSERT_TRUE(Pump([] { return NetworkManager::SignedIn(); }));
    Settle();
    EXPECT_FALSE(Shown("SignInPanel"));
    // No display name was entered, so the account name serves as the user name.
    EXPECT_EQ(FacebookManager::userName, "bea");
    EXPECT_FALSE(Logged("another long password"));
    EXPECT_FALSE(Logged("not the password"));
    EXPECT_NE(wrong.find("password"), std::string::npos) << wrong;
}

TEST_F(SignInPanelTest, EscapeClosesThePanelAndTheButtonWorksAgain) {
    OpenDevice();
    Load("map");
    ASSERT_TRUE(ClickOn(*engine_, "FacebookButton"));
    engine_->Step();
    TypeText(*engine_, "ann");
    PressKey(*engine_, engine::Key::Escape);
    EXPECT_FALSE(Shown("SignInPanel"));
    EXPECT_FALSE(FacebookManager::THIS->loginOnce) << "a closed panel is no sign-in in progress";
    ASSERT_TRUE(ClickOn(*engine_, "FacebookButton"));
    engine_->Step();
    EXPECT_TRUE(Shown("SignInPanel"));
    // Only the name was typed before Escape; whether the name is kept is left open here.
    EXPECT_EQ(engine_->Find("SignInPanel/Password")->GetComponent<engine::InputField>()->text(), "");
}

/// Offline: nothing listening, or a server that takes the connection and never answers. The
/// panel says so, and the game goes on meanwhile: a level can be chosen and played.
class SignInOffline : public SignInPanelTest, public ::testing::WithParamInterface<bool> {};

// Runs two attempts: the first fails after its panel was closed and a level started, the second
// fails with the panel open so that its message can be read.
TEST_P(SignInOffline, ThePanelSaysTheServerCannotBeReachedAndTheGameGoesOn) {
    const bool silent = GetParam();
    // Made in both cases, though its port is used only in the silent one. As a local of the test
    // body it stays up through both attempts.
    testing::SilentServer quiet;
    const std::uint16_t port = silent ? quiet.port() : testing::RefusingPort();
    OpenDevice(nullptr, "http://127.0.0.1:" + std::to_string(port));
    Load("map");
    TypeIn("ann", kPassword);
    PressKey(*engine_, engine::Key::Return);
    // Only the silent server ensures that the request is still out this soon; a refused connection
    // may already have failed.
    if (silent) {
        EXPECT_EQ(Message(), SignInPanel::kWaiting);
    }

    // While the sign-in is out, the panel closes and a level starts.
    PressKey(*engine_, engine::Key::Escape);
    // TypeIn left the pointer on the centre of the sign-in button.
    engine_->input().QueuePointerMove({5, 5});  // off the buttons, over the map
    engine_->Step();
    ASSERT_TRUE(InitScriptName::InitScript::Instance->OnLevelClicked(1));
    engine_->FindIncludingInactive("MenuPlay")->GetComponent<AnimationManager>()->Play();
    FinishLoad();
    EXPECT_EQ(engine_->scenes().activeSceneName(), "game");
    // Gives the abandoned request time to end; loginOnce is expected to be clear only after that.
    Settle();
    EXPECT_FALSE(NetworkManager::SignedIn());
    EXPECT_FALSE(FacebookManager::THIS->loginOnce) << "the failed request ended the sign-in";

    // From the level's settings panel: the panel, and its message once the request fails.
    engine_->FindIncludingInactive("MenuSettings")->SetActive(true);
    engine_->Step();
    ASSERT_TRUE(ClickOn(*engine_, "MenuSettings/SettingfacebookButton"));
    engine_->Step();
    ASSERT_TRUE(Shown("SignInPanel"));
    TypeText(*engine_, "ann");
    PressKey(*engine_, engine::Key::Tab);
    TypeText(*engine_, kPassword);
    PressKey(*engine_, engine::Key::Return);
    // The silent server sends nothing, so the wait has to outlast the client's own time limit.
    ASSERT_TRUE(Pump([this] { return !Waiting(); }, 10.0));
    EXPECT_TRUE(Shown("SignInPanel"));
    const std::string message = Message();
    EXPECT_NE(message.find("server"), std::string::npos) << message;
    EXPECT_FALSE(NetworkManager::SignedIn());
}

// False runs as "Stopped" with a refusing port, true as "NeverAnswers" with the silent server.
INSTANTIATE_TEST_SUITE_P(Server, SignInOffline, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "NeverAnswers" : "Stopped"; });

TEST_F(SignInPanelTest, WithoutAServerAddressNothingOnlineIsBuilt) {
    OpenDevice(nullptr, "-");
    Load("map");
    // The search includes inactive objects, so a part that was built and merely hidden fails too.
    for (const char* name : {"FacebookButton", "SignInPanel", "PlayerCard", "AvatarManager", "Leadboard",
                             "Offlineleadboard", "SettingfacebookButton", "SignOut"})
        EXPECT_EQ(engine_->FindIncludingInactive(name), nullptr) << name;
}

}  // namespace
}  // namespace bobblimo

// The in-game sign-in panel: account name and password typed on the keyboard, "Sign in" and
// "Create account", and a line that tells the player how it went.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace bobblimo {

struct SignInResult;

/// Opened by the social client's sign-in (through the hook the builder installs); hands the
/// typed name and password to FacebookManager and shows its result. The password lives only in
/// its field: it is never logged, stored or shown, and the field is emptied whenever the panel
/// opens or a sign-in succeeds. Closing the panel without signing in tells the client the
/// sign-in was cancelled (unless a request is still out: its result does that).
class SignInPanel : public engine::Behaviour {
public:
    /// The panel of the current scene (each scene builds its own).
    static inline engine::Ref<SignInPanel> Instance;

    static constexpr const char* kWaiting = "Signing in...";
    static constexpr const char* kEmpty = "Enter your account name and password.";
    static constexpr const char* kOffline = "Online play is not available right now.";
    static constexpr const char* kNoAnswer = "The server did not answer. Check your connection and try again.";

    engine::Ref<engine::InputField> accountName;
    engine::Ref<engine::InputField> password;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Button> signInButton;
    engine::Ref<engine::Button> createButton;
    /// Without any result after this long (game-independent seconds), the panel says so and lets
    /// the player try again.
    float noAnswerSeconds = 12.0F;

    /// Shows the panel (the hook of FacebookManager::CallFBLogin).
    void Open();
    void SignIn();
    void CreateAccount();
    [[nodiscard]] bool waiting() const { return waiting_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Checks the fields; false (with a message) when something is missing.
    bool Ready();
    void StartWaiting();
    void StopWaiting();
    void OnResult(const SignInResult& result);
    void SetMessage(const std::string& text);

    engine::Subscription<const SignInResult&> result_;
    engine::Subscription<const std::string&> nameSubmit_;
    engine::Subscription<const std::string&> passwordSubmit_;
    bool waiting_ = false;
    bool signedIn_ = false;
    bool focusPending_ = false;
    double waitStarted_ = 0.0;
};

}  // namespace bobblimo

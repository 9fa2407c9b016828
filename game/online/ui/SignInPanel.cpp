/*
 * Runs the sign-in dialog from opening to result. OnEnable resets the state and subscribes to
 * results and to the fields' submit events; SignIn and CreateAccount pass through Ready and
 * StartWaiting before they call FacebookManager. OnResult hides the panel on success and otherwise
 * leaves it open with the message. waiting_ blocks a second request and, together with signedIn_,
 * tells OnDisable whether closing counts as a cancel.
 */
#include "game/online/ui/SignInPanel.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "game/online/FacebookManager.hpp"

namespace bobblimo {

void SignInPanel::Open() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void SignInPanel::OnEnable() {
    Instance = this;
    signedIn_ = false;
    waiting_ = false;
    result_ = engine::Subscription<const SignInResult&>(FacebookManager::OnSignInResult,
                                                        [this](const SignInResult& r) { OnResult(r); });
    if (engine::InputField* field = password.get()) {
        field->SetText("");
        // Enter in the password signs in; in the name it moves on to the password.
        passwordSubmit_ = engine::Subscription<const std::string&>(field->onSubmit, [this](const std::string&) { SignIn(); });
    }
    if (engine::InputField* field = accountName.get())
        nameSubmit_ = engine::Subscription<const std::string&>(field->onSubmit, [this](const std::string&) {
            // With the password still empty, Enter moves the focus there; with both typed it signs
            // in directly.
            if (engine::InputField* next = password.get(); next != nullptr && next->text().empty())
                next->ActivateInputField();
            else
                SignIn();
        });
    SetMessage(FacebookManager::THIS ? "" : kOffline);
    // Also turns the buttons back on if the panel was closed while a request was out.
    StopWaiting();
    // The fields become active with the panel, after this call: focus them on the next frame.
    focusPending_ = true;
}

void SignInPanel::OnDisable() {
    // Assigning an empty subscription ends the old one, so a hidden panel no longer reacts to
    // results or submits.
    result_ = {};
    nameSubmit_ = {};
    passwordSubmit_ = {};
    if (engine::InputField* field = password.get()) field->SetText("");
    if (signedIn_ || waiting_) return;
    if (FacebookManager* social = FacebookManager::THIS.get()) social->SignInCancelled();
}

void SignInPanel::Update() {
    if (focusPending_) {
        focusPending_ = false;
        engine::InputField* name = accountName.get();
        engine::InputField* secret = password.get();
        // The account name is not cleared between openings, so a name typed earlier sends the
        // focus straight to the password.
        if (name != nullptr && secret != nullptr && !name->text().empty())
            secret->ActivateInputField();
        else if (name != nullptr)
            name->ActivateInputField();
    }
    // Unscaled time keeps running when the game's time is slowed or paused.
    if (waiting_ && engine().time().unscaledTime() - waitStarted_ > static_cast<double>(noAnswerSeconds)) {
        // Only the wait ends here; result_ stays subscribed, so a late answer still reaches
        // OnResult.
        StopWaiting();
        SetMessage(kNoAnswer);
    }
}

bool SignInPanel::Ready() {
    if (waiting_) return false;
    if (!FacebookManager::THIS) {
        SetMessage(kOffline);
        return false;
    }
    if (!accountName || !password || accountName->text().empty() || password->text().empty()) {
        SetMessage(kEmpty);
        return false;
    }
    return true;
}

void SignInPanel::SignIn() {
    if (!Ready()) return;
    // Comes before the request: if the answer arrived inside the call, a later StartWaiting would
    // leave the panel waiting for nothing.
    StartWaiting();
    FacebookManager::THIS->SignInWithPassword(accountName->text(), password->text());
}

void SignInPanel::CreateAccount() {
    if (!Ready()) return;
    StartWaiting();
    // The account name doubles as the first name the greeting uses.
    FacebookManager::THIS->CreateAccount(accountName->text(), password->text(), accountName->text());
}

void SignInPanel::StartWaiting() {
    waiting_ = true;
    waitStarted_ = engine().time().unscaledTime();
    SetMessage(kWaiting);
    if (signInButton) signInButton->interactable = false;
    if (createButton) createButton->interactable = false;
}

void SignInPanel::StopWaiting() {
    waiting_ = false;
    if (signInButton) signInButton->interactable = true;
    if (createButton) createButton->interactable = true;
}

void SignInPanel::OnResult(const SignInResult& result) {
    StopWaiting();
    SetMessage(result.message);
    if (!result.success) return;
    // Set before SetActive, because OnDisable reads it and would otherwise report a finished
    // sign-in as cancelled.
    signedIn_ = true;
    if (engine::InputField* field = password.get()) field->SetText("");
    gameObject().SetActive(false);
}

void SignInPanel::SetMessage(const std::string& text) {
    if (engine::Text* line = message.get()) line->text = text;
}

}  // namespace bobblimo

/*
 * Keeps two lists of objects in step with NetworkManager's sign-in state, once when enabled and
 * again at each login or logout event.
 */
#include "game/online/ui/SignedInSwitch.hpp"

#include "game/online/NetworkManager.hpp"

namespace bobblimo {

void SignedInSwitch::OnEnable() {
    login_ = engine::Subscription<>(NetworkManager::OnLoginEvent, [this] { Apply(); });
    logout_ = engine::Subscription<>(NetworkManager::OnLogoutEvent, [this] { Apply(); });
    // The state may have changed while nothing was subscribed, so it is applied at once.
    Apply();
}

void SignedInSwitch::OnDisable() {
    login_ = {};
    logout_ = {};
}

void SignedInSwitch::Apply() {
    const bool signedIn = NetworkManager::SignedIn();
    for (const auto& obj : signedInOnly)
        if (obj && obj->activeSelf() != signedIn) obj->SetActive(signedIn);
    for (const auto& obj : signedOutOnly)
        if (obj && obj->activeSelf() == signedIn) obj->SetActive(!signedIn);
}

}  // namespace bobblimo

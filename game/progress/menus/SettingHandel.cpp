/*
 * Sends every link button's address through one path that picks an opener, opens the address and
 * reports the result in the status text. The sign-in buttons go to the animation manager instead
 * and do nothing when none is set.
 */
#include "game/progress/menus/SettingHandel.hpp"

#include "game/progress/menus/AnimationManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "platform/web/LocalWebOpener.hpp"
#include "platform/web/WebOpeners.hpp"

namespace bobblimo {

void SettingHandel::OpenLink(const std::string& address) {
    // An opener set beforehand wins, then the engine's shared one, and a local one is made only if
    // both are empty. The choice stays in the member, so later links reuse it.
    if (!webOpener) webOpener = engine().Service<WebOpeners>().opener;
    if (!webOpener) webOpener = std::make_shared<LocalWebOpener>();
    const bool opened = webOpener->Open(address);
    if (status) status->text = opened ? "Opened in your browser" : "This link could not be opened";
}

void SettingHandel::FaceBookLogin() {
    if (manager) manager->FaceBookLogin();
}

void SettingHandel::FaceBookLogout() {
    if (manager) manager->FaceBookLogout();
}

void SettingHandel::RateAppInGooglePlay() { OpenLink(marketPlaceStoreAddress_Rate_Android); }
void SettingHandel::MoreApp() { OpenLink(marketMoreStoreAddress); }
void SettingHandel::SupportFn() { OpenLink(SupportLink); }
void SettingHandel::FaceBookLikeFn() { OpenLink(FaceBookLikeLink); }
void SettingHandel::TwiterFollowFn() { OpenLink(TwiterFollow); }
void SettingHandel::PrivacyPolices() { OpenLink(PrivacyLink); }

}  // namespace bobblimo

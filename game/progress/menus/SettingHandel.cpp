#include "game/progress/menus/SettingHandel.hpp"

#include "game/progress/menus/AnimationManager.hpp"
#include "platform/web/LocalWebOpener.hpp"

namespace bobblimo {

void SettingHandel::OpenLink(const std::string& address) {
    if (!webOpener) webOpener = std::make_shared<LocalWebOpener>();
    webOpener->Open(address);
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

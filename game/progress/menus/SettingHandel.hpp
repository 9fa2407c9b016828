// The settings panel's link and sign-in buttons.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class AnimationManager;
class IWebOpener;
}  // namespace bobblimo

namespace engine {
class Text;
}

namespace bobblimo {

class SettingHandel : public engine::Behaviour {
public:
    engine::Ref<AnimationManager> manager;
    /// Where links open; the engine's opener (the browser in the window game) unless set.
    std::shared_ptr<IWebOpener> webOpener;
    /// Where the panel tells the player what became of a link.
    engine::Ref<engine::Text> status;

    std::string marketPlaceStoreAddress_Rate_Android;
    std::string marketPlaceStoreAddress_Rate_Ios;
    std::string regularURLStoreAddress_Rate;
    std::string marketMoreStoreAddress;
    std::string marketMoreStoreAddress_Ios;
    std::string regularURLMoreStoreAddress;
    std::string PrivacyLink;
    std::string SupportLink;
    std::string FaceBookLikeLink;
    std::string TwiterFollow;

    void FaceBookLogin();
    void FaceBookLogout();
    void RateAppInGooglePlay();
    void MoreApp();
    void SupportFn();
    void FaceBookLikeFn();
    void TwiterFollowFn();
    void PrivacyPolices();

private:
    void OpenLink(const std::string& address);
};

}  // namespace bobblimo

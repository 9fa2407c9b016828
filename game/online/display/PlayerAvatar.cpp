/*
 * Keeps the player's picture hidden until FacebookManager::profilePic is filled, then shows it.
 */
#include "game/online/display/PlayerAvatar.hpp"

#include "engine/ui/UIImage.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"

namespace bobblimo {

void PlayerAvatar::OnEnable() {
    if (engine::UIImage* picture = image.get()) picture->SetEnabled(false);
    loaded_ = engine::Subscription<>(NetworkManager::OnPlayerPictureLoaded, [this] { ShowPicture(); });
    // The picture may have arrived before this object was enabled, when it was not subscribed; a
    // later one comes through the event.
    if (!FacebookManager::profilePic.empty()) ShowPicture();
}

void PlayerAvatar::OnDisable() {
    loaded_ = {};
    if (engine::UIImage* picture = image.get()) picture->SetEnabled(false);
}

void PlayerAvatar::ShowPicture() {
    engine::UIImage* picture = image.get();
    if (picture == nullptr || FacebookManager::profilePic.empty()) return;
    picture->sprite = FacebookManager::profilePic;
    picture->SetEnabled(true);
}

}  // namespace bobblimo

/*
 * Gives the friend records their pictures on the map when NetworkManager::OnFriendsOnMapLoaded
 * fires while this object is enabled. The record itself remembers its avatar, so a repeated event
 * reuses it and only hands the record over again, which lets FriendAvatar follow a changed level.
 */
#include "game/online/display/AvatarManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/display/FriendAvatar.hpp"

namespace bobblimo {

void AvatarManager::OnEnable() {
    loaded_ = engine::Subscription<>(NetworkManager::OnFriendsOnMapLoaded, [this] { OnFriendsOnMapLoaded(); });
}

void AvatarManager::OnDisable() { loaded_ = {}; }

void AvatarManager::OnFriendsOnMapLoaded() {
    engine::Scene scene = engine().scenes().activeScene();
    for (const auto& record : FacebookManager::Friends) {
        if (!record) continue;
        // A picture made on an earlier map is gone with that map.
        if (!record->avatar) {
            engine::GameObject* avatar = engine().templates().Instantiate(kTemplate, scene);
            // Ends the whole pass: the records after this one get neither a picture nor their data
            // until the event fires again.
            if (avatar == nullptr) return;  // logged by the templates
            avatar->transform().SetParent(&transform(), false);
            avatar->transform().SetLocalPosition({0.0F, 0.0F, 0.0F});
            avatars.emplace_back(avatar);
            record->avatar = avatar;
        }
        if (auto* picture = record->avatar->GetComponent<FriendAvatar>()) picture->SetFriendData(record);
    }
}

}  // namespace bobblimo

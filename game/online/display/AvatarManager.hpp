// The friends' pictures on the map: one "FriendAvatar" copy per friend record, placed when the
// friends' levels arrive.
#pragma once

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class AvatarManager : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "FriendAvatar";

    /// The pictures made, in the order of the friends list.
    std::vector<engine::Ref<engine::GameObject>> avatars;

    /// Each record of the friends list without a picture on this map gets a copy of the
    /// template under this object; then every record is handed to its picture.
    void OnFriendsOnMapLoaded();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription<> loaded_;
};

}  // namespace bobblimo

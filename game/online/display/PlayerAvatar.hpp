// The player's own picture, shown once it has been downloaded.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class UIImage;
}

namespace bobblimo {

class PlayerAvatar : public engine::Behaviour {
public:
    engine::Ref<engine::UIImage> image;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPicture();
    engine::Subscription<> loaded_;
};

}  // namespace bobblimo

/*
 * Picks the goal picture from targets by the level's current goal and sets it on the object's
 * image, both on enable and again on start; without an image it does nothing.
 */
#include "game/levels/TargetIcon.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/levels/LevelData.hpp"

namespace bobblimo {

void TargetIcon::OnEnable() {
    auto* image = gameObject().GetComponent<engine::UIImage>();
    if (image == nullptr) return;
    switch (LevelData::GetTarget()) {
        case TargetType::Top: image->sprite = targets[0]; break;
        case TargetType::Round: image->sprite = targets[1]; break;
        case TargetType::RescuePets: image->sprite = targets[2]; break;
    }
}

void TargetIcon::Start() { OnEnable(); }

}  // namespace bobblimo

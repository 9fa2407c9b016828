/*
 * Places an interface text over a world node by going from world to screen to canvas coordinates.
 * It works in LateUpdate, after the map has scrolled the camera in Update, so the number does not
 * trail a frame behind.
 */
#include "game/progress/map/MapNodeLabel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/progress/map/MapLevel.hpp"

namespace bobblimo {

void MapNodeLabel::LateUpdate() {
    engine::Camera* camera = engine::Camera::main(engine());
    auto* rect = gameObject().GetComponent<engine::UIRect>();
    // When a piece is missing, the text keeps its last place.
    if (!node || !canvas || camera == nullptr || rect == nullptr) return;
    const engine::Vec3 screen = camera->WorldToScreenPoint(node->transform().position());
    // Both anchors sit at the parent's zero corner and the pivot at the text's centre, so the
    // position is an offset from that corner to the centre.
    rect->anchorMin = rect->anchorMax = {0.0F, 0.0F};
    rect->pivot = {0.5F, 0.5F};
    rect->anchoredPosition = canvas->ScreenToCanvas({screen.x, screen.y});
    // A locked node shows its padlock instead of the number.
    if (const auto* level = node->GetComponent<MapLevel>())
        if (auto* text = gameObject().GetComponent<engine::Text>()) text->SetEnabled(!level->IsLocked);
}

}  // namespace bobblimo

/*
 * Dresses the level map with its worlds. Build asks MapPath for each world's stretch of the path,
 * then creates a backdrop stretched over it and a bare gate object, both under the holder. A sign
 * for the same world goes on a separate canvas, and its MapNodeLabel is handed the gate and that
 * canvas, which ties the sign to a spot on the map. Title supplies the words on the sign.
 */
#include "game/progress/map/MapWorlds.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/content/ArtNames.hpp"
#include "game/content/MapWorldArt.hpp"
#include "game/progress/map/MapNodeLabel.hpp"
#include "game/progress/map/MapPath.hpp"

namespace bobblimo {

namespace {

// Size of a backdrop picture in world units at scale 1; Build divides by it to turn a wanted size
// into a scale.
constexpr float kPictureWidth = static_cast<float>(kMapWorldWidth) / kMapWorldPixelsPerUnit;
constexpr float kPictureHeight = static_cast<float>(kMapWorldHeight) / kMapWorldPixelsPerUnit;
/// Behind the path (0) and the nodes, in front of the meadow that follows the camera (-100).
constexpr int kBackdropOrder = -90;

}  // namespace

std::string MapWorlds::Title(int world) {
    // Worlds count from 1, the names from 0. The clamp covers the name lookup alone: world 9 takes
    // the last name but is still printed as 9.
    const auto i = static_cast<std::size_t>(std::clamp(world, 1, static_cast<int>(kNames.size())) - 1);
    return "World " + std::to_string(world) + " · " + kNames[i];
}

void MapWorlds::Build(const engine::Scene& scene, engine::GameObject& holder, int count) {
    // Capped by the pictures there are, because the loop indexes them directly.
    const int worlds = std::min(MapPath::WorldCount(count), static_cast<int>(art::kMapWorlds.size()));
    engine::GameObject& signs = scene.CreateObject("WorldSigns");
    auto& canvas = signs.AddComponent<engine::Canvas>();
    canvas.sortOrder = 1;
    for (int w = 0; w < worlds; ++w) {
        const MapPath::Span span = MapPath::WorldSpan(w, count, kEndMargin);
        engine::GameObject& backdrop = scene.CreateObject("MapWorld" + std::to_string(w + 1), &holder.transform());
        // Centred on the stretch and scaled to fill it: a span from 10 to 34 gives a centre of 22
        // and a height of 24.
        backdrop.transform().SetLocalPosition({0.0F, 0.5F * (span.bottom + span.top), 1.0F});
        backdrop.transform().SetLocalScale({kBackdropWidth / kPictureWidth, (span.top - span.bottom) / kPictureHeight, 1.0F});
        auto& sprite = backdrop.AddComponent<engine::SpriteRenderer>();
        sprite.sprite = std::string(art::kMapWorlds[static_cast<std::size_t>(w)]);
        sprite.sortingOrder = kBackdropOrder;

        engine::GameObject& gate = scene.CreateObject("WorldGate" + std::to_string(w + 1), &holder.transform());
        gate.transform().SetLocalPosition(MapPath::GatePosition(w + 1));
        engine::GameObject& sign = scene.CreateObject("WorldSign" + std::to_string(w + 1), &signs.transform());
        sign.AddComponent<engine::UIRect>().Place({0.0F, 0.0F}, {0.0F, 0.0F}, {300.0F, 64.0F});
        sign.AddComponent<engine::UIImage>("panel_header").raycastTarget = false;  // drags go through to the map
        auto& follow = sign.AddComponent<MapNodeLabel>();
        follow.node = &gate;
        follow.canvas = &canvas;
        engine::GameObject& words = scene.CreateObject("Title", &sign.transform());
        words.AddComponent<engine::UIRect>().Place({0.5F, 0.5F}, {0.0F, 0.0F}, {290.0F, 60.0F});
        auto& text = words.AddComponent<engine::Text>(Title(w + 1));
        text.fontSize = 28.0F;
        text.bold = true;
    }
}

}  // namespace bobblimo

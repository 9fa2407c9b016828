#include "game/scenes/MapSceneBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/monetisation/MonetisationBuilder.hpp"
#include "game/online/OnlineBuilder.hpp"
#include "game/online/ui/OnlineUiBuilder.hpp"
#include "game/presentation/CameraSize.hpp"
#include "game/presentation/MultiresolutionMap.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "game/progress/map/MapNodeLabel.hpp"
#include "game/progress/map/MapPath.hpp"
#include "game/progress/map/MapWorlds.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuPanels.hpp"
#include "game/scenes/SceneMusic.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr const char* kNodeSprite = "level_node_open";
constexpr const char* kStarSprite = "star";
constexpr const char* kDotSprite = "map_path_dot";
/// The launcher's character stands at the last reached level.
constexpr const char* kMarkerSprite = "char_idle";
/// The node pictures are 0.64 units wide; the map shows them half as large again.
constexpr float kNodeScale = 1.5F;
constexpr int kDotsBetweenNodes = 5;

GameObject& Sprite(const Scene& scene, const std::string& name, const char* picture, int order,
                   engine::Transform* parent, engine::Vec3 local) {
    GameObject& obj = scene.CreateObject(name, parent);
    obj.transform().SetLocalPosition(local);
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = picture;
    sprite.sortingOrder = order;
    return obj;
}

MapLevel& Node(const Scene& scene, GameObject& holder, int number) {
    GameObject& node = Sprite(scene, "Level" + std::to_string(number), kNodeSprite, 1, &holder.transform(),
                              MapSceneBuilder::NodePosition(number));
    node.transform().SetLocalScale({kNodeScale, kNodeScale, 1.0F});
    // Filled in before the node starts, which reads the store and shows lock and stars.
    auto& level = node.AddComponent<MapLevel>();
    level.Number = number;
    level.lockedPicture = "level_node_locked";
    level.currentPicture = "level_node_current";
    level.donePicture = "level_node_done";
    // The locked node's picture carries the padlock; the lock object only marks the state.
    GameObject& lock = scene.CreateObject("Lock", &node.transform());
    lock.transform().SetLocalPosition({0.0F, 0.0F, -0.01F});
    level.lockObject = &lock;
    for (int i = 0; i < 3; ++i) {
        // An arc of stars under the node, the middle one lowest.
        GameObject& star = Sprite(scene, "Star" + std::to_string(i + 1), kStarSprite, 3, &node.transform(),
                                  {-0.34F + 0.34F * static_cast<float>(i), i == 1 ? -0.5F : -0.44F, -0.02F});
        star.transform().SetLocalScale({0.42F, 0.42F, 1.0F});
        star.SetActive(false);
        level.starObjects[static_cast<std::size_t>(i)] = &star;
    }
    return level;
}

/// Dots along the winding path between each node and the next.
void AddPathDots(const Scene& scene, GameObject& holder, int count) {
    for (int number = 1; number < count; ++number) {
        for (int k = 1; k <= kDotsBetweenNodes; ++k) {
            // Kept clear of both nodes' rims.
            const float t = 0.28F + 0.11F * static_cast<float>(k - 1);
            const engine::Vec3 at = MapPath::Between(number, t) + engine::Vec3{0.0F, 0.0F, 0.01F};
            Sprite(scene, "PathDot", kDotSprite, 0, &holder.transform(), at)
                .transform()
                .SetLocalScale({kNodeScale, kNodeScale, 1.0F});
        }
    }
}

/// The numbers over the nodes, drawn under the menus on a canvas of their own.
void AddNodeNumbers(const Scene& scene, const LevelsMap& map) {
    GameObject& holder = scene.CreateObject("LevelNumbers");
    auto& canvas = holder.AddComponent<engine::Canvas>();
    canvas.sortOrder = 1;
    for (const auto& level : map.levels) {
        if (!level) continue;
        GameObject& label = scene.CreateObject("Number" + std::to_string(level->Number), &holder.transform());
        label.AddComponent<engine::UIRect>().Place({0.0F, 0.0F}, {0.0F, 0.0F}, {120.0F, 80.0F});
        auto& text = label.AddComponent<engine::Text>(std::to_string(level->Number));
        text.fontSize = 44.0F;
        text.bold = true;
        auto& follow = label.AddComponent<MapNodeLabel>();
        follow.node = &level->gameObject();
        follow.canvas = &canvas;
    }
}

}  // namespace

engine::Vec3 MapSceneBuilder::NodePosition(int number) { return MapPath::NodePosition(number); }

void MapSceneBuilder::Register(engine::Engine& engine) {
    engine.scenes().Register("map", [](Scene& scene) { Build(scene); });
}

void MapSceneBuilder::Build(Scene& scene) {
    engine::Engine& engine = scene.engine();
    OnlineBuilder::Build(scene);

    // The sound bank lives for the run; a later copy removes itself.
    GameObject& sounds = scene.CreateObject("SoundBase");
    sounds.AddComponent<engine::AudioSource>().mixerGroup = "soundVolume";
    sounds.AddComponent<SoundBase>();

    SceneMusic::Add(scene);
    // The profile first: everything after it reads the balances it loads.
    auto& profile = scene.CreateObject("InitScript").AddComponent<InitScriptName::InitScript>();
    profile.levelChoiceBlocked = [] { return MenuManager::Instance && MenuManager::Instance->LevelChoiceBlocked(); };
    profile.findMapLevels = [&engine = scene.engine()] { return MapLevel::AllByNumber(engine); };
    profile.mapLevels = [&profile] {
        std::vector<std::pair<int, bool>> nodes;
        for (const auto& node : profile.GetMapLevels())
            if (node) nodes.emplace_back(node->Number, node->IsLocked);
        return nodes;
    };
    scene.CreateObject("GameEvent").AddComponent<GameEvent>();

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0F, 0.0F, -10.0F});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    // The zoom table is laid out for a map 13.6 high on 9:16; this map's own size is the 9:16 one.
    cameraObject.AddComponent<CameraSize>(std::nullopt, kCameraSize / 13.6F);
    camera.backgroundColor = {0.36F, 0.66F, 0.42F, 1.0F};
    // The meadow goes with the camera, so it fills the view wherever the map scrolls.
    Sprite(scene, "MapBackground", "bg_map", -100, &cameraObject.transform(), {0.0F, 0.0F, 60.0F});

    const int count = LevelsMap::CountLevelTexts(engine.resources());
    GameObject& holder = scene.CreateObject("Levels");
    holder.SetActive(false);  // the map starts once its nodes and marker are in place
    auto& map = holder.AddComponent<LevelsMap>();
    MapWorlds::Build(scene, holder, count);
    AddPathDots(scene, holder, count);
    for (int number = 1; number <= count; ++number) map.levels.emplace_back(&Node(scene, holder, number));
    map.character = &Sprite(scene, "MapMarker", kMarkerSprite, 4, nullptr, {0.0F, 0.0F, -0.5F});
    map.character->transform().SetLocalScale({0.55F, 0.55F, 1.0F});
    map.camera = &camera;
    // The camera stops with the first node at the bottom and the last one at the top of the view.
    map.minCameraY = MapPath::kFirstNodeY + kCameraSize - 1.5F;
    map.maxCameraY = std::max(map.minCameraY, NodePosition(std::max(count, 1)).y - kCameraSize + 1.5F);
    holder.SetActive(true);

    MenuManager& menus = MenuPanels::BuildMapMenus(scene);
    MonetisationBuilder::BuildMap(scene, menus);
    OnlineUiBuilder::BuildMap(scene, menus);
    AddNodeNumbers(scene, map);
}

}  // namespace bobblimo

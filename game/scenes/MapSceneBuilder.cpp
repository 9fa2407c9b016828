#include "game/scenes/MapSceneBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Image.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/levels/GameEvent.hpp"
#include "game/presentation/SoundBase.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"
#include "game/progress/map/MapNodeLabel.hpp"
#include "game/progress/menus/MenuPanels.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Scene;

constexpr const char* kNodeSprite = "Map/Node";
constexpr const char* kLockSprite = "Map/Lock";
constexpr const char* kStarSprite = "Map/Star";
constexpr const char* kMarkerSprite = "Map/Marker";

/// A round picture until the game's own map art comes.
void EnsureDisc(engine::SpriteLibrary& library, const char* name, engine::Color color, int diameter) {
    if (library.Has(name)) return;
    engine::Image image(diameter, diameter);
    const float r = static_cast<float>(diameter) / 2.0F;
    const engine::Rgba8 fill = engine::Rgba8::From(color);
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float dx = static_cast<float>(x) + 0.5F - r;
            const float dy = static_cast<float>(y) + 0.5F - r;
            if (dx * dx + dy * dy <= r * r) image.Set(x, y, fill);
        }
    library.Register(name, std::move(image));
}

void RegisterSprites(engine::Engine& engine) {
    auto& library = engine.Service<engine::SpriteLibrary>();
    EnsureDisc(library, kNodeSprite, {0.2F, 0.6F, 0.95F, 1.0F}, 80);
    EnsureDisc(library, kLockSprite, {0.35F, 0.35F, 0.4F, 1.0F}, 60);
    EnsureDisc(library, kStarSprite, {1.0F, 0.85F, 0.1F, 1.0F}, 26);
    EnsureDisc(library, kMarkerSprite, {0.95F, 0.3F, 0.45F, 1.0F}, 44);
}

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
    // Filled in before the node starts, which reads the store and shows lock and stars.
    auto& level = node.AddComponent<MapLevel>();
    level.Number = number;
    level.lockObject = &Sprite(scene, "Lock", kLockSprite, 2, &node.transform(), {0.0F, 0.0F, -0.01F});
    for (int i = 0; i < 3; ++i) {
        GameObject& star = Sprite(scene, "Star" + std::to_string(i + 1), kStarSprite, 3, &node.transform(),
                                  {-0.3F + 0.3F * static_cast<float>(i), -0.5F, -0.02F});
        star.SetActive(false);
        level.starObjects[static_cast<std::size_t>(i)] = &star;
    }
    return level;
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

engine::Vec3 MapSceneBuilder::NodePosition(int number) {
    const float i = static_cast<float>(number - 1);
    return {kPathSwing * std::sin(i * 0.9F), kFirstNodeY + i * kNodeSpacing, 0.0F};
}

void MapSceneBuilder::Register(engine::Engine& engine) {
    engine.scenes().Register("map", [](Scene& scene) { Build(scene); });
}

void MapSceneBuilder::Build(Scene& scene) {
    engine::Engine& engine = scene.engine();
    RegisterSprites(engine);

    // The sound bank lives for the run; a later copy removes itself.
    GameObject& sounds = scene.CreateObject("SoundBase");
    sounds.AddComponent<engine::AudioSource>().mixerGroup = "soundVolume";
    sounds.AddComponent<SoundBase>();

    // The profile first: everything after it reads the balances it loads.
    scene.CreateObject("InitScript").AddComponent<InitScriptName::InitScript>();
    scene.CreateObject("GameEvent").AddComponent<GameEvent>();

    GameObject& music = scene.CreateObject("Music");
    auto& musicSource = music.AddComponent<engine::AudioSource>();
    musicSource.music = true;
    musicSource.loop = true;

    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0F, 0.0F, -10.0F});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = kCameraSize;
    camera.backgroundColor = {0.36F, 0.66F, 0.42F, 1.0F};

    const int count = LevelsMap::CountLevelTexts(engine.resources());
    GameObject& holder = scene.CreateObject("Levels");
    holder.SetActive(false);  // the map starts once its nodes and marker are in place
    auto& map = holder.AddComponent<LevelsMap>();
    for (int number = 1; number <= count; ++number) map.levels.emplace_back(&Node(scene, holder, number));
    map.character = &Sprite(scene, "MapMarker", kMarkerSprite, 4, nullptr, {0.0F, 0.0F, -0.5F});
    map.camera = &camera;
    // The camera stops with the first node at the bottom and the last one at the top of the view.
    map.minCameraY = kFirstNodeY + kCameraSize - 1.5F;
    map.maxCameraY = std::max(map.minCameraY, NodePosition(std::max(count, 1)).y - kCameraSize + 1.5F);
    holder.SetActive(true);

    MenuPanels::BuildMapMenus(scene);
    AddNodeNumbers(scene, map);
}

}  // namespace bobblimo

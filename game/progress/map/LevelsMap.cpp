/*
 * Runs the scrolling level map: it places the marker and camera, tells a drag from a tap and
 * reports the level picked. Start goes through Reset, which refreshes the nodes from the store
 * before looking for the highest open one, since their locks decide where the marker goes. Update
 * follows a press from down to up; movement past the threshold scrolls the camera, and a release
 * without it becomes a tap.
 */
#include "game/progress/map/LevelsMap.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/resources/Resources.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/map/MapLevel.hpp"

namespace bobblimo {

void LevelsMap::Awake() { Instance = this; }

void LevelsMap::OnDestroy() {
    // Another map may have become Instance in the meantime, so only the registered one clears it.
    if (Instance.get() == this) Instance.reset();
}

void LevelsMap::Start() { Reset(); }

std::vector<MapLevel*> LevelsMap::GetMapLevels() const {
    std::vector<MapLevel*> out;
    for (const auto& level : levels)
        if (level) out.push_back(level.get());
    // Empty references were left out above, so the comparison can dereference freely. Nodes with
    // equal numbers keep their order from levels.
    std::stable_sort(out.begin(), out.end(),
                     [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
    return out;
}

MapLevel* LevelsMap::GetLevel(int number) const {
    for (const auto& level : levels)
        if (level && level->Number == number) return level.get();
    return nullptr;
}

int LevelsMap::HighestOpenLevel() const {
    int highest = 0;
    for (const auto& level : levels)
        if (level && !level->IsLocked) highest = std::max(highest, level->Number);
    return std::max(highest, 1);
}

int LevelsMap::GetLatestReachedLevel() const {
    if (GameEvent::GameStatus() == GameState::Map) return HighestOpenLevel();
    if (mainscript::Instance) return mainscript::Instance->currentLevel;
    // A stored level of 0 or below reads as level 1.
    return std::max(1, engine().store().GetInt(StoreKeys::OpenLevel));
}

float LevelsMap::CameraY() const { return camera ? camera->transform().position().y : 0.0F; }

void LevelsMap::ScrollTo(float y) {
    if (!camera) return;
    engine::Transform& t = camera->transform();
    const engine::Vec3 p = t.position();
    // The inner max keeps the bounds in order for std::clamp: if maxCameraY lies below minCameraY,
    // the camera is pinned to minCameraY. With bounds 0 and 20, a y of 25 gives 20.
    t.SetPosition({p.x, std::clamp(y, minCameraY, std::max(minCameraY, maxCameraY)), p.z});
}

void LevelsMap::Reset() {
    const engine::KeyValueStore& store = engine().store();
    for (const auto& level : levels)
        if (level) level->UpdateState(store);
    // Marker and camera stay where they are when no node carries that number or there is no
    // character.
    if (MapLevel* last = GetLevel(HighestOpenLevel()); last != nullptr && character) {
        const engine::Vec3 at = last->transform().position();
        character->transform().SetPosition({at.x, at.y + 0.8F, at.z - 0.1F});
        ScrollTo(at.y);
    }
}

bool LevelsMap::TapAt(engine::Vec2 screen) {
    if (!IsClickEnabled || !camera) return false;
    const engine::Vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0F});
    for (const auto& level : levels) {
        if (!level || level->IsLocked) continue;
        const engine::Vec3 at = level->transform().position();
        // Only x and y count, so a node's depth does not matter. Where tap radii overlap, the
        // first open node in list order wins.
        if (engine::Vec2::Distance({world.x, world.y}, {at.x, at.y}) <= level->tapRadius) {
            // The profile in force takes the choice first.
            if (InitScriptName::InitScript* profile = InitScriptName::InitScript::Instance;
                profile != nullptr && profile->isActiveAndEnabled())
                profile->OnLevelClicked(level->Number);
            LevelSelected.Raise(level->Number);
            return true;
        }
    }
    return false;
}

void LevelsMap::Update() {
    const engine::Input& input = engine().input();
    const engine::Vec2 pointer = input.mousePosition();
    // A press that starts on a panel or button belongs to the interface, not to the map.
    if (input.GetMouseButtonDown(0) && !input.IsPointerOverUI(pointer)) {
        pressed_ = true;
        dragging_ = false;
        pressAt_ = pointer;
        // The camera height at the press is the base for the whole drag. Each frame measures from
        // it, so offsets do not add up.
        pressCameraY_ = CameraY();
    }
    if (pressed_ && input.GetMouseButton(0) && camera) {
        const float dy = pointer.y - pressAt_.y;
        // Once set, this stays set until the release, so moving back to the start does not turn a
        // drag into a tap. At 100 pixels per unit, dragging up 50 pixels lowers the camera by 0.5.
        if (std::fabs(dy) > dragThreshold) dragging_ = true;
        // Dragging up moves the path up: the camera goes the other way.
        if (dragging_) ScrollTo(pressCameraY_ - dy / camera->pixelsPerUnit());
    }
    if (pressed_ && input.GetMouseButtonUp(0)) {
        pressed_ = false;
        if (!dragging_) TapAt(pointer);
        dragging_ = false;
    }
}

int LevelsMap::CountLevelTexts(const engine::Resources& resources, int limit) {
    // Counting stops at the first gap: with texts for levels 1, 2 and 4 the result is 2.
    int count = 0;
    while (count < limit && resources.HasText(LevelData::LevelPath(count + 1))) ++count;
    return count;
}

}  // namespace bobblimo

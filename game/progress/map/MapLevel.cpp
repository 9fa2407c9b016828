/*
 * Derives a node's lock and stars from the store and passes them on to its lock, stars and
 * picture. Each node depends on two stored counts, its own and that of the level before it, so
 * stars won on one level also open the next. Nodes keep a copy of the result, so UpdateState has
 * to run again after the store changes.
 */
#include "game/progress/map/MapLevel.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

int MapLevel::StoredStars(const engine::KeyValueStore& store, int number) {
    // A stored 7 counts as 3 and a stored -1 as 0.
    return std::clamp(store.GetInt(StoreKeys::LevelStarsCount(number)), 0, 3);
}

bool MapLevel::IsLockedByRule(const engine::KeyValueStore& store, int number) {
    if (number <= 1) return false;
    return StoredStars(store, number - 1) == 0;
}

void MapLevel::UpdateState(const engine::KeyValueStore& store) {
    IsLocked = IsLockedByRule(store, Number);
    // A locked node reports 0 even when stars are stored for it.
    StarsCount = IsLocked ? 0 : StoredStars(store, Number);
    if (lockObject) lockObject->SetActive(IsLocked);
    // With StarsCount 2, stars 0 and 1 show and star 2 hides.
    for (int i = 0; i < static_cast<int>(starObjects.size()); ++i)
        if (const auto& star = starObjects[static_cast<std::size_t>(i)]) star->SetActive(i < StarsCount);
    const std::string& picture = IsLocked ? lockedPicture : StarsCount == 0 ? currentPicture : donePicture;
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>(); sprite != nullptr && !picture.empty())
        sprite->sprite = picture;
}

void MapLevel::Start() { UpdateState(engine().store()); }

std::vector<engine::Ref<MapLevel>> MapLevel::AllByNumber(const engine::Engine& engine) {
    std::vector<MapLevel*> found = engine.FindObjectsOfType<MapLevel>(true);
    // Nodes that share a number keep the order in which they were found.
    std::stable_sort(found.begin(), found.end(), [](const MapLevel* a, const MapLevel* b) { return a->Number < b->Number; });
    return {found.begin(), found.end()};
}

}  // namespace bobblimo

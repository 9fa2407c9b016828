// One numbered level node on the map path: its lock and up to three stars, read from the store.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Engine;
class GameObject;
class KeyValueStore;
}  // namespace engine

namespace bobblimo {

class MapLevel : public engine::Behaviour {
public:
    int Number = 1;
    bool IsLocked = true;
    int StarsCount = 0;
    // Scene values.
    engine::Ref<engine::GameObject> lockObject;
    std::array<engine::Ref<engine::GameObject>, 3> starObjects{};
    /// World distance from the node's centre within which a tap picks it.
    float tapRadius = 0.45F;
    /// The node's own picture by state: locked, open with no stars yet (the level to play next),
    /// and done. Empty names leave the picture as it is.
    std::string lockedPicture;
    std::string currentPicture;
    std::string donePicture;

    /// Level 1 never locks; level n locks while level n - 1 has no stars.
    [[nodiscard]] static bool IsLockedByRule(const engine::KeyValueStore& store, int number);
    /// Best stars of a level, 0..3.
    [[nodiscard]] static int StoredStars(const engine::KeyValueStore& store, int number);
    /// Every node of the scene, inactive ones too, ordered by number.
    [[nodiscard]] static std::vector<engine::Ref<MapLevel>> AllByNumber(const engine::Engine& engine);

    /// Re-reads lock and stars from the store and shows them: a locked node shows its lock and no
    /// star; the node's picture follows its state.
    void UpdateState(const engine::KeyValueStore& store);

    void Start() override;
};

}  // namespace bobblimo

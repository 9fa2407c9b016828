// The level map: a scrolling path of numbered level nodes, the marker at the last reached level, and
// the notification raised when the player taps an open level.
#pragma once

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Camera;
class GameObject;
class Resources;
}  // namespace engine

namespace bobblimo {

class MapLevel;

class LevelsMap : public engine::Behaviour {
public:
    static inline engine::Ref<LevelsMap> Instance;
    /// Raised with the level number when an open node is tapped while taps are enabled, after the
    /// profile in force took the choice (InitScript::OnLevelClicked).
    static inline engine::Event<int> LevelSelected;

    // Scene values.
    std::vector<engine::Ref<MapLevel>> levels;  // ordered by number
    engine::Ref<engine::GameObject> character;  // stands at the last reached level
    engine::Ref<engine::Camera> camera;
    float minCameraY = 0.0F;
    float maxCameraY = 0.0F;
    /// Screen pixels a press may move and still count as a tap.
    float dragThreshold = 12.0F;
    bool IsClickEnabled = true;

    /// Every node with its number and lock, ordered by number.
    [[nodiscard]] std::vector<MapLevel*> GetMapLevels() const;
    /// The node of `number`, or nullptr.
    [[nodiscard]] MapLevel* GetLevel(int number) const;
    [[nodiscard]] int GetCount() const { return static_cast<int>(levels.size()); }
    /// Re-reads every node from the store, moves the marker to the last open level and centres the
    /// camera on it.
    void Reset();
    /// In the map phase the highest open node; otherwise the level being played.
    [[nodiscard]] int GetLatestReachedLevel() const;
    /// The highest open node's number (1 on an empty map).
    [[nodiscard]] int HighestOpenLevel() const;

    /// Picks the node under a screen point and raises LevelSelected for an open one. True if raised.
    bool TapAt(engine::Vec2 screen);
    /// Moves the camera to `y`, kept within the scroll bounds.
    void ScrollTo(float y);
    [[nodiscard]] float CameraY() const;

    /// How many level texts "Levels/1", "Levels/2", … exist without a gap.
    [[nodiscard]] static int CountLevelTexts(const engine::Resources& resources, int limit = 10000);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool pressed_ = false;
    bool dragging_ = false;
    engine::Vec2 pressAt_{};
    float pressCameraY_ = 0.0F;
};

}  // namespace bobblimo

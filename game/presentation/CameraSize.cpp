/*
 * Sets the camera's size in two steps: Awake takes a base size from the ratio table or keeps the
 * scene's own, then Fit raises it as far as keepVisible needs. Fit starts from the base size each
 * time, so the view shrinks again when the screen's shape allows it. Until Awake has stored that
 * base, Fit does nothing.
 */
#include "game/presentation/CameraSize.hpp"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

namespace bobblimo {

namespace {

struct Row {
    float ratio;
    float map;
    float game;  // 0: the game scene keeps its own size
};

constexpr std::array<Row, 10> kTable{{
    {1.25F, 9.5F, 0.0F},
    {1.33F, 10.16F, 0.0F},
    {1.5F, 11.46F, 0.0F},
    {1.6F, 12.23F, 0.0F},
    {1.67F, 12.68F, 0.0F},
    {1.78F, 13.6F, 0.0F},
    {2.0F, 15.22F, 7.68F},
    {2.06F, 15.7F, 8.0F},
    {2.16F, 16.45F, 8.4F},
    {2.17F, 16.45F, 8.4F},
}};

}  // namespace

float CameraSize::Ratio(engine::Vec2 screen) {
    // Written as a negation so that NaN is turned away too. The result 0 matches no row of the
    // table.
    if (!(screen.x > 0.0F) || !(screen.y > 0.0F)) return 0.0F;
    const float r = screen.y / screen.x;
    // Rounded in double like the platform's decimal rounding; nearbyint rounds halves to even.
    const double rounded = std::nearbyint(static_cast<double>(r) * 100.0) / 100.0;
    return static_cast<float>(rounded);
}

std::optional<float> CameraSize::TableSize(std::string_view scene, float ratio) {
    const bool map = scene == "map";
    if (!map && scene != "game") return std::nullopt;
    for (const Row& row : kTable) {
        // Exact comparison works because Ratio rounds to the same two decimals as the table: 1920
        // / 1080 = 1.777 becomes 1.78 and finds 13.6 for the map.
        if (row.ratio != ratio) continue;
        const float size = map ? row.map : row.game;
        if (size > 0.0F) return size;
        return std::nullopt;
    }
    return std::nullopt;
}

// An area 8 wide and 10 high around the centre has halves 4 and 5; at aspect 0.5 the width needs 4
// / 0.5 = 8, so the size is 8.
float CameraSize::SizeToShow(const engine::Rect& area, engine::Vec2 center, float aspect) {
    const float halfWidth = std::max(std::abs(area.x - center.x), std::abs(area.xMax() - center.x));
    const float halfHeight = std::max(std::abs(area.y - center.y), std::abs(area.yMax() - center.y));
    const float byWidth = aspect > 0.0F ? halfWidth / aspect : halfHeight;
    return std::max(halfHeight, byWidth);
}

void CameraSize::Awake() {
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    const std::string& scene = engine().scenes().activeSceneName();
    if (scene == "map" || scene == "game") {
        // The window loop already runs at the display's 60 Hz with vsync; kTargetFrameRate records the aim.
        if (const auto size = TableSize(scene, Ratio(engine().screenSize())))
            camera->orthographicSize = *size * (tableScale > 0.0F ? tableScale : 1.0F);
    }
    baseSize_ = camera->orthographicSize;
    applied_ = true;
    Fit();
}

void CameraSize::LateUpdate() {
    if (keepVisible && engine().screenSize() != fittedFor_) Fit();
}

void CameraSize::Fit() {
    if (!keepVisible || !applied_) return;
    auto* camera = gameObject().GetComponent<engine::Camera>();
    if (camera == nullptr) return;
    // Stored only once a camera is found; otherwise LateUpdate keeps trying.
    fittedFor_ = engine().screenSize();
    const float needed = SizeToShow(*keepVisible, transform().position().xy(), camera->aspect());
    camera->orthographicSize = std::max(baseSize_, needed);
}

}  // namespace bobblimo

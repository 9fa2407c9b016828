// Picks the camera's zoom from a table of screen proportions, and keeps a given world area in view.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace bobblimo {

/// Goes on the object of the scene's Camera, after the Camera and its scene size are set.
class CameraSize final : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;

    CameraSize() = default;
    /// Both take effect in Awake, which runs inside AddComponent: pass them here, not afterwards.
    explicit CameraSize(std::optional<engine::Rect> visibleArea, float scale = 1.0F)
        : keepVisible(visibleArea), tableScale(scale) {}

    /// Not part of the table: a world area (the field) that must stay whole in view. When set,
    /// the size is raised as far as needed for the screen's proportions, now and after every
    /// change of the screen size; it never goes below the size the table (or the scene) chose.
    std::optional<engine::Rect> keepVisible;
    /// Multiplies the table's sizes, for a scene laid out at another world scale than the table's
    /// (the map builder passes its own size ÷ 13.6, the table's size for its 9:16 frame).
    float tableScale = 1.0F;

    /// Height ÷ width in single precision, rounded to two decimals with halves to even.
    [[nodiscard]] static float Ratio(engine::Vec2 screen);
    /// The table's size for a scene ("map" or "game") and a rounded ratio; none when not listed.
    [[nodiscard]] static std::optional<float> TableSize(std::string_view scene, float ratio);
    /// The smallest size that shows `area` whole from a camera at `center` with this width ÷ height.
    [[nodiscard]] static float SizeToShow(const engine::Rect& area, engine::Vec2 center, float aspect);

    /// The size chosen when the camera was created, before any widening for keepVisible.
    [[nodiscard]] float baseSize() const { return baseSize_; }

    /// Widens for keepVisible now (it also happens at the end of a frame whose screen size changed).
    void Fit();

    void Awake() override;
    void LateUpdate() override;

private:
    float baseSize_ = 0.0F;
    engine::Vec2 fittedFor_{-1.0F, -1.0F};
    bool applied_ = false;
};

}  // namespace bobblimo

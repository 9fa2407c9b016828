// The orthographic 2D camera: what part of the world the screen shows, and conversions between them.
#pragma once

#include <cstdint>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace engine {

/// The camera looks down +z from its transform's position; its rotation is not used. The view is
/// 2 × orthographicSize world units high and aspect() times that wide, centred on the camera.
///
/// Screen points are pixels of the game area (engine().screenSize()), origin at its lower-left
/// corner, x right, y up — the same space Input reports. A screen point's z is the distance in
/// front of the camera: ScreenToWorldPoint gives world z = camera z + screen z, and
/// WorldToScreenPoint gives screen z = world z − camera z.
class Camera final : public Component {
public:
    /// Half the view height in world units.
    float orthographicSize = 5.0F;
    /// What the frame is cleared to before sprites are drawn.
    Color backgroundColor{0.19F, 0.30F, 0.47F, 1.0F};
    /// Object layers (bit n = layer n) whose sprites this camera draws.
    std::uint32_t cullingMask = 0xFFFFFFFFU;

    /// Screen width ÷ height (1 when the screen has no height).
    [[nodiscard]] float aspect() const;
    /// Screen pixels per world unit.
    [[nodiscard]] float pixelsPerUnit() const;
    [[nodiscard]] Vec2 screenSize() const;

    [[nodiscard]] Vec3 ScreenToWorldPoint(Vec3 screen) const;
    [[nodiscard]] Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world rectangle the screen shows.
    [[nodiscard]] Rect viewRect() const;

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
    /// camera on an active object, else nullptr; "first" in the order the objects were made.
    static Camera* main(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine

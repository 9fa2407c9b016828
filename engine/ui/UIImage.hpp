// An interface picture from the sprite library (or a plain colour box), optionally filled only in part.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Rect.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

struct Sprite;
class SpriteLibrary;

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

/// Stretched over its rectangle. Without a sprite name (or when the name is unknown, which is
/// logged once) it draws a box of its colour. With `type` Filled only `fillAmount` of it shows:
/// horizontal from the left (`fillOrigin` 1: from the right), vertical from the bottom (1: from
/// the top), radial from the top going clockwise (`fillClockwise` false: counter-clockwise).
/// The pointer is caught over the whole rectangle, filled or not.
class UIImage final : public Graphic {
public:
    UIImage() = default;
    explicit UIImage(std::string spriteName) : sprite(std::move(spriteName)) {}

    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    /// Clamped to [0, 1]; NaN counts as 0.
    void SetFillAmount(float amount);

    /// The screen-pixel box and picture part a horizontal or vertical fill shows of `full`.
    [[nodiscard]] Rect FilledPart(const Rect& full, Rect& uv) const;

    void Draw(const UIDrawContext& context) const override;

private:
    const Sprite* RadialVariant(SpriteLibrary& library, const Sprite& source) const;
    float fillAmount_ = 1.0F;
    mutable bool warnedMissing_ = false;
};

}  // namespace engine

/*
 * Draws a tinted picture or box over the element's screen rectangle, cut down to its fill amount.
 * Draw() looks up the sprite by name on each call, then takes one of two routes for a partial
 * fill. Horizontal and vertical fills shrink the box and the picture's uv range together in
 * FilledPart(). Radial fills keep both whole and swap the sprite for a masked copy that
 * RadialVariant() stores in the sprite library.
 */
#include "engine/ui/UIImage.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace engine {
namespace {

// Radial fills are drawn from masked copies of the picture, one per step of this many.
constexpr int kRadialSteps = 64;

}  // namespace

// NaN is tested first because clamping by comparison cannot be relied on to remove it.
void UIImage::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0F : math::Clamp01(amount); }

Rect UIImage::FilledPart(const Rect& full, Rect& uv) const {
    uv = Rect{0.0F, 0.0F, 1.0F, 1.0F};
    if (type != ImageType::Filled) return full;
    Rect part = full;
    const float f = fillAmount_;
    if (fillMethod == FillMethod::Horizontal) {
        part.width = full.width * f;
        uv.width = f;
        // Moves box and uv by the same share, so the picture is cropped rather than squeezed. With
        // x 100, width 200 and f 0.25 the part is 50 wide at x 250, showing uv 0.75 to 1.
        if (fillOrigin == 1) {
            part.x = full.xMax() - part.width;
            uv.x = 1.0F - f;
        }
    } else if (fillMethod == FillMethod::Vertical) {
        part.height = full.height * f;
        uv.height = f;
        if (fillOrigin == 1) {
            part.y = full.yMax() - part.height;
            uv.y = 1.0F - f;
        }
    }
    return part;
}

const Sprite* UIImage::RadialVariant(SpriteLibrary& library, const Sprite& source) const {
    // Rounds to the nearest step, which bounds the number of copies per picture and direction:
    // 0.25 gives step 16 and a 90 degree sweep, while 0.995 gives 64 and returns the source
    // itself.
    const int step = static_cast<int>(std::lround(fillAmount_ * kRadialSteps));
    if (step >= kRadialSteps) return &source;
    // The uid in the name drops stale copies when the picture is replaced.
    const std::string name =
        source.name + "#" + std::to_string(source.uid) + (fillClockwise ? "cw" : "ccw") + std::to_string(step);
    if (const Sprite* cached = library.Find(name)) return cached;
    Image masked = source.image;
    const float sweep = static_cast<float>(step) / kRadialSteps * 360.0F;
    const float cx = static_cast<float>(masked.width()) * 0.5F;
    const float cy = static_cast<float>(masked.height()) * 0.5F;
    for (int y = 0; y < masked.height(); ++y) {
        for (int x = 0; x < masked.width(); ++x) {
            // Angle from straight up, growing in the fill direction; image rows run downwards.
            const float dx = static_cast<float>(x) + 0.5F - cx;
            const float dy = cy - (static_cast<float>(y) + 0.5F);
            // The arguments are swapped from the usual atan2(y, x), so zero points up and angles
            // grow clockwise. A pixel straight to the right gives 90, or 270 after the
            // counter-clockwise flip.
            float angle = std::atan2(dx, dy) * math::kRadToDeg;
            if (!fillClockwise) angle = -angle;
            if (angle < 0.0F) angle += 360.0F;
            if (angle >= sweep) {
                Rgba8 px = masked.At(x, y);
                px.a = 0;
                masked.Set(x, y, px);
            }
        }
    }
    return library.Register(name, std::move(masked), source.pixelsPerUnit, source.pivot);
}

void UIImage::Draw(const UIDrawContext& context) const {
    const Color tint = drawColor();
    if (tint.a <= 0.0F) return;
    if (type == ImageType::Filled && fillAmount_ <= 0.0F) return;
    const Rect full = context.screenRect();
    const Sprite* picture = nullptr;
    if (!sprite.empty()) {
        picture = context.sprites != nullptr ? context.sprites->Find(sprite) : nullptr;
        // The flag belongs to this image and is not reset here, so a later wrong name on the same
        // image stays silent.
        if (picture == nullptr && !warnedMissing_) {
            warnedMissing_ = true;
            Log::Current().Warning("UIImage on '" + name() + "': no picture named '" + sprite + "', drawing a box");
        }
    }
    if (picture != nullptr && type == ImageType::Filled && fillMethod == FillMethod::Radial360)
        picture = RadialVariant(*context.sprites, *picture);
    Rect uv;
    const Rect part = FilledPart(full, uv);
    if (picture == nullptr) {
        context.backend.DrawRect(RectDraw{part.center(), part.size(), 0.0F, tint});
        return;
    }
    ImageDraw draw;
    draw.sprite = picture;
    draw.center = part.center();
    draw.size = part.size();
    draw.tint = tint;
    draw.uv = uv;
    context.backend.DrawImage(draw);
}

}  // namespace engine

// The window's drawing backend on SDL_Renderer: sprite textures, tint, alpha, rotation, text, screenshots.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/Rect.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/ScreenLayout.hpp"

namespace engine {

class SdlTextRenderer;
struct Sprite;

/// Draws into the game area of its window (the letterbox bars stay black). Sprite pictures are
/// uploaded the first time they are drawn and freed when unused for a while.
class SdlRenderBackend final : public RenderBackend {
public:
    /// Tries an accelerated renderer (with vsync when asked) and falls back to the software one,
    /// also when the "accelerated" one draws on the CPU (Mesa's llvmpipe/softpipe);
    /// `software` goes straight to software. Check ok() afterwards.
    SdlRenderBackend(SDL_Window* window, bool vsync, bool software);
    ~SdlRenderBackend() override;

    [[nodiscard]] bool ok() const { return renderer_ != nullptr; }
    /// Frees the renderer and its textures; every later call does nothing. The window calls it
    /// before it closes, since others may still hold this backend.
    void Shutdown();
    [[nodiscard]] bool vsync() const { return vsync_; }
    [[nodiscard]] const std::string& driverName() const { return driver_; }
    [[nodiscard]] SDL_Renderer* sdlRenderer() const { return renderer_; }
    [[nodiscard]] std::size_t textureCount() const { return textures_.size() + baked_.size(); }
    /// The size of the renderer's output in pixels (the whole window, bars included).
    [[nodiscard]] Vec2 drawableSize() const;

    /// Where the game area is; the window calls this whenever its size changes.
    void SetLayout(const ScreenLayout& layout) { layout_ = layout; }

    [[nodiscard]] Vec2 outputSize() const override { return layout_.screenSize(); }
    void BeginFrame(Color clear) override;
    void DrawImage(const ImageDraw& draw) override;
    void DrawRect(const RectDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    [[nodiscard]] Vec2 MeasureText(std::string_view text, float fontSize, bool bold) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    void Present() override;
    bool ReadPixels(Image& out) override;

private:
    struct TextureDestroyer {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    /// A picture prepared at its drawn size, turn, flip and tint, for the software renderer,
    /// whose scaled, turned and tinted blits are several times slower than plain ones.
    struct BakedKey {
        std::uint64_t uid;
        std::int32_t width2;  // size in half pixels
        std::int32_t height2;
        std::int32_t rotation2;  // half degrees
        std::uint32_t tint;
        std::uint32_t uv[4];  // in 1/4096ths
        bool flipX;
        bool flipY;
        bool operator==(const BakedKey&) const = default;
    };
    struct BakedKeyHash {
        std::size_t operator()(const BakedKey& k) const;
    };
    struct Baked {
        std::unique_ptr<SDL_Texture, TextureDestroyer> texture;
        Rect placed;  // relative to the drawn centre, SDL pixels
        std::uint64_t lastUsed = 0;
        std::size_t pixels = 0;
        bool opaque = false;
    };
    struct Texture {
        std::unique_ptr<SDL_Texture, TextureDestroyer> texture;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
    };

    /// The uploaded picture; `opaque` tells whether every pixel has full alpha.
    SDL_Texture* TextureFor(const Sprite& sprite, bool& opaque);
    /// Draws through the baked cache; false when the picture should go the ordinary way.
    bool DrawBaked(const ImageDraw& whole);
    /// A large unturned picture reaching past the screen, narrowed to the part on screen.
    [[nodiscard]] ImageDraw OnScreenCrop(const ImageDraw& draw) const;
    void EvictBaked(bool all);
    /// Narrows a plain copy to the part of it on screen; false when none is.
    bool OnScreenPart(SDL_Rect& src, SDL_FRect& dst) const;
    /// Does the frame's clear unless `opaqueCover` (SDL pixels) hides the whole game area anyway.
    void FlushClear(const SDL_FRect* opaqueCover);
    void SetGameViewport();

    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::string driver_;
    int maxTextureSize_ = 0;
    ScreenLayout layout_;
    std::unordered_map<std::uint64_t, Texture> textures_;
    bool software_ = false;
    std::unordered_map<BakedKey, Baked, BakedKeyHash> baked_;
    std::size_t bakedPixels_ = 0;
    // Pictures are baked only once the same look is asked for twice (this frame or the last):
    // something turning or fading every frame is cheaper to draw the slow way than to bake.
    std::unordered_set<BakedKey, BakedKeyHash> seenNow_;
    std::unordered_set<BakedKey, BakedKeyHash> seenBefore_;
    std::size_t bakedThisFrame_ = 0;
    std::unique_ptr<SdlTextRenderer> text_;
    std::uint64_t frame_ = 0;
    std::optional<SDL_Color> pendingClear_;
    bool clipped_ = false;
    bool warnedTooBig_ = false;
};

}  // namespace engine

// The window's drawing backend on SDL_Renderer: sprite textures, tint, alpha, rotation, text, screenshots.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/RenderBackend.hpp"
#include "engine/render/ScreenLayout.hpp"

namespace engine {

class SdlTextRenderer;
struct Sprite;

/// Draws into the game area of its window (the letterbox bars stay black). Sprite pictures are
/// uploaded the first time they are drawn and freed when unused for a while.
class SdlRenderBackend final : public RenderBackend {
public:
    /// Tries an accelerated renderer (with vsync when asked) and falls back to the software one;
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
    [[nodiscard]] std::size_t textureCount() const { return textures_.size(); }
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
    struct Texture {
        std::unique_ptr<SDL_Texture, TextureDestroyer> texture;
        std::uint64_t lastUsed = 0;
        bool opaque = false;
    };

    /// The uploaded picture; `opaque` tells whether every pixel has full alpha.
    SDL_Texture* TextureFor(const Sprite& sprite, bool& opaque);
    void SetGameViewport();

    SDL_Renderer* renderer_ = nullptr;
    bool vsync_ = false;
    std::string driver_;
    int maxTextureSize_ = 0;
    ScreenLayout layout_;
    std::unordered_map<std::uint64_t, Texture> textures_;
    std::unique_ptr<SdlTextRenderer> text_;
    std::uint64_t frame_ = 0;
    bool warnedTooBig_ = false;
};

}  // namespace engine

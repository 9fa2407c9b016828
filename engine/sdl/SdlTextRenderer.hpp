// Draws text with SDL2_ttf: opens the font at each needed size and keeps rendered lines as textures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.hpp"
#include "engine/render/TextDraw.hpp"

namespace engine {

/// Owned by SdlRenderBackend and used on its thread only. Text is rendered white once and tinted
/// when drawn, so a colour change costs nothing; textures unused for a few seconds are freed.
class SdlTextRenderer {
public:
    explicit SdlTextRenderer(SDL_Renderer* renderer);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    /// False when SDL2_ttf or a font file is missing; text is then skipped (logged once).
    [[nodiscard]] bool available() const { return ttfReady_ && !regularPath_.empty(); }
    /// Draws into the renderer's current viewport, which is `viewportHeight` pixels high.
    void Draw(const TextDraw& draw, float viewportHeight);
    [[nodiscard]] Vec2 Measure(std::string_view text, float fontSize, bool bold);
    /// Call once per frame: frees textures that were not drawn for a while.
    void EndFrame();
    [[nodiscard]] std::size_t cachedTextures() const { return cache_.size(); }

private:
    struct FontCloser {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    struct TextureDestroyer {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    struct Cached {
        std::unique_ptr<SDL_Texture, TextureDestroyer> texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    TTF_Font* Font(float fontSize, bool bold);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    bool warned_ = false;
    std::string regularPath_;
    std::string boldPath_;
    std::map<std::pair<int, bool>, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine

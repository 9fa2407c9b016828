/*
 * Turns text into white textures with SDL2_ttf and copies them, tinted, into the renderer's
 * viewport. Fonts are opened on demand per pixel size and weight and stay open, while textures
 * live in a cache keyed by everything that changes their shape. Draw stamps each texture it uses
 * with the frame counter, which EndFrame advances and compares to drop old ones. Without a usable
 * font, drawing does nothing and measuring gives zero.
 */
#include "engine/sdl/SdlTextRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/sdl/SdlFontFinder.hpp"

namespace engine {

namespace {

constexpr std::uint64_t kKeepFrames = 300;  // about five seconds at 60 fps

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); }

// Sizes 23.6 and 24.4 both become 24 and so share one font; zero or negative sizes become 4.
int PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 4, 400); }

}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) {
        Log::Current().Error(std::string("Text drawing is off: SDL2_ttf did not start: ") + TTF_GetError());
        return;
    }
    regularPath_ = SdlFontFinder::Find(false);
    boldPath_ = SdlFontFinder::Find(true);
    if (regularPath_.empty())
        Log::Current().Error("Text drawing is off: no font found (install fonts-dejavu-core)");
    else
        Log::Current().Info("Font: " + regularPath_);
}

SdlTextRenderer::~SdlTextRenderer() {
    // Fonts must be closed before TTF_Quit, and the members' own destructors would run only after
    // it. The textures belong to a renderer this class does not own, so that renderer must still
    // be alive here.
    cache_.clear();
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextRenderer::Font(float fontSize, bool bold) {
    if (!available()) return nullptr;
    const int px = PixelSize(fontSize);
    const auto key = std::make_pair(px, bold);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    // Bold text without a bold font file is drawn with the regular one.
    const std::string& path = bold && !boldPath_.empty() ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), px);
    if (font == nullptr) {
        if (!warned_) Log::Current().Error("Cannot open font \"" + path + "\": " + TTF_GetError());
        warned_ = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(key, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

Vec2 SdlTextRenderer::Measure(std::string_view text, float fontSize, bool bold) {
    TTF_Font* font = Font(fontSize, bold);
    if (font == nullptr || text.empty()) return {};
    int widest = 0;
    int lines = 0;
    std::size_t start = 0;
    // The <= counts the empty line after a final newline: "a\n" has two lines. Only explicit
    // newlines count, as no wrap width is known here.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line(text.substr(start, end - start));
        int w = 0;
        int h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
        ++lines;
        start = end + 1;
    }
    return {static_cast<float>(widest), static_cast<float>(lines * TTF_FontLineSkip(font))};
}

void SdlTextRenderer::Draw(const TextDraw& draw, float viewportHeight) {
    // Written as a negated comparison so that a NaN alpha is skipped too.
    if (draw.text.empty() || !(draw.color.a > 0.0F)) return;
    TTF_Font* font = Font(draw.fontSize, draw.bold);
    if (font == nullptr) {
        if (!warned_ && ttfReady_) Log::Current().Warning("Text not drawn: no font");
        warned_ = true;
        return;
    }
    // Zero tells SDL2_ttf to break at newlines only, so a wrapped box narrower than one pixel gets
    // 1 instead.
    const int wrapWidth = draw.wrap ? std::max(1, static_cast<int>(draw.box.width)) : 0;
    const int align = draw.alignX == TextAlignX::Left     ? TTF_WRAPPED_ALIGN_LEFT
                      : draw.alignX == TextAlignX::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                          : TTF_WRAPPED_ALIGN_RIGHT;
    // The colour is left out of the key because it is applied at draw time. Anything else that
    // alters the rendered pixels has to be part of it, or a stale texture would be reused.
    std::string key = draw.text;
    key += '\x1F';
    key += std::to_string(PixelSize(draw.fontSize)) + (draw.bold ? "b" : "r") + std::to_string(wrapWidth) + "a" +
           std::to_string(align);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        // Alignment is a setting of the font, which other draws of this size share, so it is set
        // before each render.
        TTF_SetFontWrappedAlign(font, align);
        SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, draw.text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(wrapWidth));
        if (surface == nullptr) {
            Log::Current().Warning(std::string("Text not drawn: ") + TTF_GetError());
            return;
        }
        Cached c;
        c.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface));
        c.width = surface->w;
        c.height = surface->h;
        SDL_FreeSurface(surface);
        if (!c.texture) return;
        SDL_SetTextureBlendMode(c.texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(c.texture.get(), SDL_ScaleModeLinear);
        it = cache_.emplace(std::move(key), std::move(c)).first;
    }
    Cached& c = it->second;
    c.lastUsed = frame_;
    const float w = static_cast<float>(c.width);
    const float h = static_cast<float>(c.height);
    // Boxes have y pointing up and SDL has it pointing down: in a viewport 720 high, a box with
    // yMax 150 starts at 570.
    const float top = viewportHeight - draw.box.yMax();
    float x = draw.box.x;
    if (draw.alignX == TextAlignX::Center) x += (draw.box.width - w) * 0.5F;
    if (draw.alignX == TextAlignX::Right) x += draw.box.width - w;
    float y = top;
    if (draw.alignY == TextAlignY::Middle) y += (draw.box.height - h) * 0.5F;
    if (draw.alignY == TextAlignY::Bottom) y += draw.box.height - h;
    // Set on each draw, since the same texture may last have been used with another colour.
    SDL_SetTextureColorMod(c.texture.get(), ToByte(draw.color.r), ToByte(draw.color.g), ToByte(draw.color.b));
    SDL_SetTextureAlphaMod(c.texture.get(), ToByte(draw.color.a));
    // Whole pixels keep the linear filter from blurring the glyphs: centring 51 pixels in a box of
    // 100 at x 0 gives 24.5, drawn at 25.
    const SDL_FRect dst{std::round(x), std::round(y), w, h};
    SDL_RenderCopyF(renderer_, c.texture.get(), nullptr, &dst);
}

void SdlTextRenderer::EndFrame() {
    ++frame_;
    // With a sweep every 60 frames, a texture goes 301 to 360 frames after its last use.
    if (frame_ % 60 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames)
            it = cache_.erase(it);
        else
            ++it;
    }
}

}  // namespace engine

/*
 * Draws pictures, rectangles and text through an SDL renderer, turning y-up screen coordinates
 * into SDL's y-down ones. A frame goes through BeginFrame, the draw calls, EndFrame and Present.
 * BeginFrame may only note the clear colour; FlushClear then applies it ahead of the first
 * drawing, or drops it when an opaque picture hides the whole screen. With a software renderer
 * DrawImage first offers the picture to DrawBaked, which copies a version already scaled, turned
 * and tinted; otherwise TextureFor supplies the plain texture and SDL transforms it. Both caches
 * are keyed by sprite uid and aged by frame_, which EndFrame advances.
 */
#include "engine/sdl/SdlRenderBackend.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/ImageRasterizer.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/sdl/SdlRendererProbe.hpp"
#include "engine/sdl/SdlTextRenderer.hpp"

namespace engine {

namespace {

// Ages are checked only every 120 frames, so an unused texture can stay for up to 720.
constexpr std::uint64_t kKeepTextureFrames = 600;  // about ten seconds at 60 fps
// Long enough that a looping squash or pulse finds its sizes still baked the next time round.
constexpr std::uint64_t kKeepBakedFrames = 240;
constexpr std::size_t kBakedBudgetPixels = std::size_t{6} * 1024 * 1024;  // 24 MB
// Tested before a bake starts, so the one that crosses the limit is still finished and the next
// one waits for a later frame.
constexpr std::size_t kBakePerFramePixels = std::size_t{1024} * 1024;


/// RGBA bytes into ARGB8888 words in the same memory, which is what windows (and the software
/// renderer's surface) use; whether every pixel is opaque.
bool ToArgbInPlace(Image& image) {
    // The bytes are no longer RGBA afterwards, so pass only an image that nobody will read as a
    // picture again.
    std::vector<std::uint8_t>& px = image.pixels();
    bool allOpaque = true;
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const Uint32 a = px[i + 3];
        allOpaque = allOpaque && a == 255U;
        // Shifts give the same word on either byte order, and memcpy avoids writing a word through
        // a byte pointer. Red 0x11, green 0x22, blue 0x33, alpha 0xFF become 0xFF112233.
        const Uint32 word = (a << 24U) | (Uint32{px[i]} << 16U) | (Uint32{px[i + 1]} << 8U) | Uint32{px[i + 2]};
        std::memcpy(&px[i], &word, sizeof word);
    }
    return allOpaque;
}

// Clamping first keeps an out-of-range colour from wrapping round; 0.5 gives 127.5, which rounds
// to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * 255.0F)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

// Tries an accelerated renderer unless told otherwise, then the software one. If neither can be
// made renderer_ stays null, and the drawing methods return without doing anything.
SdlRenderBackend::SdlRenderBackend(SDL_Window* window, bool vsync, bool software) {
    if (window == nullptr) return;
    // The software renderer shows its frame through the window surface; letting SDL put a GL
    // renderer behind that surface costs a whole frame's time under Xvfb.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!software) {
        const Uint32 flags = static_cast<Uint32>(SDL_RENDERER_ACCELERATED) |
                             (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0U);
        renderer_ = SDL_CreateRenderer(window, -1, flags);
        if (renderer_ == nullptr) {
            Log::Current().Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); using software");
        } else if (SdlRendererProbe::RunsOnCpu(renderer_)) {
            Log::Current().Info("The accelerated renderer draws on the CPU; using SDL's software renderer");
            SDL_DestroyRenderer(renderer_);
            renderer_ = nullptr;
        }
    }
    // Reached with null in three cases: software was asked for, creation failed, or the probe
    // found the accelerated renderer working on the CPU.
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        Log::Current().Error(std::string("Cannot create a renderer: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        driver_ = info.name != nullptr ? info.name : "";
        // The software renderer reports vsync when asked but cannot wait for the display.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0U && driver_ != "software";
        // One limit for both sides, so the smaller one counts. TextureFor reads 0 as no limit.
        maxTextureSize_ = std::min(info.max_texture_width, info.max_texture_height);
        // Decides whether DrawImage tries baked copies and whether TextureFor keeps the picture's
        // pixels after the upload.
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0U || driver_ == "software";
    }
    Log::Current().Info("Renderer: " + driver_ + (vsync_ ? " with vsync" : " without vsync"));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    text_ = std::make_unique<SdlTextRenderer>(renderer_);
    const Vec2 size = drawableSize();
    layout_ = ScreenLayout::Fit(size, size, 0.0F);
}

SdlRenderBackend::~SdlRenderBackend() { Shutdown(); }

// Can run more than once: it leaves empty caches and a null renderer_, so the destructor finds
// nothing to free after an explicit call.
void SdlRenderBackend::Shutdown() {
    // Textures belong to the renderer: free them first.
    text_.reset();
    textures_.clear();
    baked_.clear();
    bakedPixels_ = 0;
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

// Output pixels, which can outnumber window units on a high-density display; 0 by 0 without a
// renderer.
Vec2 SdlRenderBackend::drawableSize() const {
    int w = 0;
    int h = 0;
    if (renderer_ != nullptr) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// From here on SDL counts coordinates from the corner of the game area, which is why the draw
// methods flip y but never add the width of the bars.
void SdlRenderBackend::SetGameViewport() {
    const Rect& a = layout_.gameArea();
    const SDL_Rect viewport{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.width),
                            static_cast<int>(a.height)};
    SDL_RenderSetViewport(renderer_, &viewport);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    if (renderer_ == nullptr) return;
    bakedThisFrame_ = 0;
    const SDL_Color c = ToSdl(clear);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    SDL_RenderSetViewport(renderer_, nullptr);
    const Rect& area = layout_.gameArea();
    const Vec2 drawable = layout_.drawableSize();
    // The game area fills the output, so the colour is only noted here and the clear is left to
    // FlushClear.
    if (area.width >= drawable.x && area.height >= drawable.y) {
        // No bars: one clear does it, and none when the first picture covers the whole screen.
        pendingClear_ = c;
        SetGameViewport();
        return;
    }
    // SDL_RenderClear ignores the viewport, so it paints the bars black along with the rest. The
    // game area then gets its colour from a filled rectangle, which does respect the viewport.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SetGameViewport();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);
    // DrawRect does not set the blend mode itself, so translucent rectangles depend on it being
    // back on.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Has to run before anything is drawn or read back in the frame, since a late clear would wipe
// what is already there. It acts once per BeginFrame: the pending colour is dropped either way. On
// an 800 by 600 screen a cover from 0,0 sized 800 by 600 saves the clear; one 799 wide does not,
// and null never does.
void SdlRenderBackend::FlushClear(const SDL_FRect* opaqueCover) {
    if (!pendingClear_) return;
    const Vec2 screen = layout_.screenSize();
    // Under a clip rectangle the picture would reach only part of the screen, so the clear is
    // still needed.
    if (opaqueCover != nullptr && !clipped_ && opaqueCover->x <= 0.0F && opaqueCover->y <= 0.0F &&
        opaqueCover->x + opaqueCover->w >= screen.x && opaqueCover->y + opaqueCover->h >= screen.y) {
        pendingClear_.reset();
        return;
    }
    const SDL_Color c = *pendingClear_;
    pendingClear_.reset();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

std::size_t SdlRenderBackend::BakedKeyHash::operator()(const BakedKey& k) const {
    std::size_t h = std::hash<std::uint64_t>{}(k.uid);
    const auto mix = [&h](std::uint64_t v) {
        h ^= std::hash<std::uint64_t>{}(v) + 0x9E3779B97F4A7C15ULL + (h << 6U) + (h >> 2U);
    };
    // Signed fields pass through uint32_t first; a negative one widened directly would set all the
    // upper bits and hide the field packed there.
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.width2)) << 32U) |
        static_cast<std::uint32_t>(k.height2));
    mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(k.rotation2)) << 32U) | k.tint);
    mix((static_cast<std::uint64_t>(k.uv[0]) << 32U) | k.uv[1]);
    mix((static_cast<std::uint64_t>(k.uv[2]) << 32U) | k.uv[3]);
    mix((k.flipX ? 1U : 0U) | (k.flipY ? 2U : 0U));
    return h;
}

// Cuts a large picture to its visible part, trimming size, centre and uv in the same ratio. On an
// 800 by 600 screen, a 1600 by 600 picture centred at 400,300 runs from x -400 to 1200. The crop
// is 0 to 800, so uv.x becomes 0.25 and uv.width 0.5.
ImageDraw SdlRenderBackend::OnScreenCrop(const ImageDraw& draw) const {
    // Only large unturned pictures: a small one moving half off screen would otherwise get a
    // new crop, so a new bake, every frame.
    if (draw.rotation != 0.0F || draw.flipX || draw.flipY) return draw;
    const Vec2 screen = layout_.screenSize();
    const Rect full = Rect::FromCenter(draw.center, draw.size);
    if (full.width * full.height < screen.x * screen.y * 0.25F) return draw;
    // An edge on the screen keeps its exact place; one beyond the border moves to the border.
    const float x0 = std::max(full.x, std::floor(std::max(full.x, 0.0F)));
    const float y0 = std::max(full.y, std::floor(std::max(full.y, 0.0F)));
    const float x1 = std::min(full.xMax(), std::ceil(std::min(full.xMax(), screen.x)));
    const float y1 = std::min(full.yMax(), std::ceil(std::min(full.yMax(), screen.y)));
    // Off-screen pictures, and those with more than three quarters showing, stay whole: the crop
    // would save too little.
    if (!(x0 < x1) || !(y0 < y1) || (x1 - x0) * (y1 - y0) > full.width * full.height * 0.75F) return draw;
    ImageDraw crop = draw;
    crop.center = {(x0 + x1) * 0.5F, (y0 + y1) * 0.5F};
    crop.size = {x1 - x0, y1 - y0};
    // uv grows upwards like the screen rectangle, so the bottom offset carries over without a
    // flip.
    crop.uv = {draw.uv.x + (x0 - full.x) / full.width * draw.uv.width,
               draw.uv.y + (y0 - full.y) / full.height * draw.uv.height, draw.uv.width * crop.size.x / full.width,
               draw.uv.height * crop.size.y / full.height};
    return crop;
}

// Returns true when the picture has been drawn, false when DrawImage must take the plain texture
// path. A look is baked only if the same key was already asked for in this frame or the previous
// one, so a size that shows for a single frame costs no bake.
bool SdlRenderBackend::DrawBaked(const ImageDraw& whole) {
    // A backdrop larger than the screen is baked as far as it shows: a third of the memory.
    const ImageDraw draw = OnScreenCrop(whole);
    const SDL_Color c = ToSdl(draw.tint);
    const Image& img = draw.sprite->image;
    const bool white = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const bool exactSize = std::abs(draw.size.x - static_cast<float>(img.width()) * draw.uv.width) < 0.5F &&
                           std::abs(draw.size.y - static_cast<float>(img.height()) * draw.uv.height) < 0.5F;
    // A plain 1:1 copy is already the fast case.
    if (white && exactSize && draw.rotation == 0.0F && !draw.flipX && !draw.flipY) return false;

    // fmod keeps the sign, so -90 is moved to 270 and equal turns share one key.
    float rotation = std::fmod(draw.rotation, 360.0F);
    if (rotation < 0.0F) rotation += 360.0F;
    const auto q = [](float v, float scale) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0F, 1.0F) * scale));
    };
    // Sizes are rounded to half pixels and angles to half degrees, so near-equal draws share a
    // bake: widths 100.1 and 100.2 both give 200. The remainder folds 359.9 degrees, which rounds
    // to 720, onto 0. The centre is left out, so a moving picture keeps its bake.
    const BakedKey key{draw.sprite->uid,
                       static_cast<std::int32_t>(std::lround(draw.size.x * 2.0F)),
                       static_cast<std::int32_t>(std::lround(draw.size.y * 2.0F)),
                       static_cast<std::int32_t>(std::lround(rotation * 2.0F)) % 720,
                       (Uint32{c.r} << 24U) | (Uint32{c.g} << 16U) | (Uint32{c.b} << 8U) | Uint32{c.a},
                       {q(draw.uv.x, 4096), q(draw.uv.y, 4096), q(draw.uv.width, 4096), q(draw.uv.height, 4096)},
                       draw.flipX,
                       draw.flipY};
    auto it = baked_.find(key);
    if (it == baked_.end()) {
        if (seenNow_.count(key) == 0 && seenBefore_.count(key) == 0) {
            seenNow_.insert(key);
            return false;
        }
        if (bakedThisFrame_ > kBakePerFramePixels) return false;  // enough work this frame: draw it the slow way
        const float r = rotation * math::kDegToRad;
        // Bounding box of the turned picture: 100 by 50 at 90 degrees needs 50 by 100. With a
        // one-pixel margin on each side it may take at most half the budget, or a single picture
        // could push out nearly everything else.
        const float extentX = std::abs(std::cos(r)) * draw.size.x + std::abs(std::sin(r)) * draw.size.y;
        const float extentY = std::abs(std::sin(r)) * draw.size.x + std::abs(std::cos(r)) * draw.size.y;
        if ((extentX + 2.0F) * (extentY + 2.0F) > static_cast<float>(kBakedBudgetPixels) * 0.5F) return false;
        // Built from the rounded values in the key, not the caller's, so the entry is the same
        // whichever draw came first. With the centre at the origin, `placed` is an offset that can
        // be added to any later centre.
        ImageDraw local = draw;
        local.size = {static_cast<float>(key.width2) * 0.5F, static_cast<float>(key.height2) * 0.5F};
        local.rotation = static_cast<float>(key.rotation2) * 0.5F;
        local.center = {0.0F, 0.0F};
        Rect placed;
        Image baked = ImageRasterizer::Bake(local, placed);
        // The scaled copy is what gets drawn: a picture that can be made again need not stay,
        // nor need its plain texture unless it was drawn that way this frame.
        draw.sprite->image.DropPixels();
        if (const auto t = textures_.find(draw.sprite->uid); t != textures_.end() && t->second.lastUsed != frame_)
            textures_.erase(t);
        if (baked.empty()) return false;
        const std::size_t count = static_cast<std::size_t>(baked.width()) * static_cast<std::size_t>(baked.height());
        bakedThisFrame_ += count;
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             baked.width(), baked.height());
        if (tex == nullptr) return false;
        const bool allOpaque = ToArgbInPlace(baked);
        SDL_UpdateTexture(tex, nullptr, baked.pixels().data(), baked.width() * 4);
        // A scaled full-screen background bakes fully opaque: a plain copy then, not a blend.
        SDL_SetTextureBlendMode(tex, allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        Baked b;
        b.opaque = allOpaque;
        b.texture.reset(tex);
        // Screen rectangle (y up) around the centre into SDL's y-down offsets.
        b.placed = {placed.x, -placed.yMax(), placed.width, placed.height};
        b.pixels = count;
        bakedPixels_ += count;
        it = baked_.emplace(key, std::move(b)).first;
        if (bakedPixels_ > kBakedBudgetPixels) EvictBaked(false);
        // Eviction erases from the map, so the entry is looked up afresh; if it went too, the
        // plain path draws the picture.
        it = baked_.find(key);
        if (it == baked_.end()) return false;
    }
    Baked& b = it->second;
    b.lastUsed = frame_;
    const float vh = layout_.screenSize().y;
    // Whole pixels keep this an unscaled copy. With a screen 600 high, a centre at y 200 and a
    // bake 40 high around it, the offset is -20 and the top row is 600 - 200 - 20 = 380.
    const SDL_Rect dst{static_cast<int>(std::lround(draw.center.x + b.placed.x)),
                       static_cast<int>(std::lround(vh - draw.center.y + b.placed.y)), static_cast<int>(b.placed.width),
                       static_cast<int>(b.placed.height)};
    const SDL_FRect cover{static_cast<float>(dst.x), static_cast<float>(dst.y), static_cast<float>(dst.w),
                          static_cast<float>(dst.h)};
    FlushClear(b.opaque && draw.rotation == 0.0F ? &cover : nullptr);
    SDL_RenderCopy(renderer_, b.texture.get(), nullptr, &dst);
    return true;
}

// Runs from EndFrame every 30 frames and from DrawBaked when a new bake breaks the budget. Keys
// are copied into a sorted list first, so erasing from the map does not disturb the walk.
void SdlRenderBackend::EvictBaked(bool all) {
    // Oldest first until well under the budget, or everything unused for a while.
    std::vector<std::pair<std::uint64_t, BakedKey>> order;
    for (const auto& [key, b] : baked_)
        if (all || frame_ - b.lastUsed > kKeepBakedFrames || bakedPixels_ > kBakedBudgetPixels)
            order.emplace_back(b.lastUsed, key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : order) {
        const auto it = baked_.find(key);
        // Stale entries go whatever the total. Others go only until the total is down to three
        // quarters of the budget, 4718592 pixels, which leaves room for new bakes before the next
        // eviction.
        const bool stale = all || frame_ - used > kKeepBakedFrames;
        if (!stale && bakedPixels_ <= kBakedBudgetPixels * 3 / 4) break;
        if (!stale && used == frame_) continue;  // drawn this frame: keep
        bakedPixels_ -= it->second.pixels;
        baked_.erase(it);
    }
}

// Finds the sprite's plain texture by uid or uploads it on first use, and stamps it with the
// current frame so EndFrame keeps it. Returns null when the image has no pixels, is too large or
// cannot be uploaded; `opaque` is then left untouched. The cache owns the texture, so callers must
// not free it.
SDL_Texture* SdlRenderBackend::TextureFor(const Sprite& sprite, bool& opaque) {
    if (const auto it = textures_.find(sprite.uid); it != textures_.end()) {
        it->second.lastUsed = frame_;
        opaque = it->second.opaque;
        return it->second.texture.get();
    }
    const Image& img = sprite.image;
    if (img.empty()) return nullptr;
    if (maxTextureSize_ > 0 && (img.width() > maxTextureSize_ || img.height() > maxTextureSize_)) {
        // Logged once per backend, not once per picture, as the same draw would fail again every
        // frame.
        if (!warnedTooBig_)
            Log::Current().Error("Picture \"" + sprite.name + "\" is larger than the renderer's textures allow");
        warnedTooBig_ = true;
        return nullptr;
    }
    // ARGB8888 is what windows (and the software renderer's surface) use: blits then take
    // SDL's fast paths instead of converting every pixel.
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
    if (tex == nullptr) {
        Log::Current().Error("Cannot upload picture \"" + sprite.name + "\": " + SDL_GetError());
        return nullptr;
    }
    Image argb = img;  // copied, so the picture itself stays as it is
    const bool allOpaque = ToArgbInPlace(argb);
    SDL_UpdateTexture(tex, nullptr, argb.pixels().data(), img.width() * 4);
    // The texture holds the picture now. The software renderer may still bake scaled copies
    // from it, and drops it after that.
    if (!software_) img.DropPixels();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    Texture t;
    t.texture.reset(tex);
    t.lastUsed = frame_;
    t.opaque = allOpaque;
    opaque = allOpaque;
    textures_.emplace(sprite.uid, std::move(t));
    return tex;
}

// Trims source and destination together to what the screen shows; false when nothing does. Take a
// source 100 wide drawn 400 wide from x -200 on an 800-wide screen: the scale is 4, the first
// visible column is 50, and with the spare one c0 is 49 and c1 stops at 100. The source becomes 51
// columns from 49, the destination 204 wide from x -4.
bool SdlRenderBackend::OnScreenPart(SDL_Rect& src, SDL_FRect& dst) const {
    const Vec2 screen = layout_.screenSize();
    if (dst.x >= 0.0F && dst.y >= 0.0F && dst.x + dst.w <= screen.x && dst.y + dst.h <= screen.y) return true;
    const float x0 = std::max(dst.x, 0.0F);
    const float y0 = std::max(dst.y, 0.0F);
    const float x1 = std::min(dst.x + dst.w, screen.x);
    const float y1 = std::min(dst.y + dst.h, screen.y);
    if (!(x0 < x1) || !(y0 < y1)) return false;
    const float sx = dst.w / static_cast<float>(src.w);
    const float sy = dst.h / static_cast<float>(src.h);
    // A plain copy SDL clips by itself; a scaled one it first stretches whole into a picture of
    // the drawn size, which for a large backdrop reaching past the screen is tens of megabytes.
    // So only the source pixels that reach the screen go, one more each side for the filter.
    if (std::abs(sx - 1.0F) < 1e-3F && std::abs(sy - 1.0F) < 1e-3F) return true;
    const int c0 = std::max(0, static_cast<int>(std::floor((x0 - dst.x) / sx)) - 1);
    const int c1 = std::min(src.w, static_cast<int>(std::ceil((x1 - dst.x) / sx)) + 1);
    const int r0 = std::max(0, static_cast<int>(std::floor((y0 - dst.y) / sy)) - 1);
    const int r1 = std::min(src.h, static_cast<int>(std::ceil((y1 - dst.y) / sy)) + 1);
    if (c0 >= c1 || r0 >= r1) return false;
    // Recomputed from whole source columns and rows, so the scale stays exactly the same; the
    // spare ones may stick out past the screen edge, where SDL clips them.
    dst = {dst.x + static_cast<float>(c0) * sx, dst.y + static_cast<float>(r0) * sy,
           static_cast<float>(c1 - c0) * sx, static_cast<float>(r1 - r0) * sy};
    src = {src.x + c0, src.y + r0, c1 - c0, r1 - r0};
    return true;
}

void SdlRenderBackend::DrawImage(const ImageDraw& draw) {
    if (renderer_ == nullptr || draw.sprite == nullptr) return;
    // Written as negated comparisons so that a NaN size or alpha is turned away along with zero
    // and negative ones.
    if (!(draw.size.x > 0.0F) || !(draw.size.y > 0.0F) || !(draw.tint.a > 0.0F)) return;
    bool opaque = false;
    if (software_ && DrawBaked(draw)) return;
    SDL_Texture* tex = TextureFor(*draw.sprite, opaque);
    if (tex == nullptr) return;
    // Relies on the image still knowing its width and height after DropPixels, which TextureFor
    // may just have called.
    const float iw = static_cast<float>(draw.sprite->image.width());
    const float ih = static_cast<float>(draw.sprite->image.height());
    const Rect& uv = draw.uv;
    // uv counts up from the bottom but source rows count down from the top: in a picture 100 high,
    // uv.y 0.25 with height 0.25 starts at row 50 and takes 25 rows. A very thin slice still takes
    // one pixel.
    const SDL_Rect src{static_cast<int>(std::lround(uv.x * iw)), static_cast<int>(std::lround((1.0F - uv.yMax()) * ih)),
                       std::max(1, static_cast<int>(std::lround(uv.width * iw))),
                       std::max(1, static_cast<int>(std::lround(uv.height * ih)))};
    const float vh = layout_.screenSize().y;
    const SDL_FRect dst{draw.center.x - draw.size.x * 0.5F, vh - draw.center.y - draw.size.y * 0.5F, draw.size.x,
                        draw.size.y};
    const SDL_Color c = ToSdl(draw.tint);
    // Tint, alpha and blend mode stay on the texture, which all draws of the sprite share, so each
    // draw sets them again.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // An opaque picture drawn opaque needs no blending: a plain copy is several times faster.
    SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (draw.flipX ? SDL_FLIP_HORIZONTAL : 0) | (draw.flipY ? SDL_FLIP_VERTICAL : 0);
    // Only the whole picture, unturned, may stand in for the clear: a turned one leaves corners
    // open. Flips do not matter, as a mirrored picture covers the same area.
    const bool coversAsIs = opaque && c.a == 255 && draw.rotation == 0.0F && uv.x == 0.0F && uv.y == 0.0F &&
                            uv.width == 1.0F && uv.height == 1.0F;
    FlushClear(coversAsIs ? &dst : nullptr);
    if (draw.rotation == 0.0F && flip == 0) {
        // The plain copy is far cheaper than the turning one in the software renderer.
        SDL_Rect s = src;
        SDL_FRect d = dst;
        if (OnScreenPart(s, d)) SDL_RenderCopyF(renderer_, tex, &s, &d);
        return;
    }
    // SDL turns clockwise on a y-down screen; ours turns counter-clockwise with y up.
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, -draw.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlRenderBackend::DrawRect(const RectDraw& draw) {
    if (renderer_ == nullptr || !(draw.color.a > 0.0F)) return;
    FlushClear(nullptr);
    const float vh = layout_.screenSize().y;
    const SDL_Color c = ToSdl(draw.color);
    if (draw.rotation == 0.0F) {
        const SDL_FRect r{draw.center.x - draw.size.x * 0.5F, vh - draw.center.y - draw.size.y * 0.5F, draw.size.x,
                          draw.size.y};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // SDL's rectangle fill cannot turn, so a rotated one is drawn as two triangles. Corners are
    // turned around the centre while y still points up and flipped afterwards, which keeps the
    // turning direction the same as for pictures.
    std::array<SDL_Vertex, 4> v{};
    const std::array<Vec2, 4> corners{Vec2{-0.5F, -0.5F}, Vec2{0.5F, -0.5F}, Vec2{0.5F, 0.5F}, Vec2{-0.5F, 0.5F}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p =
            draw.center + math::Rotate({corners[i].x * draw.size.x, corners[i].y * draw.size.y}, draw.rotation);
        v[i].position = {p.x, vh - p.y};
        v[i].color = c;
    }
    // Corners run round the rectangle, so triangles 0-1-2 and 0-2-3 share the diagonal and fill it
    // without overlap.
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v.data(), 4, indices.data(), 6);
}

void SdlRenderBackend::DrawText(const TextDraw& draw) {
    if (renderer_ == nullptr || !text_) return;
    FlushClear(nullptr);
    text_->Draw(draw, layout_.screenSize().y);
}

// Gives a zero size when there is no text renderer, as after Shutdown.
Vec2 SdlRenderBackend::MeasureText(std::string_view text, float fontSize, bool bold) {
    return text_ ? text_->Measure(text, fontSize, bold) : Vec2{};
}

void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
    if (renderer_ == nullptr) return;
    // FlushClear reads this flag to decide whether a covering picture really reaches the whole
    // screen.
    clipped_ = clip.has_value();
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const float vh = layout_.screenSize().y;
    const Rect r = *clip;
    // The top edge in SDL's terms is the upper edge of the y-up rectangle: on a screen 600 high, y
    // 100 with height 50 gives 450. Negative sizes become 0.
    const SDL_Rect sdl{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(vh - r.yMax())),
                       std::max(0, static_cast<int>(std::ceil(r.width))),
                       std::max(0, static_cast<int>(std::ceil(r.height)))};
    SDL_RenderSetClipRect(renderer_, &sdl);
}

void SdlRenderBackend::EndFrame() {
    if (renderer_ == nullptr) return;
    // A frame in which nothing was drawn still has its clear pending here.
    FlushClear(nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipped_ = false;
    if (text_) text_->EndFrame();
    ++frame_;
    // This frame's keys become the previous frame's and older ones are forgotten, which gives
    // DrawBaked its two-frame window.
    std::swap(seenNow_, seenBefore_);
    seenNow_.clear();
    if (frame_ % 30 == 0 && !baked_.empty()) EvictBaked(false);
    if (frame_ % 120 == 0) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (frame_ - it->second.lastUsed > kKeepTextureFrames)
                it = textures_.erase(it);
            else
                ++it;
        }
    }
}

void SdlRenderBackend::Present() {
    if (renderer_ == nullptr) return;
    // Does nothing after EndFrame, which has already settled the pending clear; it matters when
    // Present is called without it.
    FlushClear(nullptr);
    SDL_RenderPresent(renderer_);
}

// Copies the game area without the bars. Call it before Present, since SDL does not keep the drawn
// frame's contents after showing it. If the read itself fails, `out` has already been replaced by
// a new image.
bool SdlRenderBackend::ReadPixels(Image& out) {
    if (renderer_ == nullptr) return false;
    const Vec2 size = layout_.screenSize();
    const int w = static_cast<int>(size.x);
    const int h = static_cast<int>(size.y);
    if (w <= 0 || h <= 0) return false;
    out = Image(w, h);
    FlushClear(nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // With a null rectangle SDL reads the current viewport, so it has to be the game area here.
    // RGBA32 names a byte order, not a word layout, and so matches Image's bytes on any machine.
    SetGameViewport();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels().data(), w * 4) != 0) {
        Log::Current().Error(std::string("Cannot read the frame: ") + SDL_GetError());
        return false;
    }
    // The window has no use for alpha; a screenshot is opaque.
    for (std::size_t i = 3; i < out.pixels().size(); i += 4) out.pixels()[i] = 255;
    return true;
}

}  // namespace engine

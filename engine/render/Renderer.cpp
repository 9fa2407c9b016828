/*
 * Turns registered sprite renderers into a sorted list of draws and sends a frame to the backend.
 * DrawFrame asks Collect for the draws; Collect filters the renderers, uses MakeDraw to place each
 * one on screen, and sorts what is in view. Overlays then run on the same backend before the frame
 * ends. The registry holds plain pointers, so a SpriteRenderer must be unregistered before it is
 * destroyed.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteDrawer.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

namespace {

/// Screen-space box around a turned quad.
Rect QuadBounds(Vec2 center, Vec2 size, float rotation) {
    const float r = rotation * math::kDegToRad;
    const float c = std::abs(std::cos(r));
    const float s = std::abs(std::sin(r));
    // Projects both sides onto each axis. A 100 by 20 quad turned 90 degrees has cos 0 and sin 1,
    // so its box is 20 by 100.
    const Vec2 half{(c * size.x + s * size.y) * 0.5F, (s * size.x + c * size.y) * 0.5F};
    return Rect::FromCenter(center, half * 2.0F);
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(&engine) {}

Renderer::~Renderer() {
    // Clears the back pointers, since Register would otherwise call Unregister on a Renderer that
    // no longer exists.
    for (SpriteRenderer* r : renderers_) r->registeredIn_ = nullptr;
}

Renderer& Renderer::Install(Engine& engine, std::shared_ptr<RenderBackend> backend) {
    Renderer& renderer = engine.Service<Renderer>();
    renderer.SetBackend(std::move(backend));
    engine.SetFrameDrawer(std::make_unique<SpriteDrawer>());
    return renderer;
}

int Renderer::AddOverlay(Overlay overlay, int order) {
    const int id = nextOverlayId_++;
    // An empty function is not stored, as calling it would throw; its id is still used up, and
    // RemoveOverlay returns false for it.
    if (!overlay) return id;
    overlays_.push_back({id, order, std::move(overlay)});
    // A stable sort keeps overlays of equal `order` in the sequence they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

bool Renderer::RemoveOverlay(int id) {
    const auto it =
        std::find_if(overlays_.begin(), overlays_.end(), [id](const OverlayEntry& e) { return e.id == id; });
    if (it == overlays_.end()) return false;
    overlays_.erase(it);
    return true;
}

void Renderer::Register(SpriteRenderer& renderer) {
    if (renderer.registeredIn_ == this) return;
    // A renderer belongs to one registry at a time, because it has room for a single index.
    if (renderer.registeredIn_ != nullptr) renderer.registeredIn_->Unregister(renderer);
    renderer.registeredIn_ = this;
    renderer.registryIndex_ = renderers_.size();
    renderers_.push_back(&renderer);
}

void Renderer::Unregister(SpriteRenderer& renderer) {
    if (renderer.registeredIn_ != this) return;
    const std::size_t i = renderer.registryIndex_;
    if (i < renderers_.size() && renderers_[i] == &renderer) {
        // Fills the gap with the last entry, so removal needs no search or shifting. The moved
        // entry must learn its new index before the pop. This changes the registry's order, which
        // is harmless because Collect sorts its result.
        renderers_[i] = renderers_.back();
        renderers_[i]->registryIndex_ = i;
        renderers_.pop_back();
    }
    renderer.registeredIn_ = nullptr;
}

bool Renderer::MakeDraw(const SpriteRenderer& renderer, const Camera& camera, ImageDraw& out) {
    const Sprite* sprite = renderer.FindSprite();
    if (sprite == nullptr) return false;
    const Transform& t = renderer.transform();
    const Vec2 size = sprite->worldSize();
    // The way from the pivot to the picture's centre, in unscaled local units. A pivot of x 0 on a
    // sprite 2 wide gives +1; a pivot of 0.5 gives 0. TransformPoint then applies the object's
    // transform to it.
    const Vec2 offset{(0.5F - sprite->pivot.x) * size.x, (0.5F - sprite->pivot.y) * size.y};
    const Vec3 scale = t.lossyScale();
    const float ppu = camera.pixelsPerUnit();
    out.sprite = sprite;
    out.center = camera.WorldToScreenPoint(t.TransformPoint(Vec3(offset, 0.0F))).xy();
    // Sizes stay positive; a negative scale is expressed through the flip flags below instead.
    out.size = {std::abs(size.x * scale.x) * ppu, std::abs(size.y * scale.y) * ppu};
    out.rotation = sprite->turnless ? 0.0F : t.rotation();
    out.tint = renderer.color;
    out.uv = {0.0F, 0.0F, 1.0F, 1.0F};
    // Acts as an exclusive or: a flipped sprite with a negative scale is mirrored twice and so
    // appears unflipped.
    out.flipX = renderer.flipX != (scale.x < 0.0F);
    out.flipY = renderer.flipY != (scale.y < 0.0F);
    return true;
}

void Renderer::Collect(const Camera& camera, std::vector<Entry>& out, RenderStats& stats) const {
    out.clear();
    const SortingLayers& layers = engine_->Service<SortingLayers>();
    const Rect screen{0.0F, 0.0F, camera.screenSize().x, camera.screenSize().y};
    for (SpriteRenderer* r : renderers_) {
        // An object destroyed this frame is already gone from the player's view.
        if (!r->isActiveAndEnabled() || r->gameObject().destroyPending()) continue;
        // Counted before the layer, alpha and view tests, so `registered` can exceed `drawn` and
        // `culled` together.
        ++stats.registered;
        const auto layerBit = 1U << static_cast<unsigned>(r->gameObject().layer());
        if ((camera.cullingMask & layerBit) == 0U) continue;
        // Written as a negation so that a NaN alpha is skipped as well.
        if (!(r->color.a > 0.0F)) continue;
        Entry e{
            layers.RankOf(r->sortingLayerName), r->sortingOrder, r->transform().position().z, r->creationIndex_, r, {}};
        if (!MakeDraw(*r, camera, e.draw)) continue;
        // The box encloses the whole turned quad, so it may keep a sprite whose corner just misses
        // the screen but does not drop one that shows.
        if (!QuadBounds(e.draw.center, e.draw.size, e.draw.rotation).Overlaps(screen)) {
            ++stats.culled;
            continue;
        }
        out.push_back(e);
    }
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // The greater z comes first and is covered by smaller ones: z 5 is drawn before z 2. The
        // serial settles full ties, which std::sort alone would leave in no fixed order.
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    stats.drawn = static_cast<int>(out.size());
}

std::vector<SpriteRenderer*> Renderer::VisibleSprites(const Camera& camera) const {
    std::vector<Entry> entries;
    // Local stats and entries keep this query from disturbing lastFrame() or the scratch list.
    RenderStats stats;
    Collect(camera, entries, stats);
    std::vector<SpriteRenderer*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.renderer);
    return out;
}

void Renderer::DrawFrame() {
    RenderBackend* b = backend_.get();
    if (b == nullptr) return;
    stats_ = {};
    const Camera* camera = Camera::main(*engine_);
    // Without a main camera the frame is still cleared, to black, and the overlays still run.
    b->BeginFrame(camera != nullptr ? camera->backgroundColor : Color::Black());
    if (camera != nullptr) {
        Collect(*camera, scratch_, stats_);
        for (const Entry& e : scratch_) b->DrawImage(e.draw);
    }
    // A copy, so an overlay may add or remove overlays while they run.
    const std::vector<OverlayEntry> overlays = overlays_;
    for (const OverlayEntry& o : overlays) {
        // An exception stops only the overlay that threw it; the rest still run and EndFrame is
        // still reached.
        try {
            o.draw(*b);
        } catch (const std::exception& e) {
            Log::Current().Error(std::string("Overlay drawer failed: ") + e.what());
        } catch (...) {
            Log::Current().Error("Overlay drawer failed");
        }
        // Removes a clip the overlay left behind, even if it threw, so the next one starts with
        // the whole screen.
        b->SetClip(std::nullopt);
        ++stats_.overlays;
    }
    b->EndFrame();
}

}  // namespace engine

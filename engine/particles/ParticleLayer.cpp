/*
 * Keeps the list of enabled particle systems and paints their particles through a renderer overlay
 * registered for the layer's lifetime. On each draw the systems are filtered and sorted afresh, so
 * changes to sorting fields or depth show up without any notification. Each particle is then
 * converted from world units to screen pixels and drawn as an image or a plain rectangle. The
 * layer holds bare pointers, so a system has to remove itself before it is destroyed.
 */
#include "engine/particles/ParticleLayer.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ImageDraw.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/RectDraw.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace engine {

namespace {
// A separate stream from the game's generator, still fixed by the engine's seed.
constexpr std::uint64_t kStreamSalt = 0x9E3779B97F4A7C15ULL;
}  // namespace

// Mixing the seed with a constant gives the same particle numbers for the same engine seed. The
// overlay callback captures `this`, which ties it to this object's address.
ParticleLayer::ParticleLayer(Engine& engine) : engine_(&engine), random_(engine.config().seed ^ kStreamSalt) {
    overlayId_ = engine.Service<Renderer>().AddOverlay([this](RenderBackend& backend) { Draw(backend); }, kOverlayOrder);
}

ParticleLayer::~ParticleLayer() {
    // The callback must not outlive the layer it points to; the check covers a renderer that is no
    // longer registered with the engine.
    if (engine_->HasService<Renderer>()) engine_->Service<Renderer>().RemoveOverlay(overlayId_);
}

void ParticleLayer::Add(ParticleSystem& system) {
    // Adding a system twice changes nothing: it keeps its first serial and is drawn once.
    if (std::find(systems_.begin(), systems_.end(), &system) != systems_.end()) return;
    systems_.push_back(&system);
    // serials_ runs parallel to systems_, so both must grow and shrink at the same index. Serials
    // are not reused, so a system that is removed and added again goes behind the others in age
    // and is drawn after them on a tie.
    serials_.push_back(nextSerial_++);
}

void ParticleLayer::Remove(ParticleSystem& system) {
    const auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it == systems_.end()) return;
    // The index is taken before the erase, which invalidates the iterator.
    const auto i = static_cast<std::size_t>(it - systems_.begin());
    systems_.erase(it);
    serials_.erase(serials_.begin() + static_cast<std::ptrdiff_t>(i));
}

std::vector<ParticleSystem*> ParticleLayer::DrawOrder() const {
    const SortingLayers& layers = engine_->Service<SortingLayers>();
    struct SortKey {
        int layer;
        int order;
        float z;
        std::uint64_t serial;
        ParticleSystem* system;
    };
    std::vector<SortKey> keys;
    keys.reserve(systems_.size());
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i];
        // Systems with nothing to show, or whose object is about to be destroyed, are left out
        // before any sort key is built.
        if (s->particleCount() == 0 || s->gameObject().destroyPending()) continue;
        keys.push_back({layers.RankOf(s->sortingLayerName), s->sortingOrder, s->transform().position().z, serials_[i], s});
    }
    // Serials are unique, so no two keys compare equal and the order is the same each frame even
    // though std::sort is not stable. For example, with equal layer and order, z = 5 is drawn
    // before z = 2 and ends up beneath it.
    std::sort(keys.begin(), keys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    std::vector<ParticleSystem*> out;
    out.reserve(keys.size());
    for (const SortKey& k : keys) out.push_back(k.system);
    return out;
}

void ParticleLayer::Draw(RenderBackend& backend) const {
    const Camera* camera = Camera::main(*engine_);
    if (camera == nullptr) return;
    const SpriteLibrary& library = engine_->Service<SpriteLibrary>();
    const float ppu = camera->pixelsPerUnit();
    const Vec2 screenSize = camera->screenSize();
    const Rect screen{0.0F, 0.0F, screenSize.x, screenSize.y};
    for (ParticleSystem* s : DrawOrder()) {
        // The object's layer number picks one bit of the camera's mask: layer 3 tests bit value 8.
        const auto layerBit = 1U << static_cast<unsigned>(s->gameObject().layer());
        if ((camera->cullingMask & layerBit) == 0U) continue;
        const Sprite* sprite = s->sprite.empty() ? nullptr : library.Find(s->sprite);
        // A particle's size is its width, and the height follows the picture: a 200 by 100 image
        // gives 0.5. The width check avoids a division by zero.
        const float aspect = sprite != nullptr && sprite->image.width() > 0
                                 ? static_cast<float>(sprite->image.height()) / static_cast<float>(sprite->image.width())
                                 : 1.0F;
        // Particles have only 2D positions, so they all take their depth from the emitter.
        const float z = s->transform().position().z;
        for (const Particle& p : s->particles()) {
            const Color tint = s->ColorOf(p);
            // Written as a negated comparison so that a NaN is skipped too, as with the size
            // below.
            if (!(tint.a > 0.0F)) continue;
            const float size = s->SizeOf(p) * ppu;
            if (!(size > 0.0F)) continue;
            const Vec2 center = camera->WorldToScreenPoint(Vec3(s->WorldPosition(p), z)).xy();
            const Vec2 extent{size, size * aspect};
            if (!Rect::FromCenter(center, extent * 1.5F).Overlaps(screen)) continue;
            if (sprite != nullptr) {
                ImageDraw d;
                d.sprite = sprite;
                d.center = center;
                d.size = extent;
                d.rotation = p.rotation;
                d.tint = tint;
                backend.DrawImage(d);
            } else {
                backend.DrawRect({center, extent, p.rotation, tint});
            }
        }
    }
}

}  // namespace engine

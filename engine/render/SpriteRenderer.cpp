/*
 * Ties a component to the Renderer that draws it and works out which sprite it shows and where.
 * Enabling registers it, disabling or destroying unregisters it, and bounds builds on FindSprite,
 * which caches the last lookup.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"

namespace engine {

SpriteRenderer::~SpriteRenderer() {
    if (registeredIn_ != nullptr) registeredIn_->Unregister(*this);
}

void SpriteRenderer::Awake() { creationIndex_ = engine().Service<Renderer>().NextCreationIndex(); }

void SpriteRenderer::OnEnable() { engine().Service<Renderer>().Register(*this); }

void SpriteRenderer::OnDisable() {
    if (registeredIn_ != nullptr) registeredIn_->Unregister(*this);
}

int SpriteRenderer::sortingLayerID() const { return engine().Service<SortingLayers>().RankOf(sortingLayerName); }

void SpriteRenderer::SetSortingLayerID(int id) { sortingLayerName = engine().Service<SortingLayers>().NameOf(id); }

const Sprite* SpriteRenderer::FindSprite() const {
    if (sprite.empty()) return nullptr;
    const SpriteLibrary& library = engine().Service<SpriteLibrary>();
    // Library generations start at 1 and the cached one at 0, so the first call looks up. A
    // missing picture is cached as null too, until the name or generation changes.
    if (cachedGeneration_ != library.generation() || cachedName_ != sprite) {
        cachedSprite_ = library.Find(sprite);
        cachedName_ = sprite;
        cachedGeneration_ = library.generation();
    }
    return cachedSprite_;
}

Rect SpriteRenderer::bounds() const {
    const Sprite* s = FindSprite();
    if (s == nullptr) return {};
    const Vec2 size = s->worldSize();
    // Vector from the pivot to the picture's centre: a 2 by 1 picture with pivot (0, 0) gives (1,
    // 0.5).
    const Vec2 offset{(0.5F - s->pivot.x) * size.x, (0.5F - s->pivot.y) * size.y};
    const Vec2 center = transform().TransformPoint(Vec3(offset, 0.0F)).xy();
    const Vec3 scale = transform().lossyScale();
    const float hw = std::abs(size.x * scale.x) * 0.5F;
    const float hh = std::abs(size.y * scale.y) * 0.5F;
    const float r = transform().rotation() * math::kDegToRad;
    const float c = std::abs(std::cos(r));
    const float sn = std::abs(std::sin(r));
    // Half sides of the upright box around the turned one: hw 1 and hh 0.5 at 90 degrees give 0.5
    // and 1.
    const Vec2 half{c * hw + sn * hh, sn * hw + c * hh};
    return Rect::FromCenter(center, half * 2.0F);
}

}  // namespace engine

/*
 * Recolours the Ball on its own object and destroys that object once it has dropped low enough.
 * The colour methods leave an object without a Ball unchanged, apart from the stored BallType.
 * Update and OnTransformParentChanged work as a pair: the first stops itself under a parent, the
 * second restarts it on release.
 */
#include "game/playfield/ColorManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/common/LevelEditorBase.hpp"

namespace bobblimo {

namespace {

const ItemKind* SimpleKindOf(ItemColor color) {
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    return settings != nullptr ? settings->GetItemKindByColor(color) : nullptr;
}

}  // namespace

void ColorManager::Awake() {
    THIS = this;
    own_ = &transform();
}

void ColorManager::SetColor(ItemColor color) {
    engine().log().Info("Replace color " + std::string(ToString(color)));
    BallType = color;
    if (Ball* b = gameObject().GetComponent<Ball>()) b->SetItemKind(SimpleKindOf(color));
}

void ColorManager::SetColor(int color) {
    BallType = static_cast<ItemColor>(color);
    Ball* b = gameObject().GetComponent<Ball>();
    if (b == nullptr) return;
    if (auto* sprite = b->sprite()) sprite->sprite = b->itemKind().sprite;
}

void ColorManager::ChangeRandomColor() {
    Ball* b = gameObject().GetComponent<Ball>();
    if (b == nullptr) return;
    // Comes before the builder is looked up, so the decorations go even when no new kind is found.
    b->DestroyPrefabs();
    creatorBall* builder = creatorBall::Instance.get();
    if (builder == nullptr) return;
    if (const ItemKind* kind = builder->GetItemKindByColor(builder->GetRandomColor())) b->SetItemKind(kind);
}

void ColorManager::Update() {
    // The object's transform is kept rather than fetched.
    const engine::Transform& t = own_ != nullptr ? *own_ : transform();
    // A bubble held by the field or the launcher cannot fall off the screen: no calls until it is let go.
    if (t.parent() != nullptr) {
        // OnTransformParentChanged undoes this; without it a released bubble would never be
        // checked against the lower limit.
        StopUpdates();
        return;
    }
    if (t.position().y <= -16.0F) engine().Destroy(gameObject());
}

void ColorManager::OnTransformParentChanged() {
    if (transform().parent() == nullptr) ResumeUpdates();
}

}  // namespace bobblimo

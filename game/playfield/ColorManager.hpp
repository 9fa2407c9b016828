// The colour changer on every bubble: recolours it to a kind of another colour, and removes a
// detached bubble that has fallen off the screen (it looks only while the bubble has no parent).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "game/common/ItemColor.hpp"

namespace bobblimo {

class ColorManager final : public engine::Behaviour {
public:
    /// The last colour changer created.
    static inline engine::Ref<ColorManager> THIS;

    ItemColor BallType = ItemColor::None;

    /// Gives the bubble the first Simple kind of `color`.
    void SetColor(ItemColor color);
    /// Stores the colour and shows the current kind's picture.
    void SetColor(int color);
    void SetSettings(ItemColor /*color*/) {}
    /// Drops the decorations and takes the Simple kind of a random level colour.
    void ChangeRandomColor();

    void Awake() override;
    void Update() override;
    void OnTransformParentChanged() override;

private:
    const engine::Transform* own_ = nullptr;  // the object's own, which never changes
};

}  // namespace bobblimo

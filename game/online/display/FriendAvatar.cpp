/*
 * Shows a friend's picture in a frame next to a map node, hidden from enabling until the picture
 * is known. SetFriendData stores the record and starts ShowWhenPictured, which waits for the
 * picture and then calls Show to fit, centre and place it.
 */
#include "game/online/display/FriendAvatar.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/online/FriendData.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"

namespace bobblimo {

void FriendAvatar::OnEnable() { SetShown(false); }

void FriendAvatar::SetShown(bool shown) {
    if (auto* frame = gameObject().GetComponent<engine::SpriteRenderer>()) frame->SetEnabled(shown);
    if (engine::SpriteRenderer* picture = image.get()) picture->SetEnabled(shown);
}

void FriendAvatar::SetFriendData(std::shared_ptr<FriendData> record) {
    friendData_ = std::move(record);
    if (!gameObject().activeInHierarchy()) return;
    // Leaves at most one wait pending, so an earlier call cannot lead to a second Show.
    if (waiting_) StopCoroutine(waiting_);
    waiting_ = StartCoroutine(ShowWhenPictured());
}

engine::Routine FriendAvatar::ShowWhenPictured() {
    co_await engine::WaitUntil{[this] { return friendData_ && !friendData_->picture.empty(); }};
    Show();
}

void FriendAvatar::Show() {
    SetShown(true);
    if (engine::SpriteRenderer* picture = image.get()) {
        picture->sprite = friendData_->picture;
        // Downloaded pictures come in their own pixel size and pivot: fit and centre them.
        if (const engine::Sprite* s = engine().Service<engine::SpriteLibrary>().Find(picture->sprite)) {
            const engine::Vec2 size = s->worldSize();
            const float side = std::max(size.x, size.y);
            // In world units whatever the frame's own scale.
            const float frameScale = std::abs(transform().localScale().x);
            if (side > 0.0F && frameScale > 0.0F) {
                // With a sprite of 2 by 1 world units, a frame scale of 0.5 and a pictureSize of
                // 0.8, k is 0.8 / (2 * 0.5) = 0.8, and the longer side comes out at 2 * 0.8 * 0.5
                // = 0.8 units.
                const float k = pictureSize / (side * frameScale);
                picture->transform().SetLocalScale({k, k, 1.0F});
                // A pivot of 0.5 needs no shift; a pivot x of 0 in the same example moves the
                // picture by -0.5 * 2 * 0.8 = -0.8, half its scaled width.
                picture->transform().SetLocalPosition(
                    {(s->pivot.x - 0.5F) * size.x * k, (s->pivot.y - 0.5F) * size.y * k, -0.01F});
            }
        }
    }
    const LevelsMap* map = LevelsMap::Instance.get();
    const MapLevel* node = map != nullptr ? map->GetLevel(friendData_->level) : nullptr;
    if (node == nullptr) return;
    transform().SetPosition(node->transform().position() - offset);
    engine().log().Info("friend avatar at level " + std::to_string(friendData_->level));
}

}  // namespace bobblimo

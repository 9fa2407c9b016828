#include "game/presentation/CharacterAnimation.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/UIImage.hpp"

namespace bobblimo {

namespace {
// A zero or negative speed would spin inside one frame; show each picture for a frame at least.
constexpr float kShortest = 1e-3F;
}  // namespace

void CharacterAnimation::OnEnable() {
    if (!image) image = gameObject().GetComponent<engine::UIImage>();
    if (sprites.empty() || !image) return;
    StartCoroutine(Flip());
}

engine::Routine CharacterAnimation::Flip() {
    std::size_t i = 0;
    while (!sprites.empty()) {
        if (!image) co_return;
        image->sprite = sprites[i % sprites.size()];
        i = (i + 1) % sprites.size();
        co_await engine::WaitForSeconds{animationSpeed > kShortest ? animationSpeed : kShortest};
    }
}

}  // namespace bobblimo

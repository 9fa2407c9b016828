/*
 * Turns the current level into an index into `pictures` and puts that sprite on the object, trying
 * on enable and once more in Start if that failed.
 */
#include "game/presentation/Background.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/mainscript.hpp"

namespace bobblimo {

namespace {
// The whole part, as a cast toward zero gives it.
int WholePart(float v) { return static_cast<int>(v); }
}  // namespace

std::optional<std::size_t> Background::PictureIndex(int level, std::size_t count) {
    const float l = static_cast<float>(level);
    // The 0.01 keeps a group's last level in its group: level 20 gives 0.99, entry 0, and level 21
    // gives 1.04, entry 1. Above 100 the entries restart, so level 101 gives 0 again once `i` has
    // passed its check.
    const int i = WholePart(l / 20.0F - 0.01F);
    if (i < 0 || static_cast<std::size_t>(i) >= count) return std::nullopt;
    const int entry = level <= 100 ? i : WholePart((l - 100.0F) / 20.0F - 0.01F);
    if (entry < 0 || static_cast<std::size_t>(entry) >= count) return std::nullopt;
    return static_cast<std::size_t>(entry);
}

// A later failed try does not undo an earlier success.
void Background::OnEnable() { applied_ = Apply() || applied_; }

void Background::Start() {
    if (!applied_) applied_ = Apply();
}

bool Background::Apply() {
    if (engine().scenes().activeSceneName() != "game") return false;
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || pictures.empty()) return false;
    const auto index = PictureIndex(controller->currentLevel, pictures.size());
    if (index) {
        if (auto* picture = gameObject().GetComponent<engine::SpriteRenderer>()) picture->sprite = pictures[*index];
    }
    // Also true when no entry fits the level: the scene's picture stays and Start need not retry.
    return true;
}

}  // namespace bobblimo

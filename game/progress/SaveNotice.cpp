/*
 * Polls the store once per frame: it first retries an unsaved change when the wait is over, then
 * reads the store's problem text and decides whether a line is due. The flag that marks the player
 * as told is static, so several notices in one scene share it and put up a single line between
 * them. An empty problem text clears it again.
 */
#include "game/progress/SaveNotice.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"

namespace bobblimo {

std::string SaveNotice::Message(std::string_view problem) {
    return "Progress cannot be saved: " + std::string(problem) + ". The game goes on.";
}

void SaveNotice::Update() {
    engine::KeyValueStore& store = engine().store();
    const double now = engine().time().unscaledTime();
    // nextTry_ starts at 0, so the first unsaved change is tried at once and later tries wait.
    // Unscaled time keeps the retries running while game time is paused.
    if (store.HasUnsavedChanges() && now >= nextTry_) {
        nextTry_ = now + kRetrySeconds;
        store.Save();
    }
    // Read after the retry, so a save that succeeds in this frame already counts.
    const std::string problem = store.SaveProblem();
    if (problem.empty()) {
        told = false;
        return;
    }
    if (!told) Show(problem);
}

void SaveNotice::Show(const std::string& problem) {
    told = true;
    engine().log().Warning(Message(problem));
    engine::GameObject& holder = engine().CreateObject("SaveNotice");
    // Above every panel of the scene.
    holder.AddComponent<engine::Canvas>().sortOrder = 100;
    engine::GameObject& band = engine().CreateObject("Band", &holder.transform());
    band.AddComponent<engine::UIRect>().Place({0.5F, 1.0F}, {0.0F, -260.0F}, {1000.0F, 130.0F});
    band.AddComponent<engine::UIImage>().color = {0.0F, 0.0F, 0.0F, 0.75F};
    engine::GameObject& line = engine().CreateObject("Text", &band.transform());
    line.AddComponent<engine::UIRect>().Stretch(20.0F, 10.0F, 20.0F, 10.0F);
    auto& text = line.AddComponent<engine::Text>(Message(problem));
    text.fontSize = 36.0F;
    text.wrap = true;
    label_ = engine::Ref<engine::GameObject>(&holder);
    // The flag stays set after the line is gone, so a lasting problem does not bring it back.
    engine().Destroy(holder, kShowSeconds);
}

}  // namespace bobblimo

/*
 * Fills in the win panel and reveals its stars in a timed coroutine.
 */
#include "game/progress/menus/MenuComplete.hpp"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/progress/menus/MenuSounds.hpp"
#include "game/progress/menus/PanelText.hpp"

namespace bobblimo {

void MenuComplete::OnEnable() {
    PanelText::Set(score.get(), std::to_string(mainscript::Score()));
    OnAnimationFinished();
}

void MenuComplete::OnAnimationFinished() {
    const int earned = mainscript::Instance ? mainscript::Instance->stars : 0;
    // Both OnEnable and the end of an opening animation can get here, so a running sequence is
    // stopped and its stars hidden first.
    if (sequence_) StopCoroutine(sequence_);
    for (const auto& star : stars)
        if (star) star->SetActive(false);
    // The clamp keeps the index in StarSequence inside the array.
    sequence_ = StartCoroutine(StarSequence(std::clamp(earned, 0, static_cast<int>(stars.size()))));
}

engine::Routine MenuComplete::StarSequence(int earned) {
    for (int i = 0; i < earned; ++i) {
        if (const auto& star = stars[static_cast<std::size_t>(i)]) star->SetActive(true);
        // Each hit sounds half a second after its star: stars at 0, 0.5 and 1 second, hits at 0.5,
        // 1 and 1.5.
        co_await engine::WaitForSeconds{0.5F};
        MenuSounds::Hit();
    }
}

}  // namespace bobblimo

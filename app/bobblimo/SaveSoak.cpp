/*
 * Adds a gem through the profile each frame and reads the store's unsaved-changes flag right
 * after, so a balance is reported as committed only when nothing is left waiting.
 */
#include "app/bobblimo/SaveSoak.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

void SaveSoak::Update() {
    InitScript* profile = InitScript::Instance;
    // Without a profile the frame is skipped and started_ stays false, so the start line still
    // comes first later.
    if (profile == nullptr) return;
    if (!started_) {
        started_ = true;
        std::printf("start gems=%d lifes=%d\n", InitScript::Gems, InitScript::Lifes);
        std::fflush(stdout);
    }
    profile->AddGems(1);
    if (!engine().store().HasUnsavedChanges()) {
        std::printf("committed gems=%d\n", InitScript::Gems);
        std::fflush(stdout);
    }
}

}  // namespace bobblimo

/*
 * Brings a settings switch into line with the stored choice whenever it is enabled, reading the
 * keys that AnimationManager's SoundOff and MusicOff write.
 */
#include "game/progress/menus/AudioSettingsUI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/common/SoundBase.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

void AudioSettingsUI::OnEnable() {
    const auto& children = transform().children();
    // The first child is taken as the overlay, so child order matters. Without children, "SoundOn"
    // still sets the mixer.
    engine::GameObject* off = children.empty() ? nullptr : &children.front()->gameObject();
    const engine::KeyValueStore& store = engine().store();
    if (gameObject().name() == "MusicOn") {
        if (off != nullptr) off->SetActive(store.GetFloat(StoreKeys::Music) == 0.0F);
    } else if (gameObject().name() == "SoundOn") {
        const bool silent = store.GetInt(StoreKeys::Sound) == 0;
        if (SoundBase* bank = SoundBase::Instance.get()) bank->SetMixerVolume(silent ? -80.0F : 1.0F);
        if (off != nullptr) off->SetActive(silent);
    }
}

}  // namespace bobblimo

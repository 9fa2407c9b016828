#include "game/scenes/SceneMusic.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "game/content/GameSounds.hpp"
#include "game/content/SoundLibrary.hpp"

namespace bobblimo {

engine::GameObject& SceneMusic::Add(const engine::Scene& scene) {
    engine::GameObject& music = scene.CreateObject("Music");
    auto& source = music.AddComponent<engine::AudioSource>();
    source.music = true;
    source.loop = true;
    source.playOnAwake = true;
    // Without the game's content (tests, the simulator) there is no clip and nothing plays.
    engine::Engine& engine = scene.engine();
    if (engine.HasService<SoundLibrary>()) source.SetClip(engine.Service<SoundLibrary>().Find(kMusicClip));
    return music;
}

}  // namespace bobblimo

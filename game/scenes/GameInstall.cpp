#include "game/scenes/GameInstall.hpp"

#include <future>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Launch.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/content/GameArt.hpp"
#include "game/content/GameSounds.hpp"
#include "game/content/SoundLibrary.hpp"
#include "game/playfield/PowerupTemplates.hpp"
#include "game/presentation/EffectTemplates.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/menus/TeachingSwitch.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "game/scenes/MapSceneBuilder.hpp"

namespace bobblimo {

void GameInstall::Install(engine::Engine& engine, GameInstallOptions options) {
    MapSceneBuilder::Register(engine);
    GameSceneBuilder::Register(engine);
    RegisterTemplates(engine);
    if (!options.content) return;

    // The teaching panels need the pictures, and only a player needs them: headless runs open
    // every level exactly as before.
    engine.Service<TeachingSwitch>().on = true;

    // The sounds are made while the pictures are painted: together they are most of the start.
    std::future<std::vector<engine::AudioClipPtr>> sounds = std::async(engine::kBackgroundLaunch, MakeGameSounds);
    RegisterGameArt(engine.Service<engine::SpriteLibrary>());
    RegisterGameSounds(engine.Service<SoundLibrary>(), sounds.get());
    // The bank survives scene loads; fill it once, whichever scene made it.
    engine.scenes().sceneLoaded.Add([&engine](const std::string&) {
        SoundBase* bank = SoundBase::Instance.get();
        if (bank != nullptr && !bank->click) FillSoundBank(*bank, engine.Service<SoundLibrary>());
    });
}

void GameInstall::RegisterTemplates(engine::Engine& engine) {
    EffectTemplates::Register(engine);
    PowerupTemplates::Register(engine.templates());
}

}  // namespace bobblimo

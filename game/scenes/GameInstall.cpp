#include "game/scenes/GameInstall.hpp"

#include <future>
#include <optional>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Launch.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/content/ContentCache.hpp"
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

namespace {

/// The pictures and sounds, read from the kept file when it has them, else made (and kept).
void InstallContent(engine::Engine& engine, const ContentFile& kept) {
    std::optional<CachedContent> content = ContentCache::Read(kept.path, kept.key);
    if (!content) {
        // The sounds are made while the pictures are painted: together they are most of the start.
        std::future<std::vector<engine::AudioClipPtr>> sounds = std::async(engine::kBackgroundLaunch, MakeGameSounds);
        content.emplace();
        content->sprites = MakePaintedArt();
        content->clips = sounds.get();
        if (!kept.path.empty() && !kept.key.empty()) {
            if (ContentCache::Write(kept.path, kept.key, content->sprites, content->clips)) {
                // Kept, the pictures can leave memory until drawn, as in every later start.
                if (std::optional<CachedContent> reread = ContentCache::Read(kept.path, kept.key))
                    content = std::move(reread);
            } else {
                engine.log().Warning("Cannot keep the pictures and sounds in " + kept.path +
                                     "; they are made again at the next start");
            }
        }
    }
    auto& sprites = engine.Service<engine::SpriteLibrary>();
    for (engine::Sprite& sprite : content->sprites) sprites.Register(std::move(sprite));
    for (engine::Sprite& sprite : MakeLaterArt()) sprites.Register(std::move(sprite));
    RegisterGameSounds(engine.Service<SoundLibrary>(), std::move(content->clips));
}

}  // namespace

void GameInstall::Install(engine::Engine& engine, GameInstallOptions options, const ContentFile& kept) {
    MapSceneBuilder::Register(engine);
    GameSceneBuilder::Register(engine);
    RegisterTemplates(engine);
    if (!options.content) return;

    // The teaching panels need the pictures, and only a player needs them: headless runs open
    // every level exactly as before.
    engine.Service<TeachingSwitch>().on = true;

    InstallContent(engine, kept);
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

#include "game/content/GameArt.hpp"

#include <functional>
#include <future>
#include <string_view>

#include "engine/core/Launch.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/content/ArtNames.hpp"
#include "game/content/ArtSheet.hpp"
#include "game/content/BackgroundArt.hpp"
#include "game/content/BubbleArt.hpp"
#include "game/content/CharacterArt.hpp"
#include "game/content/EffectArt.hpp"
#include "game/content/InterfaceArt.hpp"
#include "game/content/ItemArt.hpp"
#include "game/content/MapWorldArt.hpp"
#include "game/content/MonetisationArt.hpp"

namespace bobblimo {

std::vector<engine::Sprite> MakeGameArt() {
    // Each group paints on its own sheet in a thread of its own; joining them in a fixed order
    // keeps the result the same on every run.
    std::vector<std::function<void(ArtSheet&)>> groups{MakeBubbleArt, MakeEffectArt, MakeItemArt,
                                                       MakeInterfaceArt, MakeCharacterArt, MakeMonetisationArt};
    for (int i = 0; i < kBackgroundCount; ++i) groups.emplace_back([i](ArtSheet& sheet) { MakeBackground(sheet, i); });
    for (int i = 0; i < kMapWorldCount; ++i) groups.emplace_back([i](ArtSheet& sheet) { MakeMapWorld(sheet, i); });
    std::vector<std::future<ArtSheet>> pending;
    pending.reserve(groups.size());
    for (const auto& group : groups) {
        pending.push_back(std::async(engine::kBackgroundLaunch, [&group] {
            ArtSheet sheet;
            group(sheet);
            return sheet;
        }));
    }
    std::vector<engine::Sprite> all;
    for (auto& done : pending) {
        for (engine::Sprite& sprite : done.get().Take()) all.push_back(std::move(sprite));
    }
    return all;
}

std::vector<std::string> GameArtNames() {
    std::vector<std::string> names;
    for (ItemColor c : art::kColors) names.push_back(art::BallName(c));
    for (ItemColor c : art::kColors) names.push_back(art::CubBallName(c));
    for (Powerups p : art::kPowerups) {
        names.push_back(art::PowerupBallName(p));
        names.push_back(art::PowerupSymbolName(p));
        names.push_back(art::LampName(p));
        names.push_back(art::LampFillName(p));
    }
    for (ItemColor c : art::kColors) names.push_back(art::CharacterHoldName(c));
    auto append = [&names](const auto& list) {
        for (std::string_view n : list) names.emplace_back(n);
    };
    append(art::kBoostIcons);
    append(art::kBackgrounds);
    names.emplace_back(art::kMapBackground);
    append(art::kMapWorlds);
    append(art::kCharacterPoses);
    append(art::kFieldPictures);
    append(art::kEffectPictures);
    append(art::kItemPictures);
    append(art::kInterfacePictures);
    append(art::kHudPictures);
    append(art::kMonetisationPictures);
    return names;
}

int RegisterGameArt(engine::SpriteLibrary& library) {
    int count = 0;
    for (engine::Sprite& sprite : MakeGameArt())
        if (library.Register(std::move(sprite)) != nullptr) ++count;
    return count;
}

}  // namespace bobblimo

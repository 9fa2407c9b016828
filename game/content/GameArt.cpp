/*
 * Builds the game's sprites in two ways and gathers them into one list for the sprite library. The
 * smaller groups are painted at once on several threads, while backgrounds and map worlds get a
 * size and a recipe that paints them when their pixels are needed. RegisterGameArt takes the
 * joined list from MakeGameArt and hands it over sprite by sprite. GameArtNames lists the names
 * without painting, so it has to be kept in step with the painters by hand.
 */
#include "game/content/GameArt.hpp"

#include <functional>
#include <memory>
#include <string>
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

namespace {

/// A large picture of its own, painted the first time something draws it: a scene shows one
/// background of seven, and the map a world or two of six at a time.
engine::Sprite Later(std::string name, int width, int height, float pixelsPerUnit,
                     std::function<void(ArtSheet&)> paint) {
    // The recipe takes just the pixels of the first sprite on its sheet. Name, size and scale are
    // fixed below without painting, so the width and height given here must be those the painter
    // really uses. An empty sheet gives no pixels.
    auto recipe = std::make_shared<const engine::Image::Recipe>([paint = std::move(paint)] {
        ArtSheet sheet;
        paint(sheet);
        std::vector<engine::Sprite> made = sheet.Take();
        return made.empty() ? std::vector<std::uint8_t>{} : std::move(made.front().image.pixels());
    });
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.image = engine::Image::Later(width, height, std::move(recipe));
    sprite.pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

}  // namespace

std::vector<engine::Sprite> MakeGameArt() {
    std::vector<engine::Sprite> all = MakePaintedArt();
    for (engine::Sprite& sprite : MakeLaterArt()) all.push_back(std::move(sprite));
    return all;
}

std::vector<engine::Sprite> MakePaintedArt() {
    // Each group paints on its own sheet in a thread of its own; joining them in a fixed order
    // keeps the result the same on every run.
    const std::vector<std::function<void(ArtSheet&)>> groups{MakeBubbleArt,    MakeEffectArt,    MakeItemArt,
                                                             MakeInterfaceArt, MakeCharacterArt, MakeMonetisationArt};
    std::vector<std::future<ArtSheet>> pending;
    pending.reserve(groups.size());
    for (const auto& group : groups) {
        // The thread holds a reference into `groups`, which is declared before `pending` and so is
        // destroyed after it. Each thread fills a sheet of its own, so the sheets need no lock.
        pending.push_back(std::async(engine::kBackgroundLaunch, [&group] {
            ArtSheet sheet;
            group(sheet);
            return sheet;
        }));
    }
    std::vector<engine::Sprite> all;
    // Waits in list order, not in order of finishing: a group that is done early still lands in
    // its place. An exception thrown while painting comes out of get() here.
    for (auto& done : pending) {
        for (engine::Sprite& sprite : done.get().Take()) all.push_back(std::move(sprite));
    }
    // The plain bubbles are round and lit from one side of the screen: a turning field carries
    // them round without turning their light.
    for (engine::Sprite& sprite : all)
        for (ItemColor c : art::kColors)
            if (sprite.name == art::BallName(c)) sprite.turnless = true;
    return all;
}

std::vector<engine::Sprite> MakeLaterArt() {
    std::vector<engine::Sprite> all;
    for (int i = 0; i < kBackgroundCount; ++i) {
        // Indices past the end of kBackgrounds mean the map's background: with six names listed
        // and a count of seven, i = 6 takes kMapBackground.
        const std::string_view name = i < static_cast<int>(art::kBackgrounds.size())
                                          ? art::kBackgrounds[static_cast<std::size_t>(i)]
                                          : std::string_view(art::kMapBackground);
        // The index is captured by value because the recipe runs long after this loop has ended.
        all.push_back(Later(std::string(name), kBackgroundWidth, kBackgroundHeight, kBackgroundPixelsPerUnit,
                            [i](ArtSheet& sheet) { MakeBackground(sheet, i); }));
    }
    // kMapWorlds needs at least kMapWorldCount names, in the order of the indices MakeMapWorld
    // understands, or a world would appear under another's name.
    for (int i = 0; i < kMapWorldCount; ++i)
        all.push_back(Later(std::string(art::kMapWorlds[static_cast<std::size_t>(i)]), kMapWorldWidth,
                            kMapWorldHeight, kMapWorldPixelsPerUnit, [i](ArtSheet& sheet) { MakeMapWorld(sheet, i); }));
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
    // A generic lambda, so lists of different types and lengths can all be passed to it.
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
    // Sprites for which Register returns null are not counted, so the result can be smaller than
    // the number made.
    for (engine::Sprite& sprite : MakeGameArt())
        if (library.Register(std::move(sprite)) != nullptr) ++count;
    return count;
}

}  // namespace bobblimo

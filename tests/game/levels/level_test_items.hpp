// A small item table for loader tests, so their cell codes do not depend on the shipped settings.
#pragma once

#include "game/common/ItemKind.hpp"

#include <vector>

namespace bobblimo::testing {

// 0 empty, 1-6 Simple BLUE..ORANGE, 7 random, 8 red Cub, 9 FIRE, 10 Breakable, 11 Unbreakable,
// 12 Rotation, 13 blue Cub
inline std::vector<ItemKind> LoaderItems() {
    std::vector<ItemKind> items;
    items.emplace_back();
    for (int c = 1; c <= 6; ++c) items.emplace_back("ball", static_cast<ItemColor>(c), ItemTypes::Simple);
    items.emplace_back("ball", ItemColor::random, ItemTypes::Simple);
    items.emplace_back("cub", ItemColor::RED, ItemTypes::Cub);
    ItemKind fire("fire", ItemColor::None, ItemTypes::Extra);
    fire.powerUp = Powerups::FIRE;
    items.push_back(fire);
    ItemKind ice("ice", ItemColor::None, ItemTypes::Breakable);
    ice.appearBallAfterDestroyNum = 7;
    items.push_back(ice);
    items.emplace_back("metal", ItemColor::Unbreakable, ItemTypes::Simple);
    items.emplace_back("wheel", ItemColor::None, ItemTypes::Rotation);
    items.emplace_back("cub", ItemColor::BLUE, ItemTypes::Cub);
    return items;
}

}  // namespace bobblimo::testing

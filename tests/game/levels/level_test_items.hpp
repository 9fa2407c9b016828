// A small item table for loader tests, so their cell codes do not depend on the shipped settings.
#pragma once

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "game/common/ItemKind.hpp"
#include "game/levels/LevelData.hpp"

#include <gtest/gtest.h>

#include <cstdint>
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

/// What the loader tests share: a captured log, the level record reset around each test, the small
/// item table and a generator with the test's own seed.
class LoaderFixture : public ::testing::Test {
protected:
    explicit LoaderFixture(std::uint64_t seed) : random(seed) {}
    void SetUp() override {
        log.SetEchoToStderr(false);
        log.StartCapture();
        LevelData::Reset();
    }
    void TearDown() override { LevelData::Reset(); }

    engine::Log log;
    engine::Random random;
    std::vector<ItemKind> items = LoaderItems();
};

}  // namespace bobblimo::testing

/*
 * Checks pictures whose pixels are made by a recipe on first read, can be dropped and are then
 * made again. A run counter shared with the recipe shows when it really ran. Edited pictures and
 * plain ones keep their pixels when asked to drop them. The last test leaves recipes aside and
 * checks that a turnless sprite ignores its parent's rotation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace engine {
namespace {

/// A 2 × 1 recipe that counts its runs.
std::shared_ptr<const Image::Recipe> Counting(int& runs, std::vector<std::uint8_t> bytes) {
    // The counter is held by reference and must outlive the picture; the bytes are held as a copy,
    // so each run returns the same ones.
    return std::make_shared<const Image::Recipe>([&runs, bytes] {
        ++runs;
        return bytes;
    });
}

TEST(PicturesMadeLater, TheRecipeRunsOnFirstReadAndAgainOnlyAfterTheyWereDropped) {
    int runs = 0;
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8};
    const Image image = Image::Later(2, 1, Counting(runs, bytes));
    EXPECT_EQ(image.width(), 2);
    EXPECT_EQ(image.height(), 1);
    EXPECT_FALSE(image.resident());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(image.pixels(), bytes);
    EXPECT_EQ(image.At(1, 0), (Rgba8{5, 6, 7, 8}));
    EXPECT_EQ(runs, 1);
    image.DropPixels();
    EXPECT_FALSE(image.resident());
    EXPECT_EQ(image.pixels(), bytes);
    EXPECT_EQ(runs, 2);
}

TEST(PicturesMadeLater, AnEditedPictureIsItsOwnAndIsNeverDropped) {
    int runs = 0;
    Image image = Image::Later(2, 1, Counting(runs, {1, 2, 3, 4, 5, 6, 7, 8}));
    // Setting one pixel needs the others too, so this runs the recipe once and then gives it up:
    // running it again would lose the edit.
    image.Set(0, 0, {9, 9, 9, 9});
    EXPECT_FALSE(image.remakeable());
    image.DropPixels();
    EXPECT_TRUE(image.resident());
    EXPECT_EQ(image.At(0, 0), (Rgba8{9, 9, 9, 9}));
    EXPECT_EQ(runs, 1);
}

TEST(PicturesMadeLater, ARecipeOfTheWrongSizeGivesAClearPictureAndPlainOnesStay) {
    int runs = 0;
    // Three bytes cannot fill 2 × 2 pixels of 4 bytes, so the picture falls back to 16 bytes of
    // default pixels.
    const Image wrong = Image::Later(2, 2, Counting(runs, {1, 2, 3}));
    EXPECT_EQ(wrong.pixels().size(), 16U);
    EXPECT_EQ(wrong.At(1, 1), Rgba8{});
    const Image plain(2, 2, {1, 1, 1, 1});
    plain.DropPixels();
    EXPECT_TRUE(plain.resident());
    EXPECT_EQ(plain.At(0, 0), (Rgba8{1, 1, 1, 1}));
}

class TurnlessPictures : public testing::RenderFixture {};

TEST_F(TurnlessPictures, AreDrawnUnturnedWhateverTheirObjectsTurn) {
    Sprite round;
    round.name = "round";
    round.image = Image(10, 10, {255, 255, 255, 255});
    round.pixelsPerUnit = 10.0F;
    round.turnless = true;
    eng.Service<SpriteLibrary>().Register(std::move(round));
    AddSolid("square", {255, 255, 255, 255});
    GameObject& field = eng.CreateObject("field");
    std::vector<SpriteRenderer*> sprites;
    for (const char* name : {"round", "square"}) {
        sprites.push_back(&AddSprite(name, name, {1, 0, 0}));
        sprites.back()->transform().SetParent(&field.transform(), true);
    }
    // Turning the parent alone gives both sprites the same inherited 30 degrees; the square is the
    // control that shows the turn arrives.
    field.transform().SetRotation(30.0F);
    for (SpriteRenderer* r : sprites) {
        const std::string name = r->gameObject().name();
        ImageDraw d;
        ASSERT_TRUE(Renderer::MakeDraw(*r, *camera, d));
        EXPECT_FLOAT_EQ(d.rotation, name == "round" ? 0.0F : 30.0F) << name;
    }
}

}  // namespace
}  // namespace engine

/*
 * Checks how a UIImage turns its fill amount into what is drawn. Linear fills are asked directly
 * through FilledPart, which returns the shown rectangle and writes the matching uv rectangle. The
 * radial fill is checked end to end instead: an engine steps once with an offscreen backend, and
 * the sprite it drew is looked up in the library to read its pixels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/render/OffscreenBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "tests/engine/ui/UIFixture.hpp"

namespace engine {
namespace {

TEST(ImageFill, AmountClampsToZeroOne) {
    struct Row {
        float in;
        float out;
    };
    UIImage image;
    // NaN compares false with both bounds, so a clamp built on comparisons can let it through; the
    // last row pins it to 0.
    for (const Row r : {Row{-1.0F, 0.0F}, Row{0.0F, 0.0F}, Row{0.3F, 0.3F}, Row{1.0F, 1.0F}, Row{2.5F, 1.0F},
                        Row{std::numeric_limits<float>::quiet_NaN(), 0.0F}}) {
        image.SetFillAmount(r.in);
        EXPECT_FLOAT_EQ(image.fillAmount(), r.out) << r.in;
    }
}

TEST(ImageFill, LinearFillsShowTheirPartFromTheOrigin) {
    struct Row {
        FillMethod method;
        int origin;
        Rect part;
        Rect uv;
    };
    const Rect full{100, 200, 200, 40};
    // A quarter of 200 by 40 is 50 wide or 10 high. Origin 1 keeps the far end, so x starts at 100
    // + 200 - 50 = 250, y at 200 + 40 - 10 = 230, and uv starts at 0.75 on that axis.
    for (const Row r : {Row{FillMethod::Horizontal, 0, {100, 200, 50, 40}, {0, 0, 0.25F, 1}},
                        Row{FillMethod::Horizontal, 1, {250, 200, 50, 40}, {0.75F, 0, 0.25F, 1}},
                        Row{FillMethod::Vertical, 0, {100, 200, 200, 10}, {0, 0, 1, 0.25F}},
                        Row{FillMethod::Vertical, 1, {100, 230, 200, 10}, {0, 0.75F, 1, 0.25F}}}) {
        UIImage image;
        image.type = ImageType::Filled;
        image.fillMethod = r.method;
        image.fillOrigin = r.origin;
        image.SetFillAmount(0.25F);
        Rect uv;
        EXPECT_EQ(image.FilledPart(full, uv), r.part);
        EXPECT_EQ(uv, r.uv);
    }
}

TEST(ImageFill, SimpleImageIgnoresTheAmount) {
    // The type keeps its default here, and fill settings must have no effect on it.
    UIImage image;
    image.SetFillAmount(0.1F);
    Rect uv;
    EXPECT_EQ(image.FilledPart({0, 0, 10, 10}, uv), (Rect{0, 0, 10, 10}));
}

TEST(ImageFill, RadialHalfShowsTheClockwiseHalfFromTheTop) {
    testing::UIFixture f;
    auto backend = std::make_shared<OffscreenBackend>(Vec2{540, 960});
    Renderer::Install(f.engine, backend);
    auto& library = f.engine.Service<SpriteLibrary>();
    library.Register("ring", Image(8, 8, Rgba8{255, 255, 255, 255}));
    UIImage& ring = f.Picture("Lamp", {540, 960}, {80, 80});
    ring.sprite = "ring";
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    ring.SetFillAmount(0.5F);
    f.engine.Step();
    ASSERT_EQ(backend->calls().size(), 1U);
    const Sprite* drawn = library.Find(backend->calls()[0].sprite);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn->name, "ring");
    // In an 8 pixel wide picture the middle lies between columns 3 and 4, so columns 6 and 1 are
    // well inside either half.
    EXPECT_EQ(drawn->image.At(6, 4).a, 255);                 // right half shows
    EXPECT_EQ(drawn->image.At(1, 4).a, 0);                   // left half is masked
    EXPECT_EQ(library.Find("ring")->image.At(1, 4).a, 255);  // the original is untouched
}

}  // namespace
}  // namespace engine

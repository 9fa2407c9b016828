/*
 * Draws sprites through the engine into an in-memory picture and compares single pixels with
 * values worked out by hand. The fixture tests set up sprites or an overlay, call eng.Step() to
 * render a frame and then read the backend's pixels, so a change to a sprite shows after the next
 * Step. Baking, PNG writing and the sprite library are tested directly, without a frame. Screen
 * points count up from the lower left, image rows down from the top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ImageRasterizer.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/Sprite.hpp"
#include "tests/engine/render/RenderFixture.hpp"

namespace engine {
namespace {

// ScreenPixel turns the row over because images store the top row first: on the 200 pixel high
// screen, y = 140 reads row 200 - 1 - 140 = 59.
class OffscreenRaster : public testing::RenderFixture {
protected:
    OffscreenRaster() : RenderFixture(true) {}
    /// The pixel at screen point (x, y), origin lower-left.
    Rgba8 ScreenPixel(int x, int y) const { return backend->pixels().At(x, backend->pixels().height() - 1 - y); }
};

TEST_F(OffscreenRaster, PaintsSpritesWhereTheCameraPutsThem) {
    // A one-unit red square at world (1, 2): screen 20 × 20 px centred on (70, 140).
    AddSolid("red", {255, 0, 0, 255});
    AddSprite("r", "red", {1, 2, 0});
    eng.Step();
    EXPECT_EQ(ScreenPixel(70, 140), (Rgba8{255, 0, 0, 255}));
    // The square spans x 60 to 80 and y 130 to 150, so this point lies just inside its lower-left
    // corner, while 59 and 81 below lie just outside its sides.
    EXPECT_EQ(ScreenPixel(61, 131), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(ScreenPixel(59, 140), (Rgba8{0, 0, 0, 255}));  // just left of it: background
    EXPECT_EQ(ScreenPixel(81, 140), (Rgba8{0, 0, 0, 255}));
    Image shot;
    ASSERT_TRUE(backend->ReadPixels(shot));
    EXPECT_EQ(shot.width(), 100);
    EXPECT_EQ(shot.height(), 200);
}

TEST_F(OffscreenRaster, TintAndAlphaBlendOverWhatIsBelow) {
    AddSolid("white", {255, 255, 255, 255});
    AddSolid("blue", {0, 0, 255, 255});
    SpriteRenderer& under = AddSprite("under", "blue");
    under.sortingOrder = 0;
    SpriteRenderer& over = AddSprite("over", "white");
    over.sortingOrder = 1;
    // White times this tint gives pure red at half strength, so red comes out as 255 × 0.5 = 127.5
    // and half of the blue shows through. The tolerance of 1 leaves room for rounding either way.
    over.color = {1, 0, 0, 0.5F};  // half-transparent red tint over blue
    eng.Step();
    const Rgba8 p = ScreenPixel(50, 100);
    EXPECT_NEAR(p.r, 128, 1);
    EXPECT_EQ(p.g, 0);
    EXPECT_NEAR(p.b, 127, 1);
}

TEST_F(OffscreenRaster, FlipAndRotationMoveThePicture) {
    // Left half red, right half green.
    Image img(10, 10, {255, 0, 0, 255});
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x) img.Set(x, y, {0, 255, 0, 255});
    // Ten pixels at 10 per unit make one unit, or 20 screen pixels: the picture spans x 40 to 60,
    // and the samples at 45 and 55 fall in the middle of its two halves.
    eng.Service<SpriteLibrary>().Register("halves", img, 10.0F);
    SpriteRenderer& r = AddSprite("h", "halves");
    eng.Step();
    EXPECT_EQ(ScreenPixel(45, 100).r, 255);  // left of the centre
    EXPECT_EQ(ScreenPixel(55, 100).g, 255);
    r.flipX = true;
    eng.Step();
    EXPECT_EQ(ScreenPixel(45, 100).g, 255);
    r.flipX = false;
    r.transform().SetRotation(90.0F);  // the left half turns to the bottom
    eng.Step();
    EXPECT_EQ(ScreenPixel(50, 95).r, 255);
    EXPECT_EQ(ScreenPixel(50, 105).g, 255);
}

TEST_F(OffscreenRaster, ClipLimitsLaterDraws) {
    Renderer& renderer = eng.Service<Renderer>();
    renderer.AddOverlay([](RenderBackend& b) {
        // The clip has to be set before the draw. The rectangle covers the whole 100 × 200 screen,
        // so if x = 60 stays unpainted, the clip is the reason.
        b.SetClip(Rect{0, 0, 50, 200});
        b.DrawRect({{50, 100}, {100, 200}, 0, Color::White()});
    });
    eng.Step();
    EXPECT_EQ(ScreenPixel(10, 10).r, 255);
    EXPECT_EQ(ScreenPixel(60, 10).r, 0);
}

TEST(ImageBake, PreparesThePictureAtItsScreenSize) {
    Sprite s;
    s.name = "two";
    s.image = Image(4, 2, {255, 0, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) s.image.Set(x, y, {0, 0, 255, 255});  // right half blue
    ImageDraw d;
    d.sprite = &s;
    d.center = {10, 10};
    d.size = {8, 4};  // twice the picture
    Rect placed;
    Image out = ImageRasterizer::Bake(d, placed);
    ASSERT_EQ(out.width(), 8);
    ASSERT_EQ(out.height(), 4);
    // The box's lower-left corner is the centre less half the size: 10 - 4 = 6 and 10 - 2 = 8.
    EXPECT_EQ(placed, (Rect{6, 8, 8, 4}));
    EXPECT_EQ(out.At(0, 0), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(out.At(7, 3), (Rgba8{0, 0, 255, 255}));

    d.flipX = true;
    d.tint = {1, 1, 1, 0.5F};
    out = ImageRasterizer::Bake(d, placed);
    // The mirrored picture starts with its blue half, and an alpha of 0.5 × 255 = 127.5 is rounded
    // up to 128.
    EXPECT_EQ(out.At(0, 0), (Rgba8{0, 0, 255, 128}));

    // Turned a quarter: 4 wide and 8 high, the left (red) half now at the bottom.
    d.flipX = false;
    d.tint = Color::White();
    d.rotation = 90;
    out = ImageRasterizer::Bake(d, placed);
    EXPECT_EQ(out.width(), 4);
    EXPECT_EQ(out.height(), 8);
    EXPECT_EQ(out.At(2, 7).r, 255);
    EXPECT_EQ(out.At(2, 0).b, 255);

    // Shrunk to one pixel: the average of both halves, not one of them.
    d.rotation = 0;
    d.size = {1, 1};
    d.center = {0.5F, 0.5F};
    out = ImageRasterizer::Bake(d, placed);
    ASSERT_EQ(out.width(), 1);
    EXPECT_NEAR(out.At(0, 0).r, 128, 2);
    EXPECT_NEAR(out.At(0, 0).b, 128, 2);

    d.sprite = nullptr;
    EXPECT_TRUE(ImageRasterizer::Bake(d, placed).empty());
}

TEST(PngWriter, WritesAWellFormedFile) {
    Image img(3, 2, {10, 20, 30, 255});
    img.Set(2, 1, {1, 2, 3, 4});
    const std::vector<std::uint8_t> png = PngWriter::Encode(img);
    // An 8-byte signature, a 25-byte IHDR chunk (4 length, 4 type, 13 data, 4 CRC) and an empty
    // 12-byte IEND; a file with picture data must be longer.
    ASSERT_GT(png.size(), 8U + 25U + 12U);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // IHDR: length 13, width 3, height 2, 8-bit RGBA.
    EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
    EXPECT_EQ(png[19], 3);
    EXPECT_EQ(png[23], 2);
    EXPECT_EQ(png[24], 8);
    EXPECT_EQ(png[25], 6);
    // Every chunk's CRC matches; the file ends with the standard IEND chunk.
    std::size_t pos = 8;
    std::vector<std::string> chunks;
    // A chunk with no data still takes 12 bytes, for length, type and CRC. IHDR starts at 8 and
    // ends at 8 + 12 + 13 = 33, where the next one begins.
    while (pos + 12 <= png.size()) {
        const std::uint32_t len = (std::uint32_t{png[pos]} << 24U) | (std::uint32_t{png[pos + 1]} << 16U) |
                                  (std::uint32_t{png[pos + 2]} << 8U) | png[pos + 3];
        ASSERT_LE(pos + 12 + len, png.size());
        chunks.emplace_back(png.begin() + static_cast<std::ptrdiff_t>(pos + 4),
                            png.begin() + static_cast<std::ptrdiff_t>(pos + 8));
        // The CRC covers the type and the data but not the length field, hence the start at pos +
        // 4 and the size len + 4.
        const std::uint32_t crc = PngWriter::Crc32(png.data() + pos + 4, len + 4);
        const std::size_t c = pos + 8 + len;
        EXPECT_EQ(crc, (std::uint32_t{png[c]} << 24U) | (std::uint32_t{png[c + 1]} << 16U) |
                           (std::uint32_t{png[c + 2]} << 8U) | png[c + 3]);
        pos = c + 4;
    }
    EXPECT_EQ(pos, png.size());
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082U);
    EXPECT_TRUE(PngWriter::Encode(Image()).empty());
}

TEST(PngWriter, RefusesAnEmptyPictureOrABadPath) {
    Log log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    EXPECT_FALSE(PngWriter::Write(Image(), "/tmp/never.png"));
    EXPECT_FALSE(PngWriter::Write(Image(2, 2), "/nonexistent-folder/x.png"));
    EXPECT_TRUE(log.Contains("Screenshot not written"));
}

TEST(SpriteLibraryNames, RegisterReplaceAndRemove) {
    Engine eng;
    SpriteLibrary& lib = eng.Service<SpriteLibrary>();
    eng.log().StartCapture();
    EXPECT_EQ(lib.Register("", Image(1, 1)), nullptr);
    EXPECT_EQ(lib.Register("empty", Image()), nullptr);
    EXPECT_EQ(lib.size(), 0U);
    const Sprite* a = lib.Register("a", Image(4, 2), 0.0F);  // a bad ppu falls back to 100
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->pixelsPerUnit, 100.0F);
    // Copied out before the name is registered again, so the comparison does not depend on what a
    // points to afterwards.
    const std::uint64_t uid = a->uid;
    const Sprite* again = lib.Register("a", Image(8, 8), 8.0F);
    EXPECT_NE(again->uid, uid);
    EXPECT_EQ(lib.Find("a")->image.width(), 8);
    EXPECT_EQ(lib.Find("a")->worldSize(), (Vec2{1, 1}));
    lib.Remove("a");
    EXPECT_FALSE(lib.Has("a"));
}

}  // namespace
}  // namespace engine

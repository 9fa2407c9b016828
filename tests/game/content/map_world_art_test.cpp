// The map's painted worlds: one opaque picture per world, each with a look of its own.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/content/ArtNames.hpp"
#include "game/content/MapWorldArt.hpp"

namespace bobblimo {
namespace {

// Paints one world after another into a fresh sheet, checks the single sprite's name, size and
// alpha, and keeps its mean colour so the second half can compare the worlds pair by pair. The
// closing lines ask for the index just past the end and for -1, and expect the sheet to stay
// empty.
TEST(MapWorldArt, SixOpaqueWorldsThatLookApart) {
    std::vector<std::array<double, 3>> mean;
    for (int w = 0; w < kMapWorldCount; ++w) {
        ArtSheet sheet;
        MakeMapWorld(sheet, w);
        ASSERT_EQ(sheet.sprites().size(), 1U) << "world " << w + 1;
        const engine::Sprite& s = sheet.sprites().front();
        EXPECT_EQ(s.name, art::kMapWorlds[static_cast<std::size_t>(w)]);
        ASSERT_EQ(s.image.width(), kMapWorldWidth);
        ASSERT_EQ(s.image.height(), kMapWorldHeight);
        EXPECT_NEAR(s.worldSize().x, 14.0F, 1e-3F);
        EXPECT_NEAR(s.worldSize().y, 32.0F, 1e-3F);
        std::array<double, 3> sum{};
        int seeThrough = 0;
        const auto& px = s.image.pixels();
        for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
            for (std::size_t k = 0; k < 3; ++k) sum[k] += px[i + k] / 255.0;
            // Pixels are four bytes with alpha last; 250 to 255 passes as opaque, 249 already
            // counts as see-through.
            if (px[i + 3] < 250) ++seeThrough;
        }
        EXPECT_EQ(seeThrough, 0) << "world " << w + 1 << " lets the map behind it show through";
        const double n = static_cast<double>(px.size() / 4);
        mean.push_back({sum[0] / n, sum[1] / n, sum[2] / n});
    }
    for (std::size_t a = 0; a < mean.size(); ++a)
        for (std::size_t b = a + 1; b < mean.size(); ++b) {
            // Channels are scaled to 0..1, so a distance of 0.06 is about 15 of 255 steps in a
            // single channel.
            const double d = std::hypot(mean[a][0] - mean[b][0], mean[a][1] - mean[b][1], mean[a][2] - mean[b][2]);
            EXPECT_GT(d, 0.06) << "worlds " << a + 1 << " and " << b + 1 << " look alike";
        }
    ArtSheet none;
    MakeMapWorld(none, kMapWorldCount);
    MakeMapWorld(none, -1);
    EXPECT_TRUE(none.sprites().empty());
}

}  // namespace
}  // namespace bobblimo

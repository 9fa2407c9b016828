// The generated pictures: every name is made and usable, the item table finds its pictures, bubbles
// have the cell's size and distinct colours, and every run paints the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "game/content/ArtNames.hpp"
#include "game/content/GameArt.hpp"

namespace bobblimo {
namespace {

// Paints the pictures once and shares them between the tests, which must therefore only read them.
class GameArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { art_ = new std::vector<engine::Sprite>(MakeGameArt()); }
    static void TearDownTestSuite() {
        delete art_;
        art_ = nullptr;
    }
    // Returns null for an unknown name. The pointer leads into the shared vector and is valid
    // until the suite is torn down.
    static const engine::Sprite* Find(std::string_view name) {
        for (const engine::Sprite& s : *art_)
            if (s.name == name) return &s;
        return nullptr;
    }
    /// Mean colour of the opaque pixels in the middle half of the picture.
    static std::array<float, 3> MeanColour(const engine::Image& image) {
        std::array<float, 3> sum{};
        float n = 0.0F;
        for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
            for (int x = image.width() / 4; x < image.width() * 3 / 4; ++x) {
                const engine::Rgba8 p = image.At(x, y);
                // Clear and half-clear pixels are left out, so that their stored colour does not
                // distort the mean.
                if (p.a < 200) continue;
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                n += 1.0F;
            }
        }
        // With no opaque pixel n is 0; dividing by at least 1 then gives black instead of NaN.
        for (float& v : sum) v /= std::max(n, 1.0F);
        return sum;
    }

    // Being inline, the static member needs no separate definition outside the class.
    static inline std::vector<engine::Sprite>* art_ = nullptr;  // painted once for the suite
};

TEST_F(GameArt, EveryListedNameIsPaintedOnceWithVisiblePixels) {
    std::set<std::string> made;
    for (const engine::Sprite& s : *art_) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(made.insert(s.name).second) << "painted twice: " << s.name;
        ASSERT_FALSE(s.image.empty()) << s.name;
        // Four bytes per pixel; the alpha count below relies on this layout.
        EXPECT_EQ(s.image.pixels().size(), static_cast<std::size_t>(s.image.width() * s.image.height() * 4)) << s.name;
        EXPECT_GT(s.pixelsPerUnit, 0.0F) << s.name;
        int visible = 0;
        // Alpha is the fourth byte of each pixel, so the walk starts at 3 and goes in steps of 4.
        // Values up to 16 are too faint to count as visible.
        for (std::size_t i = 3; i < s.image.pixels().size(); i += 4) visible += s.image.pixels()[i] > 16 ? 1 : 0;
        // More than a fiftieth of the area must be visible: over 200 pixels for a picture of 100
        // by 100.
        EXPECT_GT(visible, s.image.width() * s.image.height() / 50) << s.name << " is (almost) empty";
    }
    const std::vector<std::string> listed = GameArtNames();
    // Comparing the sets catches both a listed name without a picture and a picture that is not
    // listed. Sets hide repeats, so the sizes are compared as well.
    EXPECT_EQ(made, std::set<std::string>(listed.begin(), listed.end()));
    EXPECT_EQ(listed.size(), made.size()) << "a name is listed twice";
}

TEST_F(GameArt, ThePicturesTheItemTableNamesExist) {
    std::ifstream file(std::string(BOBBLIMO_ASSETS_DIR) + "/LevelEditorBase.json");
    ASSERT_TRUE(file) << "the item table is missing";
    const nlohmann::json table = nlohmann::json::parse(file);
    int named = 0;
    for (const auto& item : table.at("items")) {
        for (const char* field : {"sprite", "prefab", "onDestroyEffect"}) {
            // A missing key gives an empty string, so an item may leave out any of these fields.
            const std::string name = item.value(field, "");
            if (name.empty()) continue;
            ++named;
            EXPECT_NE(Find(name), nullptr) << field << " \"" << name << "\" has no picture";
        }
    }
    // Without this count the test would also pass on a table whose items name no pictures at all.
    EXPECT_GT(named, 20);
}

TEST_F(GameArt, BubblesAreOneCellWideAndSquare) {
    std::vector<std::string> bubbles;
    // Each colour has two bubbles, the plain ball and the cub ball, and both must fit the same
    // cell.
    for (ItemColor c : art::kColors) {
        bubbles.push_back(art::BallName(c));
        bubbles.push_back(art::CubBallName(c));
    }
    for (Powerups p : art::kPowerups) bubbles.push_back(art::PowerupBallName(p));
    for (const char* n : {"ball_random", "ball_rotation", "ball_ice", "ball_stone", "ball_unbreakable", "ball_light", "ball_cloud"})
        bubbles.emplace_back(n);
    for (const std::string& name : bubbles) {
        const engine::Sprite* s = Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->image.width(), art::kBubblePixels) << name;
        EXPECT_EQ(s->image.height(), art::kBubblePixels) << name;
        EXPECT_NEAR(s->worldSize().x, 0.66F, 0.02F) << name;
        // A centred pivot puts the middle of the picture at the object's position, so bubbles of
        // every kind line up alike.
        EXPECT_EQ(s->pivot, (engine::Vec2{0.5F, 0.5F})) << name;
        EXPECT_EQ(s->image.At(0, 0).a, 0) << name << ": corners stay clear";
    }
}

TEST_F(GameArt, TheSixBubbleColoursAreFarApart) {
    std::vector<std::array<float, 3>> means;
    // The means are stored in the order of kColors, and the messages below index kColorNames with
    // the same numbers, so the two arrays must keep the same order.
    for (ItemColor c : art::kColors) means.push_back(MeanColour(Find(art::BallName(c))->image));
    for (std::size_t i = 0; i < means.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a colour with itself.
        for (std::size_t j = i + 1; j < means.size(); ++j) {
            // This is the straight-line distance in RGB. A difference of 40 in every channel gives
            // about 69 and passes, while 30 in every channel gives about 52 and fails.
            const float d = std::hypot(means[i][0] - means[j][0], means[i][1] - means[j][1], means[i][2] - means[j][2]);
            EXPECT_GT(d, 60.0F) << art::kColorNames[i] << " vs " << art::kColorNames[j];
        }
    }
}

TEST_F(GameArt, BackgroundsCoverTheTallestScreenAndDiffer) {
    std::vector<std::array<float, 3>> means;
    for (std::string_view name : art::kBackgrounds) {
        const engine::Sprite* s = Find(name);
        ASSERT_NE(s, nullptr) << name;
        // The zoom is doubled to get the full height: 2 * 8.4 = 16.8 units. Dividing that by the
        // height to width ratio of 2.17 gives a least width of about 7.74.
        EXPECT_GE(s->worldSize().y, 2.0F * 8.4F) << name;  // the largest game zoom
        EXPECT_GE(s->worldSize().x, 2.0F * 8.4F / 2.17F) << name;
        EXPECT_EQ(s->image.At(s->image.width() / 2, s->image.height() / 2).a, 255) << name << " is opaque";
        means.push_back(MeanColour(s->image));
    }
    for (std::size_t i = 0; i < means.size(); ++i)
        for (std::size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GT(std::hypot(means[i][0] - means[j][0], means[i][1] - means[j][1], means[i][2] - means[j][2]), 30.0F)
                << art::kBackgrounds[i] << " vs " << art::kBackgrounds[j];
}

TEST_F(GameArt, EveryRunPaintsTheSameBytes) {
    // The second set is compared by position, so the order of painting has to repeat as well as
    // the pixels. Unseeded randomness or state left over from the first run would show up here.
    const std::vector<engine::Sprite> again = MakeGameArt();
    ASSERT_EQ(again.size(), art_->size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, (*art_)[i].name);
        // The comparison sits inside EXPECT_TRUE, so a mismatch prints the picture's name and not
        // two whole pixel buffers.
        EXPECT_TRUE(again[i].image.pixels() == (*art_)[i].image.pixels()) << again[i].name;
    }
}

TEST_F(GameArt, RegisteringPutsEveryPictureInTheLibrary) {
    engine::Engine engine;
    engine.log().SetEchoToStderr(false);
    auto& library = engine.Service<engine::SpriteLibrary>();
    // The returned count must equal the number painted, so a picture that was refused or skipped
    // is noticed even before the lookups.
    EXPECT_EQ(RegisterGameArt(library), static_cast<int>(art_->size()));
    for (const std::string& name : GameArtNames()) {
        const engine::Sprite* s = library.Find(name);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->image.width(), Find(name)->image.width()) << name;
    }
}

}  // namespace
}  // namespace bobblimo

// The game scene's background: one picture per 20 levels, with the table's end cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/presentation/Background.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "tests/game/scenes/GameSceneFixture.hpp"

namespace bobblimo {
namespace {

// Checks first the plain mapping from level to picture, then what the Background component makes
// of it in a running scene. The in-game tests register a scene whose renderer starts with a
// picture of its own, start a level and read the sprite back. Where the mapping gives no entry,
// that first picture must still be there, and the last test expects the same of a scene that is
// not the game.
TEST(BackgroundIndex, EveryTwentyLevelsAndTheEnds) {
    struct Case {
        int level;
        std::size_t pictures;
        std::optional<std::size_t> entry;
    };
    // Levels 1 to 20 give entry 0, 21 to 40 entry 1, and so on up to entry 4 at level 100. Levels
    // 101 and 120 go back to entry 0 with six pictures, while 101 has none with five. Level 0
    // counts with the first group; level -40 and an empty table give no entry.
    const Case cases[] = {
        {1, 5, 0},  {20, 5, 0},  {21, 5, 1},           {40, 5, 1},  {41, 5, 2},  {99, 5, 4},
        {100, 5, 4}, {101, 5, std::nullopt}, {101, 6, 0}, {120, 6, 0}, {121, 6, std::nullopt},
        {0, 5, 0},  {-40, 5, std::nullopt}, {5, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Background::PictureIndex(c.level, c.pictures), c.entry) << "level " << c.level << ", " << c.pictures << " pictures";
}

class BackgroundInGame : public testing::GameSceneFixture {
protected:
    void StartWith(int level, std::size_t pictures) {
        // The scene must be registered before StartLevel needs it. The count is captured by value
        // because the builder runs later than this line.
        engine_->scenes().Register("game", [pictures](engine::Scene& scene) {
            GameSceneBuilder::Build(scene);
            engine::GameObject& bg = scene.CreateObject("BackgroundPicture");
            bg.AddComponent<engine::SpriteRenderer>().sprite = "scene_picture";
            const std::vector<std::string> all{"bg_1", "bg_2", "bg_3", "bg_4", "bg_5", "bg_6"};
            // The count may be 0 to 6; a larger one would copy past the end of the six names.
            bg.AddComponent<Background>().pictures.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(pictures));
        });
        StartLevel("MODE 0\nSIZE 11/2\nLIMIT 0/20\nSTARS 300/600/900\n1 2 3 1 2 3 1 2 3 1 2\n1 2 3 1 2 3 1 2 3 1\n", level);
    }
    [[nodiscard]] std::string Shown() const {
        return engine_->Find("BackgroundPicture")->GetComponent<engine::SpriteRenderer>()->sprite;
    }
};

TEST_F(BackgroundInGame, FivePicturesLevel100ShowsTheFifth) {
    StartWith(100, 5);
    EXPECT_EQ(Shown(), "bg_5");
}

TEST_F(BackgroundInGame, FivePicturesLevel101KeepsTheScenesPicture) {
    StartWith(101, 5);
    EXPECT_EQ(Shown(), "scene_picture");
}

TEST_F(BackgroundInGame, SixPicturesLevel101ShowsTheFirst) {
    StartWith(101, 6);
    EXPECT_EQ(Shown(), "bg_1");
}

TEST_F(BackgroundInGame, ShownAgainWhenReEnabled) {
    StartWith(41, 5);
    EXPECT_EQ(Shown(), "bg_3");
    engine::GameObject* bg = engine_->Find("BackgroundPicture");
    // The sprite is overwritten so that seeing bg_3 again proves it was set anew. No frame runs in
    // between, so enabling the object is enough.
    bg->GetComponent<engine::SpriteRenderer>()->sprite = "other";
    bg->SetActive(false);
    bg->SetActive(true);
    EXPECT_EQ(Shown(), "bg_3");
}

TEST(BackgroundElsewhere, OutsideTheGameSceneNothingChanges) {
    engine::Engine eng;
    eng.log().SetEchoToStderr(false);
    eng.scenes().Register("map", [](engine::Scene& scene) {
        engine::GameObject& bg = scene.CreateObject("BackgroundPicture");
        bg.AddComponent<engine::SpriteRenderer>().sprite = "scene_picture";
        bg.AddComponent<Background>().pictures = {"bg_1", "bg_2"};
    });
    ASSERT_TRUE(eng.scenes().LoadScene("map"));
    // The component gets two frames in which it could change the sprite before the picture is
    // checked.
    eng.RunFrames(2);
    EXPECT_EQ(eng.Find("BackgroundPicture")->GetComponent<engine::SpriteRenderer>()->sprite, "scene_picture");
}

}  // namespace
}  // namespace bobblimo

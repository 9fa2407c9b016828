// The teaching panel: the first level that brings something new shows it once per profile, with its
// picture and one sentence, before play starts. Real scenes and shipped levels, presses on screen.
#include <gtest/gtest.h>

#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/common/StoreKeys.hpp"
#include "game/progress/menus/NewThingPanel.hpp"
#include "game/progress/menus/TeachingSwitch.hpp"
#include "game/scenes/PlayerFlowFixture.hpp"

namespace bobblimo {
namespace {

// Enters shipped levels with teaching switched on and follows the panels that come between the
// "Ready?" banner and play. What has been taught is kept in the store under StoreKeys::Taught, so
// a case marks the things it does not want to meet before it enters a level.
// EnterUntilAfterTheBanner brings the run to the moment a panel may open; pressing "Go" or the
// back key then leads to the next panel or on to play, which ReachPlay waits for.
class TeachingPanels : public testing::PlayerFlowFixture {
protected:
    void SetUp() override {
        PlayerFlowFixture::SetUp();
        // Comes after the base SetUp, which has to provide the engine that holds the switch.
        engine_->Service<TeachingSwitch>().on = true;
    }
    /// Opens `level` (the ones before it won) and runs until the "Ready?" banner has ended.
    void EnterUntilAfterTheBanner(int level) {
        // For level 3 this gives one star each to levels 1 and 2; for level 1 the loop does
        // nothing.
        for (int l = 1; l < level; ++l) Stars(l, 1);
        PickLevel(level);
        Press("MenuPlay", "Play");
        FinishLoad();
        ASSERT_TRUE(engine_->RunUntil([this] { return Shown("PrePlayBanner"); }, 300));
        ASSERT_TRUE(engine_->RunUntil([this] { return !Shown("PrePlayBanner"); }, 300)) << "the banner ends by itself";
        // One more frame after the banner has gone, so that a panel following it can open before
        // the caller looks.
        engine_->Step();
    }
    [[nodiscard]] std::string Sprite(const std::string& child) const {
        const engine::GameObject* o = Part("MenuNewThing", child);
        const auto* image = o != nullptr ? o->GetComponent<engine::UIImage>() : nullptr;
        return image != nullptr ? image->sprite : "<none>";
    }
    // Press and release fall in separate frames, and the key is up again on return, so the next
    // call counts as a new press.
    void BackKey() {
        engine_->input().QueueKeyDown(engine::Key::Escape);
        engine_->Step();
        engine_->input().QueueKeyUp(engine::Key::Escape);
        engine_->Step();
    }
};

TEST_F(TeachingPanels, TheFirstLevelWithCreaturesTeachesThemOnceBeforePlay) {
    // Marks the boosts as taught, so that no boosts panel follows and "Go" leads straight to play.
    store().SetInt(StoreKeys::Taught("Boosts"), 1);
    EnterUntilAfterTheBanner(3);
    ASSERT_TRUE(Shown("MenuNewThing"));
    EXPECT_EQ(FrontPanel(), "MenuNewThing");
    EXPECT_EQ(TextOf("MenuNewThing", "Title"), "Creatures");
    EXPECT_NE(TextOf("MenuNewThing", "Sentence").find("set it free"), std::string::npos);
    // A prefix test: rfind with position 0 can match only at the start, so any "ball_" sprite
    // gives 0 and "lamp_fire" gives npos. The colour of the bubble is left open.
    EXPECT_EQ(Sprite("Picture").rfind("ball_", 0), 0U) << Sprite("Picture");
    EXPECT_EQ(Sprite("Picture/Decoration"), "cub_in_bubble");
    EXPECT_FALSE(Part("MenuNewThing", "Charge")->activeSelf());
    EXPECT_EQ(store().GetInt(StoreKeys::Taught("Creature")), 1) << "remembered in the profile";

    for (int frame = 0; frame < 200; ++frame) engine_->Step();
    EXPECT_TRUE(Shown("MenuNewThing")) << "it waits for the player";
    // A shot that got through would use up a move, so an unchanged limit shows that the panel held
    // it back.
    const float moves = LevelData::LimitAmount();
    Fire();
    for (int frame = 0; frame < 50; ++frame) engine_->Step();
    EXPECT_EQ(LevelData::LimitAmount(), moves) << "no shot goes through the panel";

    Press("MenuNewThing", "Go");
    EXPECT_FALSE(Shown("MenuNewThing"));
    ReachPlay();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

TEST_F(TeachingPanels, TheLampPanelShowsTheColourThatChargesIt) {
    // The other things are marked as taught, so that the lamp's panel is the one that opens.
    for (const char* id : {"Creature", "PowerUp", "Breakable", "Unbreakable", "Rotation", "Cloud", "Light", "Boosts"})
        store().SetInt(StoreKeys::Taught(id), 1);
    EnterUntilAfterTheBanner(13);
    ASSERT_TRUE(Shown("MenuNewThing"));
    EXPECT_EQ(TextOf("MenuNewThing", "Title"), "Fire lamp");
    EXPECT_EQ(Sprite("Picture"), "lamp_fire");
    EXPECT_EQ(Sprite("Charge"), "ball_orange");
    EXPECT_TRUE(Part("MenuNewThing", "Charge")->activeSelf());
    EXPECT_TRUE(Part("MenuNewThing", "Arrow")->activeSelf());
    EXPECT_NE(TextOf("MenuNewThing", "Sentence").find("orange"), std::string::npos);
    Press("MenuNewThing", "Go");
    ReachPlay();
}

TEST_F(TeachingPanels, SeveralNewThingsComeOneAfterAnotherAndTheBackKeyIsGotIt) {
    EnterUntilAfterTheBanner(6);  // metal, creatures and a fire bubble, and the boosts, all new
    std::vector<std::string> titles;
    // Four panels are expected; the bound of 8 ends the loop if one keeps coming back. The second,
    // at i == 1, is closed with the back key and the others with "Go", so both ways must lead on
    // to the next panel.
    for (int i = 0; i < 8 && Shown("MenuNewThing"); ++i) {
        titles.push_back(TextOf("MenuNewThing", "Title"));
        if (i == 1) BackKey();
        else Press("MenuNewThing", "Go");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"Metal bubbles", "Creatures", "Fire bubbles", "Boosts"}));
    ReachPlay();
    // The store is asked by id rather than by title, and the one closed with the back key must be
    // remembered too.
    for (const char* id : {"Unbreakable", "Creature", "PowerUp", "Boosts"}) EXPECT_EQ(store().GetInt(StoreKeys::Taught(id)), 1) << id;
}

TEST_F(TeachingPanels, ATaughtThingIsNotShownAgainAndNothingShowsWithTeachingOff) {
    for (const char* id : {"Creature", "Boosts"}) store().SetInt(StoreKeys::Taught(id), 1);
    EnterUntilAfterTheBanner(3);
    EXPECT_FALSE(Shown("MenuNewThing"));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);

    Load("map");
    engine_->Service<TeachingSwitch>().on = false;
    // Marked as not taught, so that only the switch can be what keeps the panel away.
    store().SetInt(StoreKeys::Taught("PowerUp"), 0);
    EnterUntilAfterTheBanner(4);
    EXPECT_FALSE(Shown("MenuNewThing")) << "headless runs (the simulator) never see it";
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);
}

}  // namespace
}  // namespace bobblimo

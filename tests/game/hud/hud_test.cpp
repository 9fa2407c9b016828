// The HUD on the real game scene: the moves warning, the score bar and its markers, the goal icon and sentence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/hud/Counter.hpp"
#include "game/levels/LevelRulesFixture.hpp"
#include "game/levels/LevelType.hpp"
#include "game/levels/ProgressBarScript.hpp"

namespace bobblimo::testing {
namespace {

// Builds a complete level text from the goal number, the move limit and the three star thresholds.
// The second number of the LIMIT line carries the moves. The first grid row fills the 11 columns
// given by SIZE and starts with the one code 8; the second row has ten codes.
std::string Level(int mode, int moves, const char* stars = "300/600/900") {
    return "MODE " + std::to_string(mode) + "\nSIZE 11/2\nLIMIT 0/" + std::to_string(moves) + "\nSTARS " + stars +
           "\n8 1 2 3 1 2 3 1 2 3 1\n1 2 3 1 2 3 1 2 3 1\n";
}

class Hud_ : public LevelRulesFixture {
protected:
    // Needs an object of that name in the scene with a Text on it, since both are dereferenced
    // here. The reference stays tied to the component and not to the name, so a test may hold it
    // while renaming the object.
    [[nodiscard]] engine::Text& Label(const char* name) const { return *Hud(name)->GetComponent<engine::Text>(); }
    /// A star marker of the score bar (the controller's star icons share the names).
    [[nodiscard]] engine::GameObject& Marker(const char* name) const {
        // Looks through the direct children of the bar instead of searching the scene by name,
        // which might hit a star icon of the controller.
        for (engine::Transform* child : Hud("ProgressBar")->transform().children())
            if (child->gameObject().name() == name) return child->gameObject();
        // ADD_FAILURE marks the test as failed but lets it run on, so a reference must still be
        // returned. The bar itself serves as the "not found" answer, and the scene test below
        // compares against it.
        ADD_FAILURE() << "no marker " << name;
        return *Hud("ProgressBar");
    }
};

// One case: the moves left and the phase to set, and whether the warning is expected.
struct Warning {
    int moves;
    GameState phase;
    bool red;
};

class MovesWarning : public Hud_, public ::testing::WithParamInterface<Warning> {};

TEST_P(MovesWarning, TurnsRedOnlyAtFiveOrLessWhilePlaying) {
    const Warning& c = GetParam();
    // Twenty moves keep the count out of the warning range during the settling time. The red
    // colour is never taken back, so a low start would spoil the cases that expect no warning.
    StartSettled(Level(0, 20));
    GameEvent::SetGameStatus(c.phase);
    LevelData::SetLimitAmount(static_cast<float>(c.moves));
    // Clearing the record just before the single step means that the sounds counted below come
    // from that step alone.
    Audio().ClearRecord();
    engine_->Step();
    EXPECT_EQ(Label("Moves").text, std::to_string(c.moves));
    // Comparing two booleans tests both directions: red when expected, and not red otherwise.
    EXPECT_EQ(Label("Moves").color == engine::Color::Red(), c.red);
    EXPECT_EQ(Hud("Moves")->GetComponent<Counter>()->outline, c.red);
    EXPECT_EQ(Played("alert"), c.red ? 1 : 0);
}

// Five and six lie on either side of the threshold, and five in BlockedGame shows that a low count
// alone does not raise the warning.
INSTANTIATE_TEST_SUITE_P(Values, MovesWarning,
                         ::testing::Values(Warning{5, GameState::Playing, true}, Warning{1, GameState::Playing, true},
                                           Warning{6, GameState::Playing, false},
                                           Warning{5, GameState::BlockedGame, false}));

TEST_F(Hud_, TheWarningSoundsOncePerPulseAndTheColourStays) {
    StartSettled(Level(0, 20));
    GameEvent::SetGameStatus(GameState::Playing);
    LevelData::SetLimitAmount(4.0F);
    Audio().ClearRecord();
    // One sound after 0.5 s and a second by about 1.1 s put the length of a pulse between those
    // two times.
    RunSeconds(0.5F);
    EXPECT_EQ(Played("alert"), 1);
    RunSeconds(0.6F);
    EXPECT_EQ(Played("alert"), 2) << "a new pulse after the first ended";
    // Nine moves end the reason for the warning, yet the label keeps its red.
    LevelData::SetLimitAmount(9.0F);
    engine_->Step();
    EXPECT_EQ(Label("Moves").color, engine::Color::Red()) << "nothing gives the colour back";
}

TEST_F(Hud_, CountersShowScoreLevelLivesAndPrices) {
    StartSettled(Level(0, 20));
    // The score is a static value; the label picks it up when the counter runs in the next step.
    mainscript::score = 420;
    engine_->Step();
    EXPECT_EQ(Label("Score").text, "420");
    EXPECT_EQ(Label("Level").text, std::to_string(kLevel));
}

TEST_F(Hud_, ARenamedCounterShowsWhatItsNewNameAsksFor) {
    StartSettled(Level(0, 20));
    mainscript::score = 420;
    InitScriptName::InitScript::Gems = 37;
    // Held by reference because a search for "Score" would no longer find this object once it is
    // renamed.
    engine::Text& label = Label("Score");
    engine_->Step();
    ASSERT_EQ(label.text, "420");
    label.gameObject().SetName("Gems");
    engine_->Step();
    EXPECT_EQ(label.text, "37");
    label.gameObject().SetName("Score");
    engine_->Step();
    EXPECT_EQ(label.text, "420");
}

TEST_F(Hud_, ProfileAndPriceCountersFollowTheirNames) {
    StartSettled(Level(0, 20));
    InitScriptName::InitScript::Gems = 37;
    ASSERT_NE(LevelEditorBase::THIS, nullptr);
    struct Case {
        const char* name;
        std::string text;
    };
    // The expected texts are read from the running scene, so the test holds whatever prices it is
    // set up with. The extra moves carry a leading plus sign, and a name the counter does not know
    // leaves the text untouched.
    const std::vector<Case> cases{{"Lifes", std::to_string(InitScriptName::InitScript::Instance->GetLife())},
                                  {"Gems", "37"},
                                  {"PriceRefill", std::to_string(LevelEditorBase::THIS->CostIfRefill)},
                                  {"FailedExtraMoves", "+" + std::to_string(LevelEditorBase::THIS->ExtraFailedMoves)},
                                  {"Unnamed", "as it was"}};
    std::vector<engine::Text*> labels;
    for (const Case& c : cases) {
        engine::GameObject& obj = engine_->CreateObject(c.name, &Hud("Canvas")->transform());
        labels.push_back(&obj.AddComponent<engine::Text>("as it was"));
        obj.AddComponent<Counter>();
    }
    engine_->Step();
    engine_->Step();
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(labels[i]->text, cases[i].text) << cases[i].name;
}

TEST_F(Hud_, StarMarkersSitAtTheirShareOfTheBar) {
    // The share is cut to a whole percent before it is applied: 300 of 900 gives 33 %, so 198 of
    // 600, less 300, is -102. An exact third would give -100.
    EXPECT_FLOAT_EQ(ProgressBarScript::MarkerX(600.0F, 300, 900), -102.0F);
    EXPECT_FLOAT_EQ(ProgressBarScript::MarkerX(600.0F, 600, 900), 96.0F);  // 66 % of 600, less half the bar
    StartSettled(Level(0, 20, "300/600/900"));
    engine::GameObject* bar = Hud("ProgressBar");
    ASSERT_NE(bar, nullptr);
    // The positions below hold only for a bar 600 wide, so a different width stops the test here.
    ASSERT_FLOAT_EQ(bar->GetComponent<engine::UIRect>()->sizeDelta.x, 600.0F);
    EXPECT_FLOAT_EQ(Marker("Star1").transform().localPosition().x, -102.0F);
    EXPECT_FLOAT_EQ(Marker("Star2").transform().localPosition().x, 96.0F);
}

TEST_F(Hud_, TheBarFollowsTheScoreAndStopsFull) {
    StartSettled(Level(0, 20, "300/600/900"));
    auto* slider = Hud("ProgressBar")->GetComponent<engine::Slider>();
    ASSERT_TRUE(ProgressBarScript::Instance);
    EXPECT_FLOAT_EQ(ProgressBarScript::Instance->maxWidth, 1.0F);
    // With maxWidth at 1 the argument is a share of the bar: 0.5 is stored as it is, and 1.7 is
    // held at 1.
    ProgressBarScript::Instance->UpdateDisplay(0.5F);
    EXPECT_FLOAT_EQ(slider->value(), 0.5F);
    ProgressBarScript::Instance->UpdateDisplay(1.7F);
    EXPECT_FLOAT_EQ(slider->value(), 1.0F);
}

TEST_F(Hud_, TheGoalSentenceAndIconFollowTheGoal) {
    EXPECT_EQ(LevelType::Sentence(TargetType::Top), "Clear the top");
    EXPECT_EQ(LevelType::Sentence(TargetType::RescuePets), "Save all babies!");
    EXPECT_EQ(LevelType::Sentence(TargetType::Round), "");
    // Goal number 2 is RescuePets. The target label starts at "0/1": nothing saved yet, out of
    // one.
    StartSettled(Level(2, 20));
    EXPECT_EQ(Label("TargetDescription").text, "Save all babies!");
    EXPECT_EQ(Hud("Target_Icon")->GetComponent<engine::UIImage>()->sprite, "target_pets");
    EXPECT_EQ(Label("Target").text, "0/1");
}

TEST_F(Hud_, TheSceneHasEveryObjectTheRulesNeed) {
    StartLevel(Level(0, 20));
    for (const char* name : {"LevelCleared", "OutOfMoves", "PreTutorial", "Target_Icon", "Moves", "Score", "Target"})
        EXPECT_NE(CanvasChild(name), nullptr) << name;
    for (const char* name : {"Star1", "Star2"}) EXPECT_NE(&Marker(name), Hud("ProgressBar")) << name;
    for (const char* name : {"-Meshes", "-Ball"}) EXPECT_NE(Hud(name), nullptr) << name;
    // These panels must exist and yet start switched off, which is why the lookup has to cover
    // inactive objects.
    for (const char* name : {"LevelCleared", "OutOfMoves", "PreTutorial"}) EXPECT_FALSE(CanvasChild(name)->activeSelf()) << name;
}

}  // namespace
}  // namespace bobblimo::testing

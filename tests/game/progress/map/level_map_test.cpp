/*
 * Runs the loaded map scene against stored progress and checks nodes, locks, stars, marker,
 * scrolling and taps. The tests write stars to the store, load the scene and then compare what the
 * map holds with what its objects show. A node opens once the level before it has stars, and a tap
 * on an open node leads through the profile to the stored level and the pre-level panel. Since the
 * map reads the store when it loads or is reset, progress has to be written before either. A
 * second fixture builds single level buttons by hand, which open by score instead.
 */
#include <string>
#include <vector>

#include "engine/resources/Resources.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/progress/map/Level.hpp"
#include "game/scenes/MapSceneFixture.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;
using testing::MapSceneFixture;

class LevelMap : public MapSceneFixture {
protected:
    /// Locked flags of levels 1..n as the map shows them.
    std::vector<bool> Locks(int n) const {
        std::vector<bool> out;
        // GetLevel returns null beyond the last node, so n must not exceed the node count. The
        // result is indexed from 0: entry 0 is level 1.
        for (int level = 1; level <= n; ++level) out.push_back(Map().GetLevel(level)->IsLocked);
        return out;
    }
    /// How many star objects of a node are shown.
    int ShownStars(int level) const {
        int shown = 0;
        // A node's star slot may be empty; such a slot counts as not shown.
        for (const auto& star : Map().GetLevel(level)->starObjects)
            if (star && star->activeSelf()) ++shown;
        return shown;
    }
    // Reads the visible lock object, while Locks reads the flag, so tests can tell when the two
    // disagree.
    bool LockShown(int level) const { return Map().GetLevel(level)->lockObject->activeSelf(); }
    std::string PanelTextOf(const std::string& name) const { return Object(name)->GetComponent<engine::Text>()->text; }
};

TEST_F(LevelMap, HasANodeForEveryLevelText) {
    Load("map");
    const int texts = LevelsMap::CountLevelTexts(engine_->resources());
    // A lower limit instead of a fixed number lets the level pack grow without touching the test.
    EXPECT_GE(texts, 12);
    EXPECT_EQ(Map().GetCount(), texts);
    const auto nodes = Map().GetMapLevels();
    ASSERT_EQ(static_cast<int>(nodes.size()), texts);
    for (int i = 0; i < texts; ++i) {
        // Nodes come in level order and are numbered from 1, so index i holds level i + 1. Levels
        // 0 and count + 1 must both yield null.
        EXPECT_EQ(nodes[static_cast<std::size_t>(i)]->Number, i + 1);
        EXPECT_EQ(Map().GetLevel(i + 1), nodes[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Map().GetLevel(texts + 1), nullptr);
    EXPECT_EQ(Map().GetLevel(0), nullptr);
    EXPECT_EQ(InitScript::Instance->GetMapLevels().size(), nodes.size()) << "the profile collects the same nodes";
}

TEST_F(LevelMap, AnExtraLevelTextAddsANodeAndAGapEndsTheCount) {
    // A separate engine counts the texts that come with the assets, so the expectation follows the
    // pack. With 12 texts, adding 13 and 15 gives 13 nodes: counting stops at the missing 14.
    const int shipped = [&] {
        engine::Engine probe([] {
            engine::EngineConfig c;
            c.assetsRoot = BOBBLIMO_ASSETS_DIR;
            return c;
        }());
        return LevelsMap::CountLevelTexts(probe.resources());
    }();
    // Added before Load, because the scene decides on its nodes while loading.
    engine_->resources().AddText("Levels/" + std::to_string(shipped + 1), "x");
    engine_->resources().AddText("Levels/" + std::to_string(shipped + 3), "x");  // after a gap: not counted
    Load("map");
    EXPECT_EQ(Map().GetCount(), shipped + 1);
}

TEST_F(LevelMap, AFreshProfileOpensOnlyLevelOne) {
    Load("map");
    const auto locks = Locks(Map().GetCount());
    EXPECT_FALSE(locks[0]);
    for (std::size_t i = 1; i < locks.size(); ++i) EXPECT_TRUE(locks[i]) << "level " << i + 1;
    EXPECT_FALSE(LockShown(1));
    EXPECT_TRUE(LockShown(2));
    EXPECT_EQ(ShownStars(1), 0);
    EXPECT_EQ(InitScript::Instance->GetLatestReachedLevel(), 1);
}

TEST_F(LevelMap, WinningLevelFourWithTwoStarsOpensLevelFive) {
    // Level 4 has no stars yet, so level 5 is locked and gives the starting point to compare with
    // after the win.
    for (int level = 1; level <= 3; ++level) Stars(level, 3);
    Load("map");
    EXPECT_TRUE(Map().GetLevel(5)->IsLocked) << "level 4 not won yet";
    Stars(4, 2);  // what the level end stores
    // Loading again stands for returning to the map after play.
    Load("map");
    EXPECT_FALSE(Map().GetLevel(5)->IsLocked);
    EXPECT_TRUE(Map().GetLevel(6)->IsLocked);
    EXPECT_EQ(ShownStars(4), 2);
    EXPECT_EQ(ShownStars(5), 0);
    EXPECT_EQ(InitScript::Instance->GetLatestReachedLevel(), 5);
    const engine::Vec3 marker = Map().character->transform().position();
    EXPECT_FLOAT_EQ(marker.x, Map().GetLevel(5)->transform().position().x)
        << "the marker stands at the last open level";
}

// A lock depends only on the level directly before. Level 8 has no stars, so 9 is locked although
// it has three of its own; 9 then opens 10 in turn. The locked node reports a StarsCount of 0,
// whatever the store holds.
TEST_F(LevelMap, StarsOfALevelBehindALockStayHidden) {
    for (int level = 1; level <= 7; ++level) Stars(level, 1);
    Stars(9, 3);
    Load("map");
    EXPECT_FALSE(Map().GetLevel(8)->IsLocked);
    EXPECT_TRUE(Map().GetLevel(9)->IsLocked);
    EXPECT_EQ(Map().GetLevel(9)->StarsCount, 0);
    EXPECT_EQ(ShownStars(9), 0);
    EXPECT_TRUE(LockShown(9));
    EXPECT_FALSE(Map().GetLevel(10)->IsLocked) << "level 9's stars open level 10 by the rule";
}

TEST_F(LevelMap, ResetReadsTheStoreAgain) {
    Load("map");
    ASSERT_TRUE(Map().GetLevel(2)->IsLocked);
    Stars(1, 3);
    // The store takes the 5 as it is and the map limits it when showing. A count above 3 still
    // opens the next level.
    Stars(2, 5);  // out of range: shown as 3
    // No scene load in between: the nodes that already exist must change their locks and stars and
    // move the marker.
    Map().Reset();
    EXPECT_FALSE(Map().GetLevel(3)->IsLocked);
    EXPECT_EQ(ShownStars(2), 3);
    EXPECT_FLOAT_EQ(Map().character->transform().position().x, Map().GetLevel(3)->transform().position().x);
}

TEST_F(LevelMap, TappingAnOpenLevelPicksItAndOpensThePreLevelPanel) {
    Stars(1, 2);
    Load("map");
    // Declared before the subscription whose callback writes to it, so it outlives that
    // subscription.
    std::vector<int> selected;
    engine::Subscription<int> sub(LevelsMap::LevelSelected, [&](int level) { selected.push_back(level); });
    // The locked level is tried first, while no panel is open. After a successful pick the open
    // panel would block further picks and hide the reason for the silence.
    Tap(ScreenAt(3));
    EXPECT_TRUE(selected.empty()) << "level 3 is locked";
    EXPECT_FALSE(Shown("MenuPlay"));
    Tap(ScreenAt(2));
    ASSERT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(store().GetInt(StoreKeys::OpenLevel), 2);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PlayMenu);
    EXPECT_TRUE(Shown("MenuPlay"));
    EXPECT_EQ(InitScript::Instance->openLevel, 2);
}

TEST_F(LevelMap, PicksAreIgnoredWhileTheMenuOrAShopIsOpen) {
    Stars(1, 2);
    Load("map");
    for (const char* panel : {"MenuPlay", "MenuCurrencyShop", "MenuLifeShop"}) {
        // Set to 0 in each round so that a pick that slipped through would be seen as a stored 2.
        store().SetInt(StoreKeys::OpenLevel, 0);
        Object(panel)->SetActive(true);
        EXPECT_FALSE(InitScript::Instance->OnLevelClicked(2)) << panel;
        EXPECT_EQ(store().GetInt(StoreKeys::OpenLevel), 0) << panel;
        // Closed again before the next round, so each panel has to block the pick on its own; with
        // all three closed the same call succeeds.
        Object(panel)->SetActive(false);
    }
    EXPECT_TRUE(InitScript::Instance->OnLevelClicked(2));
    EXPECT_EQ(store().GetInt(StoreKeys::OpenLevel), 2);
}

TEST_F(LevelMap, DraggingScrollsWithinTheBoundsAndIsNoTap) {
    const int last = LevelsMap::CountLevelTexts(engine_->resources());
    // Stars on each level but the last open the whole map, so the camera starts at its upper
    // bound.
    for (int level = 1; level < last; ++level) Stars(level, 1);
    Load("map");
    std::vector<int> selected;
    engine::Subscription<int> sub(LevelsMap::LevelSelected, [&](int level) { selected.push_back(level); });
    const float top = Map().CameraY();
    EXPECT_FLOAT_EQ(top, Map().maxCameraY) << "centred on the last open level, held by the top bound";
    // The drag begins on an open node. A tap there would pick a level, which gives the check for
    // an empty list its meaning.
    const engine::Vec2 start = ScreenAt(last - 1);
    // Farther than the whole map in screen pixels, however long the pack is.
    const float far = (Map().maxCameraY - Map().minCameraY + 20.0F) * Map().camera->pixelsPerUnit();
    engine_->input().QueuePointerDown(start);
    engine_->Step();
    engine_->input().QueuePointerMove({start.x, start.y - far});  // drag far down: the path comes down
    engine_->Step();
    EXPECT_FLOAT_EQ(Map().CameraY(), Map().maxCameraY);
    // Screen y grows upwards. Pulling the path up lowers the camera, and this move covers twice
    // the distance, from far below the start to far above it.
    engine_->input().QueuePointerMove({start.x, start.y + far});
    engine_->Step();
    EXPECT_FLOAT_EQ(Map().CameraY(), Map().minCameraY) << "never past the first node";
    engine_->input().QueuePointerUp({start.x, start.y + far});
    engine_->Step();
    EXPECT_TRUE(selected.empty()) << "a drag is not a tap";
    // Without this, both limit checks would pass on a map that cannot scroll at all.
    EXPECT_LT(Map().minCameraY, Map().maxCameraY);
}

TEST_F(LevelMap, LatestReachedLevelOutsideTheMapPhaseIsTheChosenLevel) {
    for (int level = 1; level <= 4; ++level) Stars(level, 1);
    Load("map");
    GameEvent::SetGameStatus(GameState::Map);
    // In the map phase the answer comes from the stars: four levels won make it 5. In the other
    // phase tried here it is the stored pick, 3, even though the stars are unchanged.
    EXPECT_EQ(Map().GetLatestReachedLevel(), 5);
    store().SetInt(StoreKeys::OpenLevel, 3);
    GameEvent::SetGameStatus(GameState::PlayMenu);
    EXPECT_EQ(Map().GetLatestReachedLevel(), 3);
}

TEST_F(LevelMap, EveryNodeShowsItsNumberWhereverTheMapScrolls) {
    Load("map");
    for (int level = 1; level <= Map().GetCount(); ++level)
        EXPECT_EQ(PanelTextOf("Number" + std::to_string(level)), std::to_string(level));
    auto* rect = Object("Number2")->GetComponent<engine::UIRect>();
    const float before = rect->anchoredPosition.y;
    // The numbers are screen elements and not children of the nodes, so they have to be moved
    // against the camera; the new position is there after the next step.
    Map().ScrollTo(Map().maxCameraY);
    engine_->Step();
    EXPECT_LT(rect->anchoredPosition.y, before) << "the camera went up, so the number moved down the screen";
}

class LevelButton : public MapSceneFixture {
protected:
    // Builds a button with the children it is expected to have. The number, label and lock are
    // filled in before the caller's first step, so the button finds them when it starts.
    Level& Make(int number) {
        engine::GameObject& obj = engine_->CreateObject("LevelButton" + std::to_string(number));
        auto& level = obj.AddComponent<Level>();
        level.number = number;
        level.label = &engine_->CreateObject("Label", &obj.transform()).AddComponent<engine::Text>();
        level.lockimage = &engine_->CreateObject("Lock", &obj.transform());
        // Stars are matched by name, Star1 to Star3, and begin hidden, so a star seen later was
        // switched on by the button.
        for (int i = 1; i <= 3; ++i)
            engine_->CreateObject("Star" + std::to_string(i), &obj.transform()).SetActive(false);
        return level;
    }
    static bool StarShown(const Level& l, int i) {
        return l.transform().Find("Star" + std::to_string(i))->gameObject().activeSelf();
    }
};

TEST_F(LevelButton, LevelOneIsNeverLockedAndLaterOnesOpenWithAScore) {
    Load("map");
    // A button looks at the best score of the level before it. The score of level 2 opens button
    // 3, while button 2 stays locked because level 1 has none, and a locked button leaves its
    // label empty.
    store().SetInt(StoreKeys::LevelScore(2), 1500);
    Stars(3, 2);
    Level& one = Make(1);
    Level& two = Make(2);
    Level& three = Make(3);
    engine_->Step();
    EXPECT_FALSE(one.lockimage->activeSelf()) << "level 0 has no score; level 1 opens all the same";
    EXPECT_EQ(one.label->text, "1");
    EXPECT_TRUE(two.lockimage->activeSelf()) << "level 1 has no best score";
    EXPECT_EQ(two.label->text, "");
    EXPECT_FALSE(three.lockimage->activeSelf());
    EXPECT_TRUE(StarShown(three, 1));
    EXPECT_TRUE(StarShown(three, 2));
    EXPECT_FALSE(StarShown(three, 3));
    EXPECT_TRUE(three.StartLevel());
    EXPECT_EQ(store().GetInt(StoreKeys::OpenLevel), 3);
    EXPECT_TRUE(Shown("MenuPlay"));
    // Level 1 is open, so the refusal can only come from the panel that the previous start left on
    // screen.
    EXPECT_FALSE(one.StartLevel()) << "ignored while the pre-level panel is open";
}

}  // namespace
}  // namespace bobblimo

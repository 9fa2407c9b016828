// Bubble kinds on the real game scene: decorations and their drawing orders, breakable bubbles
// opening into their successors, light and cloud bubbles, targets, edge footprints, fall-off.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ItemCodes.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/FieldConsistency.hpp"
#include "game/scenes/GameSceneFixture.hpp"

namespace bobblimo::testing {
namespace {

// Codes of the shipped item table.

const char* const kKindsLevel =
    "MODE 0\nSIZE 11/3\nLIMIT 0/20\nCOLOR LIMIT 3\n"
    "1 3 5 1 3 5 1 3 5 1 3\n"
    "8 19 20 21 22 25 1 3 5 1 3\n"
    "1 3 5 1 3 5 1 3 5 1 3\n";

// Gives the tests bubbles by item code or by cell. Row 1 of the level holds the special kinds in
// columns 0 to 5, with plain bubbles everywhere else, so At(1, 0) is the creature and At(1, 5) the
// cloud. Changing that row breaks the tests that pick bubbles by column.
class BubbleKinds : public GameSceneFixture {
protected:
    // The code is the index into the item table; at() throws for a code beyond its end.
    const ItemKind& Kind(int code) const { return LevelEditorBase::THIS->items.at(static_cast<std::size_t>(code)); }
    // Takes the colour from the same table entry as the kind, so the two cannot disagree.
    Ball& Make(int code, engine::Vec3 at = {0.0F, 2.0F, 0.0F}) {
        Ball* b = Grid().createBall(at, Kind(code).color, false, 1, &Kind(code));
        EXPECT_NE(b, nullptr);
        return *b;
    }
    // The cell must be occupied, as its bubble is dereferenced without a check.
    Ball& At(int row, int col) const { return *Grid().GetSquare(row, col)->Busy(); }
    static engine::SpriteRenderer& Picture(const engine::GameObject& obj) {
        return *obj.GetComponent<engine::SpriteRenderer>();
    }
};

// Covers three placements: 20 above the bubble's own drawing order, 20 below it, and in place of
// the bubble's picture. Orders are compared relative to the bubble, so the test does not depend on
// absolute values.
TEST_F(BubbleKinds, DecorationsAreDrawnByTheirPlacement) {
    StartLevel(kKindsLevel);
    Ball& apply = Make(kCubBlue);
    Ball& behind = Make(kFire);
    Ball& replace = Make(kWheel);
    const int order = apply.sprite()->sortingOrder;

    ASSERT_EQ(apply.prefabList.size(), 1U);
    EXPECT_EQ(apply.prefabList[0]->name(), "cub_in_bubble");
    EXPECT_TRUE(apply.sprite()->enabled());
    EXPECT_EQ(Picture(*apply.prefabList[0]).sortingOrder, order + 20);
    EXPECT_EQ(apply.prefabList[0]->transform().parent(), &apply.transform());

    ASSERT_EQ(behind.prefabList.size(), 1U);
    EXPECT_TRUE(behind.sprite()->enabled());
    EXPECT_EQ(Picture(*behind.prefabList[0]).sortingOrder, behind.sprite()->sortingOrder - 20);

    ASSERT_EQ(replace.prefabList.size(), 1U);
    EXPECT_FALSE(replace.sprite()->enabled()) << "a Replace decoration hides the bubble's own picture";
    EXPECT_EQ(replace.gameObject().tag(), "centerball");
}

// Setting the same kind again and then asking for its decoration directly are both repeats, and
// neither may stack a second copy.
TEST_F(BubbleKinds, TheSameKindTwiceKeepsOneDecoration) {
    StartLevel(kKindsLevel);
    Ball& b = Make(kCubBlue);
    b.SetItemKind(&Kind(kCubBlue));
    b.AddPrefab();
    EXPECT_EQ(b.prefabList.size(), 1U);
    EXPECT_TRUE(b.IsPrefabExist("cub_in_bubble"));
    EXPECT_FALSE(b.IsPrefabExist("ice_shell"));
}

TEST_F(BubbleKinds, EnteringACellPutsDecorationsAboveTheBubble) {
    StartLevel(kKindsLevel);
    Ball& cub = At(1, 0);
    ASSERT_EQ(cub.itemKind().itemType, ItemTypes::Cub);
    EXPECT_EQ(Picture(*cub.prefabList[0]).sortingOrder, cub.sprite()->sortingOrder + 20);
    EXPECT_TRUE(cub.isTarget) << "every creature bubble counts for the goal";
    EXPECT_FALSE(At(2, 0).isTarget) << "a plain bubble below row 0 does not";
    // A plain bubble in row 0 counts although the same kind lower down does not, so here the row
    // decides and not the kind.
    EXPECT_TRUE(At(0, 0).isTarget);
}

TEST_F(BubbleKinds, DestroyedHidesTheBubbleAndDropsItsDecorations) {
    StartLevel(kKindsLevel);
    Ball& cub = At(1, 0);
    cub.SetDestroyed(true);
    EXPECT_TRUE(cub.Destroyed());
    EXPECT_FALSE(cub.sprite()->enabled());
    EXPECT_FALSE(cub.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(cub.prefabList.empty());
    // After the flag is taken back only the collider is checked; nothing is claimed here about the
    // picture or the decorations.
    cub.SetDestroyed(false);
    EXPECT_TRUE(cub.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
}

// Opening changes the kind of the same bubble object instead of replacing it, which is why the
// references stay usable between calls. The stone needs two openings: stone to shell, then shell
// to red.
TEST_F(BubbleKinds, ABreakableBubbleOpensIntoItsSuccessor) {
    StartLevel(kKindsLevel);
    Ball& shell = At(1, 2);
    ASSERT_TRUE(shell.itemKind() == Kind(kShell));
    ASSERT_EQ(shell.itemKind().itemType, ItemTypes::Breakable);
    shell.OpenBreakableBall();
    EXPECT_EQ(shell.itemKind().itemType, ItemTypes::Simple);
    EXPECT_EQ(shell.itemKind().color, ItemColor::RED);
    EXPECT_NE(engine_->Find("shell_break"), nullptr) << "the shell's effect shows as it is left";
    EXPECT_FALSE(shell.gameObject().destroyPending());

    Ball& stone = At(1, 3);
    ASSERT_TRUE(stone.itemKind() == Kind(kStone));
    stone.OpenBreakableBall();
    EXPECT_TRUE(stone.itemKind() == Kind(kShell)) << "stone cracks into the shell first";
    stone.OpenBreakableBall();
    EXPECT_EQ(stone.itemKind().color, ItemColor::RED);
}

TEST_F(BubbleKinds, ARandomColourSuccessorGivesAPlainBubbleOfALevelColour) {
    StartLevel(kKindsLevel);
    Ball& ice = At(1, 1);
    ice.OpenBreakableBall();
    EXPECT_EQ(ice.itemKind().itemType, ItemTypes::Simple);
    // The successor's colour is drawn at random, so the test accepts any colour listed for the
    // level instead of a fixed one.
    bool levelColour = false;
    for (const auto& [key, colour] : LevelData::colorsDict) levelColour = levelColour || colour == ice.itemKind().color;
    EXPECT_TRUE(levelColour) << ToString(ice.itemKind().color);
    EXPECT_TRUE(ice.prefabList.empty());
}

TEST_F(BubbleKinds, ABreakableBubbleWithoutSuccessorIsDestroyed) {
    StartLevel(kKindsLevel);
    Ball& wrap = At(1, 4);
    // Read before opening, because the bubble adds its own kind's score as it goes.
    const int before = mainscript::Score();
    wrap.OpenBreakableBall();
    EXPECT_TRUE(wrap.Destroyed());
    // No frame has run since the opening, so the object is only marked for removal and can still
    // be read.
    EXPECT_TRUE(wrap.gameObject().destroyPending());
    EXPECT_EQ(mainscript::Score(), before + Kind(kWrap).score);
}

TEST_F(BubbleKinds, ASimpleShotOpensTouchingBreakables) {
    StartLevel(kKindsLevel);
    // Called directly on a bubble already in the field, in place of a real shot.
    At(0, 2).CheckNearBreakable();  // above the shell (1, 2) and the ice (1, 1)
    EXPECT_EQ(At(1, 2).itemKind().itemType, ItemTypes::Simple);
    EXPECT_EQ(At(1, 1).itemKind().itemType, ItemTypes::Simple);
    EXPECT_EQ(At(1, 3).itemKind().itemType, ItemTypes::Breakable) << "the stone is more than 1.0 away";
}

TEST_F(BubbleKinds, FindLightLooksAtTheFirstTenBubblesOnly) {
    StartLevel(kKindsLevel);
    // Lets the level's opening run out; the next check confirms that play has begun.
    RunSeconds(2.5F);
    ASSERT_EQ(GameEvent::GameStatus(), GameState::Playing);
    const engine::Vec3 spot{0.0F, -1.5F, 0.0F};
    std::vector<Ball*> clouds;
    // Twelve clouds and the finder share one spot, so 13 bubbles overlap. The search stops at ten
    // hits, and with the finder among them 9 clouds change.
    for (int i = 0; i < 12; ++i) {
        Ball& c = Make(kCloud, spot);
        // Gives the hand-made bubble the tag that a cloud from the level carries.
        c.gameObject().SetTag("cloud");
        clouds.push_back(&c);
    }
    Ball& finder = Make(1, spot);
    finder.FindLight(nullptr);
    int changed = 0;
    // A cloud counts as changed once it is of the simple kind and has a colour.
    for (const Ball* c : clouds) changed += c->itemKind().itemType == ItemTypes::Simple && c->itemKind().color != ItemColor::None;
    EXPECT_EQ(changed, 9) << "ten hits, one of them the finder itself";
}

TEST_F(BubbleKinds, ACloudReactsDuringTheShotThatTouchesIt) {
    StartLevel(kKindsLevel);
    RunSeconds(2.5F);
    GameEvent::SetGameStatus(GameState::BlockedGame);  // matches happen while the shot resolves
    Ball& cloud = At(1, 5);
    EXPECT_EQ(cloud.gameObject().tag(), "cloud");
    At(0, 5).FindLight(nullptr);
    EXPECT_TRUE(IsRealColor(cloud.itemKind().color));
    EXPECT_EQ(cloud.gameObject().tag(), "Ball") << "cleared, it is a plain bubble";
}

// Alternate rows are shifted, so the gap is on the right in row 0 and on the left in row 1. A
// widened box of 1.0 with offset 0.2 reaches 0.7 toward the wall but only 0.3 inward, close to the
// 0.325 of a normal 0.65 box.
TEST_F(BubbleKinds, EdgeBubblesCloseTheGapToTheWall) {
    StartLevel(kKindsLevel);
    const auto* right = At(0, 10).gameObject().GetComponent<engine::BoxCollider2D>();
    EXPECT_NEAR(right->offset().x, 0.2F, 1e-5F);
    EXPECT_NEAR(right->size().x, 1.0F, 1e-5F);
    EXPECT_NEAR(right->size().y, 0.65F, 1e-5F);
    const auto* left = At(1, 0).gameObject().GetComponent<engine::BoxCollider2D>();
    EXPECT_NEAR(left->offset().x, -0.2F, 1e-5F);
    const auto* inner = At(0, 5).gameObject().GetComponent<engine::BoxCollider2D>();
    EXPECT_NEAR(inner->offset().x, 0.0F, 1e-5F);
    EXPECT_NEAR(inner->size().x, 0.65F, 1e-5F);
    const auto* evenLeft = At(0, 0).gameObject().GetComponent<engine::BoxCollider2D>();
    EXPECT_NEAR(evenLeft->size().x, 0.65F, 1e-5F) << "column 0 of an even row touches the wall already";
}

TEST_F(BubbleKinds, ADetachedBubbleBelowTheScreenIsRemoved) {
    StartLevel(kKindsLevel);
    Ball& b = At(2, 5);
    // The handle turns false once the bubble is gone, whereas the plain reference must not be used
    // after the second step.
    const engine::Ref<Ball> handle = b;
    b.transform().SetParent(nullptr, true);
    // The limit is inclusive: at -15.9 the bubble survives a step, at -16.0 it does not.
    b.transform().SetPosition({0.0F, -15.9F, 0.0F});
    engine_->Step();
    EXPECT_FALSE(b.gameObject().destroyPending());
    b.transform().SetPosition({0.0F, -16.0F, 0.0F});
    engine_->Step();
    EXPECT_FALSE(handle);
}

// Starts from a creature bubble, so the call has to replace the whole kind and not just tint the
// picture. Kind, BallType and sprite name must agree afterwards.
TEST_F(BubbleKinds, SetColorGivesTheSimpleKindOfThatColour) {
    StartLevel(kKindsLevel);
    Ball& cub = At(1, 0);
    cub.gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::VIOLET);
    EXPECT_EQ(cub.itemKind(), Kind(4));
    EXPECT_EQ(cub.gameObject().GetComponent<ColorManager>()->BallType, ItemColor::VIOLET);
    EXPECT_EQ(cub.sprite()->sprite, "ball_violet");
}

// Expected channels run from 0 to 255; the test scales the returned colour up by 255 before
// comparing.
struct ScoreColourCase {
    int code;
    int r, g, b;
};

class ScoreColour : public BubbleKinds, public ::testing::WithParamInterface<ScoreColourCase> {};

TEST_P(ScoreColour, FollowsTheKind) {
    StartLevel(kKindsLevel);
    const ScoreColourCase& c = GetParam();
    const engine::Color got = Make(c.code).GetScoreColor();
    EXPECT_NEAR(got.r * 255.0F, static_cast<float>(c.r), 0.01F);
    EXPECT_NEAR(got.g * 255.0F, static_cast<float>(c.g), 0.01F);
    EXPECT_NEAR(got.b * 255.0F, static_cast<float>(c.b), 0.01F);
    EXPECT_FLOAT_EQ(got.a, 1.0F);
}

// Kinds may share a score colour: code 15 gives the same as red, and the ice the same as blue.
INSTANTIATE_TEST_SUITE_P(Kinds, ScoreColour,
                         ::testing::Values(ScoreColourCase{3, 255, 61, 130},   // red
                                           ScoreColourCase{15, 255, 61, 130},  // an Extra kind before its power
                                           ScoreColourCase{5, 254, 205, 36},   // yellow
                                           ScoreColourCase{2, 25, 201, 27},    // green
                                           ScoreColourCase{1, 41, 178, 255},   // blue
                                           ScoreColourCase{kIce, 41, 178, 255},  // breakable
                                           ScoreColourCase{4, 193, 58, 196},   // violet
                                           ScoreColourCase{6, 255, 90, 4},     // orange
                                           ScoreColourCase{kWheel, 255, 0, 0}));

}  // namespace
}  // namespace bobblimo::testing

// Boosts on the game scene: the shop's buy path, what each boost does to the launcher, the
// check marks, the reset at the end of a level, and the free launcher swap.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/powerups/Boost.hpp"
#include "game/powerups/BoostShop.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/powerups/ButtonMy.hpp"
#include "game/playfield/LauncherSwap.hpp"
#include "game/playfield/PowerUp.hpp"
#include "game/powerups/PowerupFixture.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuPanels.hpp"

namespace bobblimo::testing {
namespace {

// These tests reach a boost by two routes: through the shop, where OnClickBoost() opens the panel
// and BuyBoost() pays, or by spending it directly on the button, which leaves gems and prices out
// of the test. The effects are then read from the launcher slot, BoostVariables and the button's
// check mark.
class Boosts : public PowerupFixture {
protected:
    // The order matters: the level must exist before the menus and HUD are built into its scene,
    // and the status is set to Playing only after two seconds of start-up. It returns once the
    // launcher bubble is ready and the second slot is filled, which the swap tests rely on. A
    // failed assertion here leaves only Play(), not the calling test.
    void Play() {
        StartLevel(LevelText(0, Field(4)));
        MenuPanels::BuildGameMenus(engine_->scenes().activeScene());
        BuildPowerupHud(engine_->scenes().activeScene());
        RunSeconds(2.0F);
        GameEvent::SetGameStatus(GameState::Playing);
        for (const engine::Ref<engine::GameObject>& panel : {Menus().MenuPlay, Menus().PrePlayBanner})
            if (panel) panel->SetActive(false);
        ASSERT_TRUE(engine_->RunUntil(
            [this] {
                Ball* b = Controller().lauchingBall.get();
                Square& second = SlotCell("boxSecond");
                return b != nullptr && b->newBall && second.Busy() != nullptr;
            },
            300));
    }
    [[nodiscard]] MenuManager& Menus() const { return *MenuManager::Instance; }
    // Throws when no button has this type, so the returned reference is always to a real button.
    [[nodiscard]] Boost& Button(BoostType t) const {
        for (Boost* b : engine_->FindObjectsOfType<Boost>(true))
            if (b->boostType == t) return *b;
        throw std::runtime_error("no boost button");
    }
    [[nodiscard]] BoostShop& Shop() const { return *Boost::Shop(*engine_); }
    static void SetGems(int gems) { InitScriptName::InitScript::Instance->SetGems(gems); }
    // Hides the base fixture's Launcher(), which gives a reference. This one reads the catapult
    // slot afresh on each call, so after a swap it returns the new occupant, and it can return
    // null.
    [[nodiscard]] Ball* Launcher() const { return SlotCell("boxCatapult").Busy(); }
};

TEST_F(Boosts, TooFewGemsOpenTheCurrencyShopAndSpendNothing) {
    Play();
    SetGems(50);
    // The price is fixed at 60 against 50 gems, ten short, so the test does not depend on the
    // configured prices. It is set before the click because the panel is expected to show it on
    // opening.
    Shop().prices[static_cast<std::size_t>(BoostType::AimBoost)] = 60;
    Button(BoostType::AimBoost).OnClickBoost();
    ASSERT_TRUE(Shop().gameObject().activeSelf());
    EXPECT_EQ(Shop().price->text, "60");

    Shop().BuyBoost();

    EXPECT_EQ(InitScriptName::InitScript::Gems, 50);
    EXPECT_TRUE(Menus().MenuCurrencyShop->activeSelf());
    EXPECT_TRUE(Shop().gameObject().activeSelf()) << "the boost panel stays";
    EXPECT_FALSE(BoostVariables::AimBoost);
    EXPECT_FALSE(Button(BoostType::AimBoost).check->activeSelf());
}

TEST_F(Boosts, BuyingAimShowsTheGlowAtOnceAndTheLongLine) {
    Play();
    SetGems(100);
    Button(BoostType::AimBoost).OnClickBoost();
    // The price is read from the shop, so the gem check follows whatever is configured as long as
    // 100 gems cover it.
    const int price = Shop().PriceOf(BoostType::AimBoost);
    Shop().BuyBoost();

    EXPECT_EQ(InitScriptName::InitScript::Gems, 100 - price);
    // No frame runs between the purchase and these checks, so the flag, glow, line length, check
    // mark and panels must all change inside BuyBoost().
    EXPECT_TRUE(BoostVariables::AimBoost);
    EXPECT_TRUE(SlotCell("boxCatapult").aim_boost_effect->activeSelf());
    EXPECT_EQ(DrawLine::GetAimPoints(), 25);
    EXPECT_TRUE(Button(BoostType::AimBoost).check->activeSelf());
    EXPECT_FALSE(Shop().gameObject().activeSelf());
    EXPECT_TRUE(Menus().MenuPurchased->activeSelf());
    EXPECT_TRUE(InitScriptName::InitScript::Instance->BoostActivated);
}

TEST_F(Boosts, TheExtraBubbleBoostFillsTheThirdSlot) {
    Play();
    Button(BoostType::ExtraSwitchBallsBoost).SpendBoostVortle();
    EXPECT_TRUE(BoostVariables::ExtraSwitchBallsBoost);
    EXPECT_TRUE(engine_->RunUntil([this] { return SlotCell("boxFirst").Busy() != nullptr; }, 60));
}

TEST_F(Boosts, TheColourBoostMakesTheLauncherBubbleAColourBubbleUntilTheNextLaunch) {
    Play();
    // Held from before the spend, so the checks below prove that the waiting bubble itself is
    // converted and not replaced by another.
    Ball* waiting = Launcher();
    Boost& button = Button(BoostType::ColorBallBoost);
    button.SpendBoost(BoostType::ColorBallBoost);

    EXPECT_TRUE(waiting->colorBoost);
    EXPECT_EQ(waiting->transform().localScale(), (engine::Vec3{0.5F, 0.5F, 0.5F}));
    EXPECT_NE(waiting->transform().Find("Rainbow"), nullptr);
    EXPECT_EQ(waiting->gameObject().tag(), "Ball");
    EXPECT_TRUE(button.check->activeSelf());
    EXPECT_FALSE(BoostVariables::AimBoost);

    // The launch event is raised directly, which tests the removal of the mark without flying a
    // shot.
    Ball::OnThrew.Raise();
    EXPECT_FALSE(button.check->activeSelf()) << "the next launch takes the mark away";
}

TEST_F(Boosts, TheShopIsNotOfferedDuringAShotWithAMarkOrWithAPowerupInTheLauncher) {
    Play();
    Boost& aim = Button(BoostType::AimBoost);
    // One obstacle is set at a time and removed before the next: the status, then a power-up in
    // the launcher, then a check mark. The last click, with none left, opens the shop, which shows
    // that the earlier refusals came from the obstacles.
    GameEvent::SetGameStatus(GameState::BlockedGame);
    aim.OnClickBoost();
    EXPECT_FALSE(Shop().gameObject().activeSelf());

    GameEvent::SetGameStatus(GameState::Playing);
    PowerUp::SetPower(*Launcher(), Powerups::FIRE);
    aim.OnClickBoost();
    EXPECT_FALSE(Shop().gameObject().activeSelf());

    Launcher()->powerUp = Powerups::NONE;
    aim.check->SetActive(true);
    aim.OnClickBoost();
    EXPECT_FALSE(Shop().gameObject().activeSelf());

    aim.check->SetActive(false);
    aim.OnClickBoost();
    EXPECT_TRUE(Shop().gameObject().activeSelf());
}

TEST_F(Boosts, TheEndOfALevelClearsTheLastingBoosts) {
    for (GameState end : {GameState::GameOver, GameState::WinProccess}) {
        SCOPED_TRACE(std::string(ToString(end)));
        Play();
        Button(BoostType::AimBoost).SpendBoostVortle();
        Button(BoostType::ExtraSwitchBallsBoost).SpendBoostVortle();
        GameEvent::SetGameStatus(end);
        EXPECT_FALSE(BoostVariables::AimBoost);
        EXPECT_FALSE(BoostVariables::ExtraSwitchBallsBoost);
        // Rebuilds the fixture by hand so that the second ending starts from a fresh game. The
        // last SetUp() is paired with the TearDown() that gtest runs after the test.
        TearDown();
        SetUp();
    }
}

TEST_F(Boosts, TheSwapExchangesTheTwoBubblesAndHidesTheGlowUntilTheArrival) {
    Play();
    BoostVariables::AimBoost = true;
    Square& launcher = SlotCell("boxCatapult");
    Square& second = SlotCell("boxSecond");
    // Turns the glow on before the swap; otherwise finding it off afterwards would prove nothing.
    launcher.CheckAimBoost();
    Ball* first = launcher.Busy();
    Ball* next = second.Busy();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(next, nullptr);
    std::string announced;
    // `announced` is declared before the subscription, so it is destroyed after it and the
    // captured reference stays valid for as long as the listener exists.
    const engine::Subscription<const std::string&> listen(mainscript::OnCharacterAnim,
                                                          [&announced](const std::string& c) { announced = c; });

    ASSERT_TRUE(LauncherSwap::ChangeBoost(Controller()));

    // The slots and lauchingBall change hands at once, while the bubbles are still travelling.
    // Readiness lags behind: waitForAnim is set and the glow is off until the new launcher bubble
    // arrives.
    EXPECT_EQ(launcher.Busy(), next);
    EXPECT_EQ(second.Busy(), first);
    EXPECT_EQ(Controller().lauchingBall.get(), next);
    EXPECT_FALSE(first->newBall);
    EXPECT_FALSE(launcher.aim_boost_effect->activeSelf());
    EXPECT_TRUE(Square::waitForAnim);
    EXPECT_EQ(announced, std::string(ToString(next->itemKind().color)));

    RunSeconds(0.4F);
    EXPECT_TRUE(next->newBall);
    EXPECT_FALSE(Square::waitForAnim);
    EXPECT_TRUE(launcher.aim_boost_effect->activeSelf()) << "the arrival shows the glow again";
    // Only x and y are compared, so a difference in depth between bubble and slot does not matter.
    EXPECT_NEAR((next->transform().position() - launcher.transform().position()).xy().Length(), 0.0F, 1e-4F);
    EXPECT_NEAR((first->transform().position() - second.transform().position()).xy().Length(), 0.0F, 1e-4F);
}

TEST_F(Boosts, TheSwapIsRefusedWhileABubbleMovesInOrWithAPowerup) {
    Play();
    Square& launcher = SlotCell("boxCatapult");
    Ball* first = launcher.Busy();
    mainscript::bounceToCatapult = true;
    EXPECT_FALSE(LauncherSwap::ChangeBoost(Controller()));
    EXPECT_EQ(launcher.Busy(), first);
    // The flag is static, so it must be cleared here: the next refusal then comes from the
    // power-up alone, and later tests do not inherit a blocked launcher.
    mainscript::bounceToCatapult = false;

    PowerUp::SetPower(*first, Powerups::TRIPLE);
    EXPECT_FALSE(LauncherSwap::ChangeBoost(Controller()));
    EXPECT_EQ(launcher.Busy(), first);
}

TEST_F(Boosts, PressingChangeSwapsOnlyWhilePlaying) {
    Play();
    engine::GameObject* change = engine_->Find("Change");
    ASSERT_NE(change, nullptr);
    Ball* first = Launcher();
    GameEvent::SetGameStatus(GameState::BlockedGame);
    change->GetComponent<ButtonMy>()->OnPress();
    EXPECT_EQ(Launcher(), first) << "no swap during a shot";
    GameEvent::SetGameStatus(GameState::Playing);
    // A frame passes and the status is checked again, so the press below is known to happen during
    // play.
    engine_->Step();
    ASSERT_EQ(GameEvent::GameStatus(), GameState::Playing);
    const engine::Vec2 at = change->transform().position().xy();
    // A press landing on UI would not show whether the field button works, so the test first makes
    // sure that nothing covers the point.
    ASSERT_FALSE(engine_->input().IsPointerOverUI(ToScreen(at)));
    Press(at);
    EXPECT_NE(Launcher(), first);
}

TEST_F(Boosts, TwoQuickSwapPressesSwapOnceAndOnlyTheLauncherBubbleFires) {
    Play();
    Guide();
    engine::GameObject* change = engine_->Find("Change");
    ASSERT_NE(change, nullptr);
    const engine::Vec2 at = change->transform().position().xy();
    Ball* first = Launcher();
    Ball* next = SlotCell("boxSecond").Busy();
    ASSERT_NE(next, nullptr);

    // Two presses three frames apart, the first swap still under way.
    Press(at);
    Release(at);
    Hold(at, 1);
    Press(at);
    Release(at);
    // Two completed swaps would put `first` back in the launcher, so finding `next` here shows
    // that exactly one took place.
    EXPECT_EQ(Launcher(), next) << "the second press waits for the first swap";
    EXPECT_EQ(SlotCell("boxSecond").Busy(), first);
    RunSeconds(1.0F);
    EXPECT_TRUE(next->newBall);
    EXPECT_FALSE(first->newBall) << "only the launcher bubble is ready";

    // Read before the shot: the limit must drop by exactly one, whereas a launch of both bubbles
    // would be expected to cost more.
    const float moves = LevelData::LimitAmount();
    Shoot({0.0F, 2.0F});
    EXPECT_TRUE(next->setTarget) << "the launcher bubble flies";
    EXPECT_FALSE(first->setTarget) << "the waiting bubble stays";
    EXPECT_FLOAT_EQ(LevelData::LimitAmount(), moves - 1.0F);
    ASSERT_TRUE(WaitForPlaying(1500));
    EXPECT_TRUE(FieldConsistent(*engine_));
}

}  // namespace
}  // namespace bobblimo::testing

// The launcher character: what it holds, throwing, the phase reactions and its subscriptions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UIImage.hpp"
#include "game/content/ArtNames.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/Lamp.hpp"
#include "game/presentation/CharAnim.hpp"
#include "game/presentation/CharacterAnimation.hpp"
#include "game/presentation/CharacterRig.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "tests/game/scenes/GameSceneFixture.hpp"

namespace bobblimo {
namespace {

// Checks the launcher character by raising the game's own events and reading the sprite shown a
// frame later. CharacterRig::Attach prepares a bare object with CharAnim, an animator and a sprite
// renderer; colour names, throws, lamp taps and phases reach CharAnim as events, and the
// animator's state decides the picture. The events are static and shared by all engines, so
// listener counts are compared as differences and not as absolute numbers. Tests outside this
// fixture cover a character without an animator, the full game scene and the simple flip book.
class Character : public ::testing::Test {
protected:
    // The step at the end belongs to the setup: before it, the override set the first test looks
    // at does not exist yet.
    Character() {
        eng.log().SetEchoToStderr(false);
        engine::GameObject& o = eng.CreateObject("Character");
        charAnim = &CharacterRig::Attach(o);
        animator = o.GetComponent<engine::Animator>();
        picture = o.GetComponent<engine::SpriteRenderer>();
        eng.Step();  // Start makes the override set
    }
    /// What the character shows after a frame.
    std::string Shown() {
        // An event changes the animator, and the sprite follows during the next frame, so the step
        // has to come before the read. Every call therefore also moves time on by one frame.
        eng.Step();
        return picture->sprite;
    }

    // Owns the character object; the three pointers below are borrowed from it and must not be
    // used beyond the engine's life.
    engine::Engine eng;
    CharAnim* charAnim = nullptr;
    engine::Animator* animator = nullptr;
    engine::SpriteRenderer* picture = nullptr;
};

TEST_F(Character, StartsEmptyHandedWithItsOwnOverrideSet) {
    ASSERT_NE(charAnim->animatorOverrideController, nullptr);
    // Must be the very controller CharAnim made, not an equal copy, or clips swapped in one would
    // not show in the other.
    EXPECT_EQ(animator->overrideController(), charAnim->animatorOverrideController);
    EXPECT_EQ(charAnim->weaponAnimationClip.size(), 7U);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(Shown(), "char_idle");
}

TEST_F(Character, EveryColourNamePutsThatBubbleInItsHands) {
    struct Case {
        const char* name;
        ItemColor colour;
    };
    const Case cases[] = {{"RED", ItemColor::RED},   {"YELLOW", ItemColor::YELLOW}, {"GREEN", ItemColor::GREEN},
                          {"BLUE", ItemColor::BLUE}, {"VIOLET", ItemColor::VIOLET}, {"ORANGE", ItemColor::ORANGE}};
    for (const Case& c : cases) {
        bouncer::OnCharacterAnim.Raise(c.name);
        EXPECT_EQ(Shown(), art::CharacterHoldName(c.colour)) << "a bubble entering the launcher: " << c.name;
        // Empties the hands between the two events. Without it the second check would pass on the
        // picture left by the first.
        mainscript::OnIdleAction.Raise();
        EXPECT_EQ(Shown(), "char_idle");
        mainscript::OnCharacterAnim.Raise(c.name);
        EXPECT_EQ(Shown(), art::CharacterHoldName(c.colour)) << "the launcher swap: " << c.name;
    }
}

TEST_F(Character, OtherTextsChangeNothing) {
    bouncer::OnCharacterAnim.Raise("GREEN");
    ASSERT_EQ(Shown(), "char_hold_green");
    // None of these equals one of the six colour names. An unknown text must neither empty the
    // hands nor put another bubble into them, which is why the test starts from a held one.
    for (const char* text : {"", "green", "random", "Unbreakable", "PURPLE", "None"}) {
        bouncer::OnCharacterAnim.Raise(text);
        mainscript::OnCharacterAnim.Raise(text);
        EXPECT_EQ(Shown(), "char_hold_green") << text;
    }
}

TEST_F(Character, ThrowPlaysTheThrowAndEmptiesTheHands) {
    bouncer::OnCharacterAnim.Raise("VIOLET");
    ASSERT_EQ(Shown(), "char_hold_violet");
    Ball::OnThrew.Raise();
    EXPECT_EQ(Shown(), "char_throw");
    EXPECT_EQ(animator->currentStateName(), "Throw");
    // Half a second at 60 frames per second, enough for the throw to play out and the animator to
    // return to Idle without another event.
    eng.RunFrames(30);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(picture->sprite, "char_idle") << "the hands are empty after the throw";
}

TEST_F(Character, OnlyALampThatIsNotYellowEmptiesTheHandsWhenTapped) {
    struct Case {
        ItemColor lamp;
        const char* after;
    };
    const Case cases[] = {{ItemColor::YELLOW, "char_hold_blue"}, {ItemColor::RED, "char_idle"},
                          {ItemColor::GREEN, "char_idle"},       {ItemColor::VIOLET, "char_idle"}};
    for (const Case& c : cases) {
        engine::GameObject& o = eng.CreateObject("Lamp");
        auto& lamp = o.AddComponent<Lamp>();
        // The colour is set before the step in which the lamp starts, so the lamp never runs
        // without one.
        lamp.colorLamp = c.lamp;
        eng.Step();
        // Puts the blue bubble back for every case, as the previous tap may have emptied the
        // hands.
        bouncer::OnCharacterAnim.Raise("BLUE");
        ASSERT_EQ(Shown(), "char_hold_blue");
        // The lamp is uncharged, yet the tap still raises its idle event unless it is yellow; that
        // event is what empties the hands.
        lamp.OnClick();
        EXPECT_EQ(Shown(), c.after) << ToString(c.lamp);
        eng.Destroy(o);
    }
}

TEST_F(Character, ReturningToPlayingTwiceSetsIdleOnce) {
    int idleWrites = 0;
    // Counts writes to the parameter and not its value: GetBool could not reveal a second write of
    // the same value.
    animator->OnParameterSet.Add([&](const std::string& p) { idleWrites += p == "Idle" ? 1 : 0; });
    GameEvent::OnStatus.Raise(GameState::Playing);
    GameEvent::OnStatus.Raise(GameState::Playing);
    EXPECT_EQ(idleWrites, 1);
    EXPECT_TRUE(animator->GetBool("Idle"));
    // After a loss the bool is false again, so the next return to Playing sets it once more.
    GameEvent::OnStatus.Raise(GameState::OutOfMoves);
    GameEvent::OnStatus.Raise(GameState::Playing);
    GameEvent::OnStatus.Raise(GameState::Playing);
    // Three writes in all: true on the first Playing, false on OutOfMoves, true on the next
    // Playing. The repeated Playing phases add none.
    EXPECT_EQ(idleWrites, 3);
}

TEST_F(Character, LosesAndWinsOnTheirPhases) {
    GameEvent::OnStatus.Raise(GameState::Playing);
    GameEvent::OnStatus.Raise(GameState::OutOfMoves);
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_EQ(Shown(), "char_lose");
    EXPECT_EQ(animator->currentStateName(), "Lose");
    GameEvent::OnStatus.Raise(GameState::Playing);  // extra moves bought
    eng.Step();
    EXPECT_EQ(animator->currentStateName(), "Idle");
    // Phases without a reaction of their own. The step after each gives an unwanted transition the
    // chance to show.
    for (const GameState other : {GameState::BlockedGame, GameState::Pause, GameState::WinProccess, GameState::WinMenu}) {
        GameEvent::OnStatus.Raise(other);
        eng.Step();
        EXPECT_EQ(animator->currentStateName(), "Idle") << ToString(other);
    }
    // The win picture belongs to WinBanner; WinProccess and WinMenu were just shown to leave the
    // character idle.
    GameEvent::OnStatus.Raise(GameState::WinBanner);
    EXPECT_EQ(Shown(), "char_win");
}

TEST_F(Character, ListensOnlyWhileEnabled) {
    // Other objects may listen to these static events too, so the starting counts are kept and
    // each must drop by exactly one when the character is disabled.
    const std::size_t threw = Ball::OnThrew.Count();
    const std::size_t status = GameEvent::OnStatus.Count();
    const std::size_t entered = bouncer::OnCharacterAnim.Count();
    const std::size_t swapped = mainscript::OnCharacterAnim.Count();
    const std::size_t idle = mainscript::OnIdleAction.Count();
    const std::size_t lamp = Lamp::OnIdleAction.Count();
    charAnim->SetEnabled(false);
    EXPECT_EQ(Lamp::OnIdleAction.Count(), lamp - 1);
    EXPECT_EQ(Ball::OnThrew.Count(), threw - 1);
    EXPECT_EQ(GameEvent::OnStatus.Count(), status - 1);
    EXPECT_EQ(bouncer::OnCharacterAnim.Count(), entered - 1);
    EXPECT_EQ(mainscript::OnCharacterAnim.Count(), swapped - 1);
    EXPECT_EQ(mainscript::OnIdleAction.Count(), idle - 1);
    // The hands were empty before, so an ignored RED leaves the idle picture in place.
    bouncer::OnCharacterAnim.Raise("RED");
    EXPECT_EQ(Shown(), "char_idle");
    // Enabling must subscribe again; this is checked by the effect of an event and not by the
    // counts.
    charAnim->SetEnabled(true);
    bouncer::OnCharacterAnim.Raise("RED");
    EXPECT_EQ(Shown(), "char_hold_red");
}

TEST(CharacterWithoutAnimator, IgnoresEveryEvent) {
    engine::Engine eng;
    eng.log().SetEchoToStderr(false);
    engine::GameObject& o = eng.CreateObject("Character");
    // Added without the rig, so there is no animator to find. The events below must then pass
    // without any handler relying on one.
    auto& charAnim = o.AddComponent<CharAnim>();
    eng.Step();
    bouncer::OnCharacterAnim.Raise("RED");
    Ball::OnThrew.Raise();
    GameEvent::OnStatus.Raise(GameState::OutOfMoves);
    EXPECT_EQ(charAnim.animatorOverrideController, nullptr);
}

// In the real game scene: the launcher bubble's picture is hidden while it waits, shown when thrown.
class CharacterInGame : public testing::GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        // Registered after the base SetUp, which has to provide engine_ first. The scene is built
        // as usual, and the rig is attached afterwards because it needs the Character object to
        // exist.
        engine_->scenes().Register("game", [](engine::Scene& scene) {
            GameSceneBuilder::Build(scene);
            if (engine::GameObject* c = scene.engine().Find("Character")) CharacterRig::Attach(*c);
        });
    }
};

TEST_F(CharacterInGame, HoldsTheLauncherColourAndShowsTheBubbleWhenThrown) {
    // Both rows use the same code, yet the expected picture is taken from the bubble actually held
    // and not written out as a fixed name.
    StartLevel("MODE 0\nSIZE 11/2\nLIMIT 0/20\nSTARS 300/600/900\n4 4 4 4 4 4 4 4 4 4 4\n4 4 4 4 4 4 4 4 4 4\n");
    RunSeconds(2.0F);
    Ball* held = SlotCell("boxCatapult").Busy();
    ASSERT_NE(held, nullptr);
    auto* heldPicture = held->gameObject().GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(heldPicture, nullptr);
    engine::GameObject* character = engine_->Find("Character");
    ASSERT_NE(character, nullptr);
    const std::string holding = character->GetComponent<engine::SpriteRenderer>()->sprite;
    EXPECT_EQ(holding, art::CharacterHoldName(held->itemKind().color)) << "the character holds the launcher bubble's colour";

    // Hidden by hand, so that a visible picture after the event can only be the throw's doing.
    // Raising the event alone does not fire the bubble.
    heldPicture->SetEnabled(false);
    Ball::OnThrew.Raise();
    EXPECT_TRUE(heldPicture->enabled()) << "the fired bubble is seen leaving";
    RunSeconds(1.0F);
    EXPECT_NE(character->GetComponent<engine::SpriteRenderer>()->sprite, holding);
}

TEST(CharacterFlipBook, ShowsThePicturesInTurnAndWraps) {
    engine::Engine eng;
    eng.log().SetEchoToStderr(false);
    engine::GameObject& o = eng.CreateObject("Flip");
    // Inactive during setup, so that pictures, speed and target are all in place when enabling
    // shows the first picture.
    o.SetActive(false);
    auto& image = o.AddComponent<engine::UIImage>();
    auto& flip = o.AddComponent<CharacterAnimation>();
    flip.sprites = {"a", "b", "c"};
    flip.animationSpeed = 0.1F;
    flip.image = &image;
    o.SetActive(true);
    // Recorded before any step: the first picture must appear on enabling, not one interval later.
    std::vector<std::string> seen{image.sprite};
    for (int i = 0; i < 45; ++i) {  // 0.75 s at 60 frames per second
        eng.Step();
        if (image.sprite != seen.back()) seen.push_back(image.sprite);
    }
    // 0.75 s at 0.1 s a picture gives seven changes, so eight entries with the first one, and the
    // series stops on "b".
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "a", "b", "c", "a", "b"}));
    // Switched off while showing "b"; finding "a" afterwards proves a restart and not a resumed
    // series.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(image.sprite, "a") << "enabled again, it starts from the first picture";
}

}  // namespace
}  // namespace bobblimo

/*
 * Checks how the player profile loads, changes and stores its balances, using an engine whose
 * store lives in memory. A fixture test seeds the store or the settings first, then adds the
 * component, because loading happens while the component is being added and the results are
 * checked without stepping a frame. The balances are statics on InitScript, so tests read and
 * overwrite them directly. Scene tests go through Load, where one profile stores its values and
 * the next reads them back. The XML and date tests call static parsers and need no engine.
 */
#include "game/levels/LevelData.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/progress/ProfileFixture.hpp"
#include "game/scenes/GameStatics.hpp"

#include "engine/core/Engine.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/MemoryStore.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// The engine is built in the fixture's constructor, before SetUp resets the statics, so a profile
// must only be created inside a test body.
class Profile : public testing::ProfileFixture {
protected:
    // The unchecked cast holds because MemoryConfig always puts a MemoryStore in the
    // configuration. Tests need the concrete type for saveCount.
    engine::MemoryStore& store() { return static_cast<engine::MemoryStore&>(eng.store()); }
    // The balances are already loaded when this returns. The fixed clock is set after
    // AddComponent, so it serves later writes of the exit time, not the load itself.
    InitScript& MakeProfile() {
        auto& profile = eng.CreateObject("InitScript").AddComponent<InitScript>();
        profile.nowText = [] { return std::string("2024-05-17 14:03:09"); };
        return profile;
    }
    // A scene with a profile in it; the scene's later profile picks the balances up again.
    void RegisterScenes() {
        for (const char* name : {"map", "game"})
            eng.scenes().Register(name, [](engine::Scene& scene) {
                // Each scene load builds a new profile, so the fixed clock has to be given again
                // here.
                auto& p = scene.CreateObject("InitScript").AddComponent<InitScript>();
                p.nowText = [] { return std::string("2024-05-17 14:03:09"); };
            });
    }
    // One frame runs after the change, so the tests look at the new scene's profile once it is in
    // place.
    void Load(const std::string& scene) {
        eng.scenes().LoadScene(scene);
        eng.Step();
    }

    engine::Engine eng{MemoryConfig()};
};

// With no "Lauched" key in the store the profile treats this as a first launch: it fills in the
// defaults, writes them and flushes at least once.
TEST_F(Profile, FirstLaunchWritesTheDefaults) {
    InitScript& p = MakeProfile();
    EXPECT_EQ(InitScript::Instance, &p);
    ASSERT_NE(LevelEditorBase::THIS, nullptr) << "the settings object is loaded with the profile";
    EXPECT_FALSE(LevelEditorBase::THIS->items.empty());
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(InitScript::CapOfLife, 5);
    EXPECT_EQ(InitScript::Gems, 20);
    // Stored keys must keep exactly this spelling. A profile that looked for another one would
    // take an existing save for a first launch and reset it.
    EXPECT_EQ(store().GetInt("Lauched"), 1);
    EXPECT_EQ(store().GetInt("Gems"), 20);
    EXPECT_EQ(store().GetInt("Lifes"), 5);
    EXPECT_FLOAT_EQ(store().GetFloat("Music"), 1.0F);
    EXPECT_EQ(store().GetInt("Sound"), 1);
    EXPECT_EQ(store().GetInt("RateUsLaterSequeneNo"), 10);
    EXPECT_GE(store().saveCount(), 1);
    EXPECT_FLOAT_EQ(p.TotalTimeForRestLifeMin, 15.0F);
    EXPECT_FLOAT_EQ(p.TotalTimeForRestLifeSec, 60.0F);
}

// The stored 3 gems win over the settings' FirstGems of 99, which counts on a first launch only,
// while the life cap of 7 comes from the settings each time.
TEST_F(Profile, LaterLaunchesReadTheStoreAndTakeTheCapFromTheSettings) {
    LevelEditorBase settings;
    settings.CapOfLife = 7;
    settings.FirstGems = 99;
    settings.TotalTimeForRestLifeHours = 2.0F;
    // The settings must be installed before MakeProfile, which takes the cap and the refill hours
    // from them while loading.
    LevelEditorBase::Install(settings);
    store().SetInt("Lauched", 1);
    store().SetInt("Gems", 3);
    store().SetInt("Lifes", 2);
    store().SetFloat("RestLifeTimer", 42.5F);
    store().SetString("DateOfExit", "2024-01-02 03:04:05");
    const InitScript& p = MakeProfile();
    EXPECT_EQ(InitScript::Gems, 3);
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(InitScript::CapOfLife, 7);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 42.5F);
    EXPECT_EQ(InitScript::DateOfExit, "2024-01-02 03:04:05");
    EXPECT_FLOAT_EQ(p.TotalTimeForRestLifeHours, 2.0F);
    EXPECT_EQ(store().saveCount(), 0) << "nothing written on a later launch";
}

// The listener is added before the profile exists because the announcement is made during loading.
// Starting at -1 tells a missed call from a stored volume of 0.
TEST_F(Profile, StoredVolumesAreAnnounced) {
    store().SetInt("Lauched", 1);
    store().SetFloat("Music", 0.0F);
    store().SetInt("Sound", 1);
    float music = -1;
    float sound = -1;
    InitScript::VolumesLoaded.Add([&](float m, float s) { music = m; sound = s; });
    MakeProfile();
    EXPECT_FLOAT_EQ(music, 0.0F);
    EXPECT_FLOAT_EQ(sound, 1.0F);
}

// Each change must reach the store with exactly one flush, even AddLife at full lives, where the
// number stays the same.
TEST_F(Profile, EveryBalanceChangeIsStoredAndFlushedAtOnce) {
    InitScript& p = MakeProfile();
    struct Step {
        const char* name;
        std::function<void()> act;
        int gems;
        int lifes;
    };
    // The rows build on each other, so their order matters. From 20 gems: 20 + 5 = 25, 25 - 50 =
    // -25, then set to 8. From 5 lives: 5 - 1 = 4, 4 + 3 = 7 held at the cap of 5, and later 5 - 5
    // = 0 before the restore.
    const std::vector<Step> steps = {
        {"AddGems(5)", [&] { p.AddGems(5); }, 25, 5},
        {"SpendGems(50) goes below 0", [&] { p.SpendGems(50); }, -25, 5},
        {"SetGems(8)", [&] { p.SetGems(8); }, 8, 5},
        {"SpendLife(1)", [&] { p.SpendLife(1); }, 8, 4},
        {"AddLife(3) at 4 of 5", [&] { p.AddLife(3); }, 8, 5},
        {"AddLife(1) at full", [&] { p.AddLife(1); }, 8, 5},
        {"SpendLife(5)", [&] { p.SpendLife(5); }, 8, 0},
        {"RestoreLifes()", [&] { p.RestoreLifes(); }, 8, 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int saves = store().saveCount();
        step.act();
        EXPECT_EQ(InitScript::Gems, step.gems);
        EXPECT_EQ(InitScript::Lifes, step.lifes);
        EXPECT_EQ(store().GetInt("Gems"), step.gems);
        EXPECT_EQ(store().GetInt("Lifes"), step.lifes);
        EXPECT_EQ(store().saveCount(), saves + 1);
    }
}

// The marker shows that the key is not rewritten, and the save count shows that there is no flush
// either.
TEST_F(Profile, SpendLifeAtZeroWritesNothing) {
    InitScript& p = MakeProfile();
    p.SpendLife(5);
    store().SetInt("Lifes", 77);  // marker: a write would replace it
    const int saves = store().saveCount();
    p.SpendLife(1);
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(store().GetInt("Lifes"), 77);
    EXPECT_EQ(store().saveCount(), saves);
}

// GetLife is more than a read: lives above the cap are lowered to it and stored. The 9 is put
// straight into the static, since AddLife would stop at 5.
TEST_F(Profile, GetLifeLowersLivesAboveTheCap) {
    InitScript& p = MakeProfile();
    InitScript::Lifes = 9;
    EXPECT_EQ(p.GetLife(), 5);
    EXPECT_EQ(store().GetInt("Lifes"), 5);
}

// Listeners receive the amount of the change, not the new balance. SetGems must stay silent, or a
// figure received from the back-end would be sent back as a gain.
TEST_F(Profile, GemChangesAreAnnouncedForTheOnlineMirror) {
    InitScript& p = MakeProfile();
    int added = 0;
    int spent = 0;
    InitScript::GemsAdded.Add([&](int n) { added += n; });
    InitScript::GemsSpent.Add([&](int n) { spent += n; });
    p.AddGems(4);
    p.SpendGems(3);
    p.SetGems(100);  // the back-end's own figure: not mirrored back
    EXPECT_EQ(added, 4);
    EXPECT_EQ(spent, 3);
}

TEST_F(Profile, PauseKeepsAStoredTimerWhenItIsZeroButDisableStoresIt) {
    MakeProfile();
    store().SetFloat("RestLifeTimer", 120.0F);
    // Only the static is zeroed. The store still holds 120, so a pause that wrote the zero would
    // show up below.
    InitScript::RestLifeTimer = 0.0F;
    InitScript::Gems = 11;
    const int saves = store().saveCount();
    eng.SendApplicationPause(true);
    EXPECT_FLOAT_EQ(store().GetFloat("RestLifeTimer"), 120.0F);
    EXPECT_EQ(store().GetInt("Gems"), 11);
    EXPECT_EQ(store().GetString("DateOfExit"), "2024-05-17 14:03:09");
    EXPECT_EQ(store().saveCount(), saves + 1);

    InitScript::RestLifeTimer = 30.0F;
    eng.SendApplicationPause(true);
    EXPECT_FLOAT_EQ(store().GetFloat("RestLifeTimer"), 30.0F);

    store().SetString("DateOfExit", "untouched");
    eng.SendApplicationPause(false);
    EXPECT_EQ(store().GetString("DateOfExit"), "untouched") << "a resume writes nothing";

    InitScript::RestLifeTimer = 0.0F;
    // Unlike a pause, disabling the component stores the timer even at 0, replacing the 30 written
    // above.
    InitScript::Instance->SetEnabled(false);
    EXPECT_FLOAT_EQ(store().GetFloat("RestLifeTimer"), 0.0F);
}

// The marker is set once the game scene is running, so only leaving that scene could replace it.
// Leaving the map then writes the fixed clock text.
TEST_F(Profile, LeavingTheGameSceneKeepsTheExitTimeLeavingTheMapUpdatesIt) {
    RegisterScenes();
    Load("game");
    store().SetString("DateOfExit", "before");
    Load("map");
    EXPECT_EQ(store().GetString("DateOfExit"), "before");
    InitScript::Gems = 13;
    Load("game");
    EXPECT_EQ(store().GetString("DateOfExit"), "2024-05-17 14:03:09");
    EXPECT_EQ(InitScript::Gems, 13) << "stored on leaving and read again by the next scene's profile";
}

// One click stores the level, sets openLevel, reads the goal and announces the choice. The
// expected goal depends on the level 3 text in the assets folder.
TEST_F(Profile, PickingALevelStoresItAndReadsItsGoal) {
    InitScript& p = MakeProfile();
    int chosen = 0;
    InitScript::LevelChosen.Add([&](int level) { chosen = level; });
    p.OnLevelClicked(3);
    EXPECT_EQ(store().GetInt("OpenLevel"), 3);
    EXPECT_EQ(p.openLevel, 3);
    EXPECT_EQ(LevelData::GetTarget(), TargetType::RescuePets);
    EXPECT_EQ(chosen, 3);
}

// On the map the answer is the highest level whose flag is false, here 2. Elsewhere currentLevel
// comes first (9), then the stored "OpenLevel" (6), then 1.
TEST_F(Profile, LatestReachedLevelOnTheMapAndElsewhere) {
    RegisterScenes();
    Load("map");
    InitScript& p = *InitScript::Instance;
    p.mapLevels = [] { return std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, true}, {4, true}}; };
    EXPECT_EQ(p.GetLatestReachedLevel(), 2);
    Load("game");
    // Instance has to be read again after each Load, because the new scene brings its own profile.
    InitScript& q = *InitScript::Instance;
    EXPECT_EQ(q.GetLatestReachedLevel(), 1) << "nothing stored: level 1";
    store().SetInt("OpenLevel", 6);
    EXPECT_EQ(q.GetLatestReachedLevel(), 6);
    q.currentLevel = [] { return 9; };
    EXPECT_EQ(q.GetLatestReachedLevel(), 9);
}

// The text added under the settings' name is broken JSON. Loading logs it and still leaves a
// settings object, whose class defaults give the 20 gems.
TEST_F(Profile, MissingSettingsAreLoggedAndTheClassDefaultsServe) {
    eng.resources().AddText("LevelEditorBase", "{ not json");
    MakeProfile();
    EXPECT_TRUE(log.Contains("LevelEditorBase"));
    ASSERT_NE(LevelEditorBase::THIS, nullptr);
    EXPECT_EQ(InitScript::Gems, 20);
}

// The first property named exactly "GM" decides, at any depth and with its attributes in any
// order: 1 gives Round and 2 gives RescuePets. A missing, commented-out, non-numeric or unknown
// value gives Top, as does text that is not XML.
TEST(ProfileXml, GoalFromTheFirstGmPropertyInDocumentOrder) {
    const std::vector<std::pair<const char*, TargetType>> cases = {
        {R"(<map><properties><property name="GM" value="2"/></properties></map>)", TargetType::RescuePets},
        {R"(<map><property name="X" value="1"/><layer><property name="GM" value="1"/></layer>
            <property name="GM" value="2"/></map>)", TargetType::Round},
        {R"(<map><property name="gm" value="2"/></map>)", TargetType::Top},
        {R"(<map/>)", TargetType::Top},
        {R"(<map><property name="GM" value="two"/></map>)", TargetType::Top},
        {R"(<map><property name="GM" value="7"/></map>)", TargetType::Top},
        {"MODE 2\nSIZE 11/1\n", TargetType::Top},
        {R"(<map><!-- <property name="GM" value="2"/> --></map>)", TargetType::Top},
        {R"(<map><property value="1" name="GM">text</property></map>)", TargetType::Round},
    };
    engine::Log log;
    log.SetEchoToStderr(false);
    for (const auto& [text, goal] : cases) EXPECT_EQ(InitScript::TargetFromXml(text), goal) << text;
}

// The level number is turned into the resource name "Levels/500", so a text added in memory can
// stand for a level.
TEST_F(Profile, GoalFromAnXmlLevelResource) {
    eng.resources().AddText("Levels/500", R"(<map><property name="GM" value="1"/></map>)");
    InitScript& p = MakeProfile();
    EXPECT_EQ(p.GetTargetFromFile(500), TargetType::Round);
    EXPECT_EQ(p.GetTargetFromFile(1), TargetType::Top) << "the shipped texts are not XML";
}

// An edited or damaged store: balances come back into their range, and the clean value is stored.
TEST_F(Profile, StoredBalancesOutsideTheirRangeAreClampedOnLoad) {
    struct Case {
        int lifes;
        int gems;
        float timer;
        int lifesAfter;
        int gemsAfter;
        float timerAfter;
    };
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int. Row two
    // comes back as the cap of 5, kMaxGems and a timer of 0; row three is in range and must pass
    // unchanged and unlogged.
    const Case cases[] = {
        {-5, -2147483647 - 1, -3.0F, 0, 0, 0.0F},
        {2147483647, 2000000000, std::numeric_limits<float>::infinity(), 5, InitScript::kMaxGems, 0.0F},
        {3, 40, 120.0F, 3, 40, 120.0F},
    };
    for (const Case& c : cases) {
        log.ClearCapture();
        store().SetInt("Lauched", 1);
        store().SetInt("Lifes", c.lifes);
        store().SetInt("Gems", c.gems);
        store().SetFloat("RestLifeTimer", c.timer);
        MakeProfile();
        EXPECT_EQ(InitScript::Lifes, c.lifesAfter) << c.lifes;
        EXPECT_EQ(InitScript::Gems, c.gemsAfter) << c.gems;
        EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, c.timerAfter) << c.timer;
        EXPECT_EQ(store().GetInt("Lifes"), c.lifesAfter);
        EXPECT_EQ(store().GetInt("Gems"), c.gemsAfter);
        EXPECT_EQ(log.Contains("outside"), c.lifes != c.lifesAfter || c.gems != c.gemsAfter) << c.lifes;
    }
    InitScript& p = MakeProfile();
    // The balance is 40 here, from the last row, so a plain addition would overflow.
    p.AddGems(std::numeric_limits<int>::max());
    EXPECT_EQ(InitScript::Gems, InitScript::kMaxGems) << "adding never wraps the balance round";
    // Spending stops at the lowest int instead of wrapping to a large positive balance. A negative
    // balance is allowed while running and is raised to 0 only on load.
    InitScript::Gems = std::numeric_limits<int>::min() + 5;
    p.SpendGems(100);
    EXPECT_EQ(InitScript::Gems, std::numeric_limits<int>::min());
}

TEST(ProfileDate, ExitTimeTextReadsBackToTheSecond) {
    const std::time_t now = 1715954589;
    const std::string text = InitScript::FormatDate(now);
    EXPECT_EQ(text, "2024-05-17T14:03:09Z") << "UTC, with its zone";
    EXPECT_EQ(InitScript::ParseDate(text), now);
    // The refused texts include a month 13, missing seconds, trailing characters, a Z after the
    // form with a space, and 30 February, which must not roll over into March.
    for (const char* bad : {"", "yesterday", "2024-13-01 00:00:00", "2024-05-17 14:03", "2024-05-17 14:03:09x", "2024-05-17 14:03:09Z", "2024-02-30T10:00:00Z"})
        EXPECT_FALSE(InitScript::ParseDate(bad).has_value()) << bad;
}

}  // namespace
}  // namespace bobblimo

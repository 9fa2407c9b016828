/*
 * Checks how a failing save is reported to the player and how saving recovers. FaultyStore keeps
 * the live values apart from the last saved copy, and its problem text decides whether Save
 * succeeds. The fixture gives the store to the engine but keeps a plain pointer to it, so the test
 * can break and mend the disk while the engine runs. The one test goes through failure, silence,
 * recovery and a second failure in a single run, so its steps depend on their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/storage/ValueTable.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/LevelData.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/progress/ProfileFixture.hpp"
#include "game/progress/SaveNotice.hpp"
#include "game/scenes/GameStatics.hpp"

namespace bobblimo {
namespace {

using InitScriptName::InitScript;

// A store whose disk can be made to fail: while `problem` is set, Save keeps the changes unsaved.
class FaultyStore final : public engine::KeyValueStore {
public:
    // Empty means the disk works.
    std::string problem;
    engine::ValueTable disk;  // what a restart would read
    // Counts failed attempts as well, since it is raised before the problem is looked at.
    int saveCalls = 0;

    [[nodiscard]] int GetInt(std::string_view key, int def) const override { return live_.GetInt(key, def); }
    [[nodiscard]] float GetFloat(std::string_view key, float def) const override { return live_.GetFloat(key, def); }
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view def) const override {
        return live_.GetString(key, def);
    }
    void SetInt(std::string_view key, int value) override { Change(key, value); }
    void SetFloat(std::string_view key, float value) override { Change(key, value); }
    // Copies the text into an owning string, so the stored value does not depend on the caller's
    // buffer.
    void SetString(std::string_view key, std::string_view value) override { Change(key, std::string(value)); }
    [[nodiscard]] bool HasKey(std::string_view key) const override { return live_.Has(key); }
    void DeleteKey(std::string_view key) override {
        live_.Erase(key);
        unsaved_ = true;
    }
    void DeleteAll() override {
        live_.Clear();
        unsaved_ = true;
    }
    bool Save() override {
        ++saveCalls;
        // Leaves before disk and unsaved_ are touched, so changes pile up in live_ and the next
        // good Save copies them all at once.
        if (!problem.empty()) return false;
        disk = live_;
        unsaved_ = false;
        return true;
    }
    // With nothing waiting to be saved there is no problem to report, even while the problem text
    // is set.
    [[nodiscard]] std::string SaveProblem() const override { return unsaved_ ? problem : std::string(); }
    [[nodiscard]] bool HasUnsavedChanges() const override { return unsaved_; }

private:
    void Change(std::string_view key, engine::StoreValue value) {
        live_.Set(key, std::move(value));
        unsaved_ = true;
    }
    engine::ValueTable live_;
    bool unsaved_ = false;
};

class SaveNoticeTest : public testing::ProfileFixture {
protected:
    engine::EngineConfig Config() {
        engine::EngineConfig config;
        auto owned = std::make_unique<FaultyStore>();
        // The pointer must be taken before owned is moved into the config, which leaves owned
        // empty.
        store = owned.get();
        // Set before the engine exists, so the very first save already fails.
        store->problem = "the disk is full";
        config.store = std::move(owned);
        config.assetsRoot = BOBBLIMO_ASSETS_DIR;
        return config;
    }
    // A notice already marked for destruction counts as gone.
    [[nodiscard]] engine::GameObject* Notice() const {
        engine::GameObject* holder = eng.Find("SaveNotice");
        return holder != nullptr && !holder->destroyPending() ? holder : nullptr;
    }
    [[nodiscard]] std::string NoticeText() const {
        engine::GameObject* holder = Notice();
        engine::GameObject* text = holder != nullptr ? eng.Find("SaveNotice/Band/Text") : nullptr;
        return text != nullptr ? text->GetComponent<engine::Text>()->text : std::string();
    }

    // Must stay declared before eng: members are initialised in this order, and Config() sets
    // store while eng is being built. Declared after it, store would be put back to null.
    FaultyStore* store = nullptr;
    engine::Engine eng{Config()};
};

TEST_F(SaveNoticeTest, ThePlayerIsToldOnceAndSavingResumesWhenTheCauseIsGone) {
    InitScript& profile = eng.CreateObject("InitScript").AddComponent<InitScript>();
    eng.Step();
    EXPECT_EQ(NoticeText(), "Progress cannot be saved: the disk is full. The game goes on.");
    EXPECT_EQ(InitScript::Lifes, 5) << "the game goes on in memory";

    // The show time in frames at 60 a second, with 5 frames to spare.
    eng.RunFrames(static_cast<int>(SaveNotice::kShowSeconds * 60.0F) + 5);
    EXPECT_EQ(Notice(), nullptr) << "the line goes after a few seconds";
    profile.AddGems(5);
    eng.RunFrames(120);
    EXPECT_EQ(Notice(), nullptr) << "told once, not at every failed save";
    const int callsWhileFailing = store->saveCalls;
    // Allows one first try, two for the 120 frames above, one for each second the notice was
    // shown, and 4 to spare. Trying at every frame would add 120 calls in those last frames alone.
    EXPECT_LE(callsWhileFailing, 1 + 2 + static_cast<int>(SaveNotice::kShowSeconds) + 4)
        << "retries about once a second, not every frame";

    store->problem.clear();
    // 70 frames are a little over a second, enough for one retry at that pace.
    eng.RunFrames(70);
    EXPECT_FALSE(store->HasUnsavedChanges()) << "saved again on its own once the disk has room";
    // The 25 includes the 5 gems added while the disk was failing, so changes made in that time
    // are not lost.
    EXPECT_EQ(store->disk.GetInt("Gems", 0), 25);
    EXPECT_EQ(store->disk.GetInt("Lauched", 0), 1);

    store->problem = "the profile is in use by another program";
    // The new problem shows up only once something is unsaved, so a life is spent to make a
    // change.
    profile.SpendLife(1);
    eng.Step();
    EXPECT_EQ(NoticeText(), "Progress cannot be saved: the profile is in use by another program. The game goes on.")
        << "a new problem after saving worked is told again";
}

}  // namespace
}  // namespace bobblimo

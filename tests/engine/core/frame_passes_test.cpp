#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

struct Updater : Behaviour {
    Calls* calls = nullptr;
    std::string label;
    bool stop = false;
    bool spawn = false;  // makes a new object during Update
    void Update() override {
        calls->push_back(label);
        if (stop) StopUpdates();
        if (spawn) {
            spawn = false;
            auto& late = engine().CreateObject(label + "+").AddComponent<Updater>();
            late.calls = calls;
            late.label = label + "+";
        }
    }
};

struct Quiet : Component {};  // no per-frame hooks at all

struct Inherits : Updater {};  // its Update is its base's, not the engine's

struct EveryPass : Component {
    Calls* calls = nullptr;
    void FixedUpdate() override { calls->push_back("fixed"); }
    void LateUpdate() override { calls->push_back("late"); }
};

TEST(FramePasses, KeepObjectOrderAcrossComingAndGoingAndStopUpdates) {
    Calls calls;
    Engine eng;
    auto add = [&](const std::string& name) -> Updater& {
        GameObject& o = eng.CreateObject(name);
        o.AddComponent<Quiet>();
        auto& u = o.AddComponent<Updater>();
        u.calls = &calls;
        u.label = name;
        return u;
    };
    Updater& a = add("a");
    Updater& b = add("b");
    add("c");
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "b", "c"}));

    // Made during a pass: from the next frame on, after everyone older.
    calls.clear();
    a.spawn = true;
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "b", "c"}));
    calls.clear();
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "b", "c", "a+"}));

    // A component joining an older object takes that object's place, not the end.
    calls.clear();
    auto& b2 = b.gameObject().AddComponent<Updater>();
    b2.calls = &calls;
    b2.label = "b2";
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "b", "b2", "c", "a+"}));

    // Stopped, disabled, inactive and destroyed ones are skipped.
    calls.clear();
    b.stop = true;
    eng.Step();
    calls.clear();
    b2.SetEnabled(false);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "c", "a+"}));
    calls.clear();
    a.gameObject().SetActive(false);
    eng.Destroy(*eng.Find("c"));
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a+"}));
    calls.clear();
    a.gameObject().SetActive(true);
    b2.SetEnabled(true);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "b2", "a+"}));
}

/// Makes an updater of its own as it goes, when no pass is left in the frame.
struct LeavesAnHeir : Component {
    Calls* calls = nullptr;
    void OnDestroy() override {
        auto& heir = engine().CreateObject("heir").AddComponent<Updater>();
        heir.calls = calls;
        heir.label = "heir";
    }
};

TEST(FramePasses, AfterObjectsGoTheRestKeepTheirOrderAndNewcomersFollow) {
    Calls calls;
    Engine eng;
    std::vector<Updater*> u;
    for (const char* name : {"a", "b", "c", "d"}) {
        u.push_back(&eng.CreateObject(name).AddComponent<Updater>());
        u.back()->calls = &calls;
        u.back()->label = name;
    }
    u[1]->gameObject().AddComponent<LeavesAnHeir>().calls = &calls;
    eng.Step();
    // b goes at once (its heir is made in the destroy pass) and d a little later; a makes "a+"
    // during a pass; e is made between frames.
    u[0]->spawn = true;
    eng.Destroy(u[1]->gameObject());
    eng.Destroy(u[3]->gameObject(), 0.03F);
    auto& e = eng.CreateObject("e").AddComponent<Updater>();
    e.calls = &calls;
    e.label = "e";
    calls.clear();
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "c", "d", "e"}));
    calls.clear();
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "c", "d", "e", "a+", "heir"}));
    calls.clear();
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "c", "e", "a+", "heir"}));
    // A component joining a survivor takes its object's place.
    auto& c2 = u[2]->gameObject().AddComponent<Updater>();
    c2.calls = &calls;
    c2.label = "c2";
    eng.Destroy(u[0]->gameObject());
    calls.clear();
    eng.Step();
    eng.Step();
    EXPECT_EQ(calls, (Calls{"c", "c2", "e", "a+", "heir", "c", "c2", "e", "a+", "heir"}));
}

TEST(FramePasses, HooksComeFromTheWholeClassChainWhateverStateTheComponentStartsIn) {
    // Components put on hidden or switched-off objects run as soon as they may, each hook it has.
    Calls calls;
    Engine eng;
    GameObject& hidden = eng.CreateObject("hidden");
    hidden.SetActive(false);
    auto& inherits = hidden.AddComponent<Inherits>();
    inherits.calls = &calls;
    inherits.label = "inherits";
    GameObject& plain = eng.CreateObject("plain");
    plain.AddComponent<Quiet>();
    auto& every = plain.AddComponent<EveryPass>();
    every.calls = &calls;
    every.SetEnabled(false);
    eng.Step();
    EXPECT_TRUE(calls.empty());
    hidden.SetActive(true);
    every.SetEnabled(true);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"fixed", "inherits", "late"}));
}

TEST(FramePasses, DelayedDestroysFallDueOnTheirFrameWhileOthersWait) {
    EngineConfig config;
    config.frameDeltaTime = 0.1F;
    Engine eng(std::move(config));
    GameObject& soon = eng.CreateObject("soon");
    GameObject& later = eng.CreateObject("later");
    eng.Destroy(later, 0.45F);
    eng.Destroy(soon, 0.25F);
    const Ref<GameObject> s(soon);
    const Ref<GameObject> l(later);
    eng.Step();  // 0.1
    eng.Step();  // 0.2
    EXPECT_TRUE(s && l);
    eng.Step();  // 0.3
    EXPECT_FALSE(s);
    EXPECT_TRUE(l);
    eng.Step();  // 0.4
    EXPECT_TRUE(l);
    eng.Step();  // 0.5
    EXPECT_FALSE(l);
}

}  // namespace
}  // namespace engine

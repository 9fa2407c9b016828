#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "tests/engine/core/CallRecorder.hpp"

namespace engine {
namespace {

using testing::CallRecorder;
using Calls = std::vector<std::string>;

TEST(Destroy, IsDeferredToFrameEndAndTakesChildren) {
    Calls calls;
    Engine eng;
    auto& parent = eng.CreateObject("parent");
    auto& child = eng.CreateObject("child", &parent.transform());
    parent.AddComponent<CallRecorder>(calls, "p");
    child.AddComponent<CallRecorder>(calls, "c");
    // After Step the references parent and child no longer name living objects, so the checks go
    // through these handles.
    Ref<GameObject> p = parent;
    Ref<GameObject> c = child;
    Ref<CallRecorder> rec = child.GetComponent<CallRecorder>();

    // Asks for the destruction from inside an Update and at once looks at the target through a new
    // handle. Clearing target keeps this to one request.
    struct Killer : Component {
        GameObject* target = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (target == nullptr) return;
            engine().Destroy(*target);
            sawAliveAfterDestroy = Ref<GameObject>(target).alive();
            target = nullptr;
        }
    };
    auto& killer = eng.CreateObject("k").AddComponent<Killer>();
    killer.target = &parent;
    eng.Step();
    EXPECT_TRUE(killer.sawAliveAfterDestroy);  // still there within the frame
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(rec);
    EXPECT_EQ(eng.Find("child"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "p:OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "c:OnDestroy"), 1);
    // OnDisable for the subtree comes before any OnDestroy.
    const auto firstDestroy = std::find_if(calls.begin(), calls.end(), [](auto& s) { return s.find("OnDestroy") != std::string::npos; });
    // Searches from the first OnDestroy to the end, so an OnDisable that came too late, of parent
    // or child, would be counted.
    EXPECT_EQ(std::count_if(firstDestroy, calls.end(), [](auto& s) { return s.find("OnDisable") != std::string::npos; }), 0);
}

TEST(Destroy, DestroyingTwiceRunsOnDestroyOnce) {
    Calls calls;
    Engine eng;
    auto& obj = eng.CreateObject("a");
    obj.AddComponent<CallRecorder>(calls, "a");
    eng.Destroy(obj);
    // The first call takes effect in Step, so this one still meets a living object and must not
    // queue a second OnDestroy.
    eng.Destroy(obj);
    eng.Step();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:OnDestroy"), 1);
}

TEST(Destroy, DelayCountsGameTime) {
    EngineConfig cfg;
    cfg.frameDeltaTime = 0.1F;
    Engine eng(std::move(cfg));
    Ref<GameObject> obj = eng.CreateObject("a");
    eng.Destroy(*obj, 0.35F);
    // Three frames make 0.3 s, short of the 0.35 s delay; the fourth reaches 0.4 s and the object
    // goes.
    eng.RunFrames(3);
    EXPECT_TRUE(obj);
    eng.Step();
    EXPECT_FALSE(obj);
}

TEST(Destroy, SingleComponentGoesAndObjectStays) {
    Calls calls;
    Engine eng;
    auto& obj = eng.CreateObject("a");
    auto& rec = obj.AddComponent<CallRecorder>(calls, "a");
    Ref<CallRecorder> handle = rec;
    eng.Destroy(rec);
    // Lookup drops the component as soon as Destroy is called, without waiting for the end of the
    // frame.
    EXPECT_EQ(obj.GetComponent<CallRecorder>(), nullptr);
    eng.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(eng.Find("a"), &obj);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "a:OnDestroy"), 1);
}

// A handle to a component, read from another object's OnDestroy in the same pass: the object torn
// down first already reads null there, and so does its component.
struct Watched : Component {};
// Holds what the watcher read, for the test to check once the watcher itself is gone. The two
// alive flags start as true, so they turn false only if the hook really saw a dead target.
struct Seen {
    bool called = false;
    bool componentAlive = true;
    bool objectAlive = true;
    const Watched* pointer = nullptr;
};
struct Watcher : Component {
    Ref<Watched> watched;
    Ref<GameObject> watchedObject;
    // OnDestroy writes through this without a null check, so it must be set before the watcher is
    // torn down.
    Seen* seen = nullptr;
    void OnDestroy() override {
        seen->called = true;
        seen->componentAlive = watched.alive();
        seen->objectAlive = static_cast<bool>(watchedObject);
        seen->pointer = watched.get();
    }
};

/// "first" holds a Watched; "second", made after it (so torn down after it), watches that Watched.
Ref<Watched> WatchFromASecondObject(Engine& eng, Seen& seen) {
    auto& first = eng.CreateObject("first");
    auto& marker = first.AddComponent<Watched>();
    auto& watcher = eng.CreateObject("second").AddComponent<Watcher>();
    watcher.watched = marker;
    watcher.watchedObject = first;
    watcher.seen = &seen;
    eng.Step();  // both awake, so both get OnDestroy
    return marker;
}

TEST(Destroy, AHandleReadsNullAtOnceInsideTheSameDestroyPass) {
    Engine eng;
    Seen seen;
    const Ref<Watched> marker = WatchFromASecondObject(eng, seen);
    eng.Destroy(*eng.Find("first"));
    eng.Destroy(*eng.Find("second"));
    EXPECT_TRUE(marker) << "alive until the end of the frame";
    eng.Step();
    // Stops the test if the hook did not run, since the fields below would then just hold their
    // starting values.
    ASSERT_TRUE(seen.called);
    EXPECT_FALSE(seen.componentAlive);
    EXPECT_FALSE(seen.objectAlive);
    EXPECT_EQ(seen.pointer, nullptr);
    EXPECT_FALSE(marker);
}

// An object going at frame end destroys single components on an older and a newer object: the
// destroy pass is then under way, so the newer one goes in it and the older one next frame.
struct DestroysOnGoing : Component {
    std::vector<Component*> victims;
    void OnDestroy() override {
        for (Component* c : victims) engine().Destroy(*c);
    }
};

TEST(Destroy, ComponentsDestroyedDuringTheDestroyPassGoInItWhenNotPassedYet) {
    Engine eng;
    auto& older = eng.CreateObject("older").AddComponent<Watched>();
    auto& going = eng.CreateObject("going").AddComponent<DestroysOnGoing>();
    auto& newer = eng.CreateObject("newer").AddComponent<Watched>();
    going.victims = {&older, &newer};
    eng.Step();
    const Ref<Watched> olderRef = older;
    const Ref<Watched> newerRef = newer;
    eng.Destroy(going.gameObject());
    eng.Step();
    EXPECT_FALSE(newerRef);
    EXPECT_TRUE(olderRef);
    eng.Step();
    EXPECT_FALSE(olderRef);
    EXPECT_NE(eng.Find("older"), nullptr);
    EXPECT_NE(eng.Find("newer"), nullptr);
}

// Notes its object's name when it goes, then runs `then` (more destroys, say).
struct NotesGoing : Component {
    std::vector<std::string>* gone = nullptr;
    std::function<void()> then;
    void OnDestroy() override {
        gone->push_back(name());
        if (then) then();
    }
};

NotesGoing& MakeNoting(Engine& eng, const std::string& name, std::vector<std::string>& gone) {
    auto& n = eng.CreateObject(name).AddComponent<NotesGoing>();
    n.gone = &gone;
    return n;
}

// Objects destroyed from an OnDestroy in the destroy pass: those after the one going (an heir made
// there too, and one whose later destroy time is brought forward) go in the same pass, in object
// order; an older one goes next frame.
TEST(Destroy, ObjectsDestroyedDuringTheDestroyPassGoInItWhenNotPassedYet) {
    Engine eng;
    std::vector<std::string> gone;
    auto& older = MakeNoting(eng, "older", gone);
    auto& going = MakeNoting(eng, "going", gone);
    auto& later = MakeNoting(eng, "later", gone);
    auto& waiting = MakeNoting(eng, "waiting", gone);
    auto& newer = MakeNoting(eng, "newer", gone);
    going.then = [&] {
        eng.Destroy(newer.gameObject());
        eng.Destroy(older.gameObject());
        eng.Destroy(MakeNoting(eng, "heir", gone).gameObject());
        eng.Destroy(later.gameObject());
    };
    eng.Step();
    eng.Destroy(later.gameObject(), 5.0F);
    eng.Destroy(waiting.gameObject(), 0.1F);
    eng.Destroy(going.gameObject());
    eng.Step();
    EXPECT_EQ(gone, (std::vector<std::string>{"going", "later", "newer", "heir"}));
    eng.Step();
    EXPECT_EQ(gone.back(), "older");
    EXPECT_NE(eng.Find("waiting"), nullptr);
    eng.RunFrames(6);
    EXPECT_EQ(gone.back(), "waiting");
    EXPECT_EQ(eng.objects().size(), 0U);
}

// A single component destroyed from an OnDestroy in the destroy pass: every later object is then
// looked at for its components, and the scheduled ones after it still go in this pass.
TEST(Destroy, AComponentDestroyedInThePassLeavesTheLaterScheduledObjectsGoing) {
    Engine eng;
    std::vector<std::string> gone;
    auto& first = MakeNoting(eng, "first", gone);
    auto& plain = eng.CreateObject("plain").AddComponent<Watched>();
    auto& last = MakeNoting(eng, "last", gone);
    first.then = [&] { eng.Destroy(plain); };
    eng.Step();
    const Ref<Watched> plainRef = plain;
    eng.Destroy(last.gameObject());
    eng.Destroy(first.gameObject());
    eng.Step();
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "last"}));
    EXPECT_FALSE(plainRef);
    EXPECT_NE(eng.Find("plain"), nullptr);
}

TEST(Destroy, AHandleReadsNullAtOnceDuringASceneChange) {
    Engine eng;
    eng.scenes().Register("next", [](Scene& s) { s.CreateObject("fresh"); });
    Seen seen;
    const Ref<Watched> marker = WatchFromASecondObject(eng, seen);
    // Neither watched object is marked to survive, so the scene change tears both down without a
    // Destroy call. The new scene is built within the same Step, which is why "fresh" can be found
    // below.
    ASSERT_TRUE(eng.scenes().LoadScene("next"));
    eng.Step();
    ASSERT_TRUE(seen.called);
    EXPECT_FALSE(seen.componentAlive);
    EXPECT_FALSE(seen.objectAlive);
    EXPECT_EQ(seen.pointer, nullptr);
    EXPECT_FALSE(marker);
    EXPECT_NE(eng.Find("fresh"), nullptr);
}

// Components made after a frame's starts wait for the next frame's. Those destroyed in that same
// frame are freed at its end and never start; the ones made beside them do, once. Recorders made
// between the frames take the freed memory, so a start queue still holding it would start them twice.
enum class Going { Component, Object, Scene };

struct MakesInUpdate : Component {
    Going how = Going::Component;
    Calls* calls = nullptr;
    void Update() override {
        if (calls == nullptr) return;
        GameObject& made = engine().CreateObject("made");
        auto& gone = made.AddComponent<CallRecorder>(*calls, "gone");
        made.AddComponent<CallRecorder>(*calls, "kept");
        engine().CreateObject("other").AddComponent<CallRecorder>(*calls, "other");
        switch (how) {
            case Going::Component: engine().Destroy(gone); break;
            case Going::Object: engine().Destroy(made); break;
            case Going::Scene: engine().scenes().LoadScene("next"); break;
        }
        calls = nullptr;
    }
};

TEST(Destroy, AComponentFreedBeforeItsStartNeverStarts) {
    struct Case {
        Going how;
        Calls starts;
    };
    const Case cases[] = {
        {Going::Component, {"kept:Start", "other:Start", "reuse0:Start", "reuse1:Start", "reuse2:Start"}},
        {Going::Object, {"other:Start", "reuse0:Start", "reuse1:Start", "reuse2:Start"}},
        {Going::Scene, {"reuse0:Start", "reuse1:Start", "reuse2:Start"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.how));
        Calls calls;
        Engine eng;
        eng.scenes().Register("next", [](Scene&) {});
        auto& maker = eng.CreateObject("maker").AddComponent<MakesInUpdate>();
        eng.DontDestroyOnLoad(maker.gameObject());
        eng.Step();
        maker.how = c.how;
        maker.calls = &calls;
        eng.Step();
        for (int i = 0; i < 3; ++i)
            eng.CreateObject("reuse").AddComponent<CallRecorder>(calls, "reuse" + std::to_string(i));
        eng.Step();
        Calls starts;
        for (const std::string& call : calls)
            if (call.ends_with(":Start")) starts.push_back(call);
        EXPECT_EQ(starts, c.starts);
    }
}

// Handles to many objects and components (more than share one block of flags) each follow their
// own target: destroyed ones, spread over the blocks, read false and the rest true; once the engine
// is gone every handle reads false, its flags kept by the handles themselves.
TEST(Destroy, EveryHandleFollowsItsOwnTargetAndOutlivesTheEngine) {
    constexpr int kObjects = 150;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Watched>> components;
    {
        Engine eng;
        for (int i = 0; i < kObjects; ++i) {
            GameObject& o = eng.CreateObject("o" + std::to_string(i));
            objects.emplace_back(o);
            components.emplace_back(o.AddComponent<Watched>());
        }
        for (int i = 0; i < kObjects; ++i) {
            if (i % 3 == 0) eng.Destroy(*objects[static_cast<std::size_t>(i)]);
            else if (i % 5 == 0) eng.Destroy(*components[static_cast<std::size_t>(i)]);
        }
        eng.Step();
        for (int i = 0; i < kObjects; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(objects[static_cast<std::size_t>(i)].alive(), i % 3 != 0);
            EXPECT_EQ(components[static_cast<std::size_t>(i)].alive(), i % 3 != 0 && i % 5 != 0);
        }
    }
    for (int i = 0; i < kObjects; ++i) {
        EXPECT_FALSE(objects[static_cast<std::size_t>(i)].alive());
        EXPECT_FALSE(components[static_cast<std::size_t>(i)].alive());
    }
}

// Reading through a handle whose target is gone is a programming error: a debug build stops there.
TEST(RefDeathTest, ReadingThroughADeadHandleStopsADebugBuild) {
    Engine eng;
    Ref<GameObject> handle = eng.CreateObject("gone");
    eng.Destroy(*handle);
    eng.Step();
    ASSERT_FALSE(handle);
    EXPECT_EQ(handle.get(), nullptr);
#ifndef NDEBUG
    // EXPECT_DEATH runs its statement in a child process and matches the text against that
    // process's error output, so this test goes on afterwards.
    EXPECT_DEATH((void)handle.operator->(), "target is gone");
    EXPECT_DEATH((void)&*handle, "target is gone");
#else
    // With NDEBUG the arrow operator returns null instead of stopping. *handle is not tried here,
    // because a reference cannot be bound to null.
    EXPECT_EQ(handle.operator->(), nullptr);
#endif
}

TEST(SceneLoad, ReplacesObjectsButKeepsSurvivors) {
    Engine eng;
    int built = 0;
    std::vector<std::string> loaded;
    eng.scenes().Register("map", [&](Scene& s) {
        ++built;
        s.CreateObject("MapThing");
    });
    eng.scenes().sceneLoaded.Add([&](const std::string& n) { loaded.push_back(n); });
    auto& keeper = eng.CreateObject("Keeper");
    auto& keeperChild = eng.CreateObject("KeeperChild", &keeper.transform());
    // Keeper is never marked itself; it must survive because the mark on its child climbs to the
    // root.
    eng.DontDestroyOnLoad(keeperChild);  // marks the root
    Ref<GameObject> doomed = eng.CreateObject("Doomed");

    EXPECT_TRUE(eng.scenes().LoadScene("map"));
    EXPECT_EQ(built, 0);  // waits for the end of the frame
    eng.Step();
    EXPECT_EQ(built, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"map"}));
    EXPECT_EQ(eng.scenes().activeSceneName(), "map");
    EXPECT_FALSE(doomed);
    EXPECT_NE(eng.Find("Keeper"), nullptr);
    EXPECT_NE(eng.Find("Keeper/KeeperChild"), nullptr);
    EXPECT_NE(eng.Find("MapThing"), nullptr);

    // An unknown scene is refused at once with false. Capture starts first, so that the message
    // naming the scene can be searched.
    eng.log().StartCapture();
    EXPECT_FALSE(eng.scenes().LoadScene("nowhere"));
    EXPECT_TRUE(eng.log().Contains("nowhere"));
}

TEST(Find, ByNameTagAndComponent) {
    Engine eng;
    auto& a = eng.CreateObject("a");
    a.SetTag("Ball");
    auto& b = eng.CreateObject("b", &a.transform());
    b.SetTag("Ball");
    auto& hidden = eng.CreateObject("hidden");
    hidden.SetTag("Ball");
    hidden.SetActive(false);
    struct Marker : Component {};
    auto& m = b.AddComponent<Marker>();

    // Three objects carry the tag, but the inactive one is left out, as it is by Find.
    EXPECT_EQ(eng.FindGameObjectsWithTag("Ball").size(), 2U);
    EXPECT_EQ(eng.Find("hidden"), nullptr);
    EXPECT_EQ(eng.FindIncludingInactive("hidden"), &hidden);
    // The marker sits on b. Searching down from a finds it, and searching up from b starts with b
    // itself, but searching up from a does not look at children and gives null.
    EXPECT_EQ(a.GetComponentInChildren<Marker>(), &m);
    EXPECT_EQ(b.GetComponentInParent<Marker>(), &m);
    EXPECT_EQ(a.GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(eng.FindObjectOfType<Marker>(), &m);
    EXPECT_EQ(a.transform().Find("b"), &b.transform());
    EXPECT_EQ(a.transform().GetChild(0), &b.transform());
    // An index past the last child gives null rather than an error.
    EXPECT_EQ(a.transform().GetChild(1), nullptr);
}

}  // namespace
}  // namespace engine

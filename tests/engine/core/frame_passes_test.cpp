#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// The test steers this through its fields between frames. calls must be set before the first
// Update, which writes through it unchecked, and spawn clears itself so that one object is made
// per request.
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
        // A component without hooks sits in front of each Updater and must not disturb the order.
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
    // b is still called in this frame, since it stops itself from inside Update. The list is
    // therefore cleared unread before the next check.
    eng.Step();
    calls.clear();
    b2.SetEnabled(false);
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a", "c", "a+"}));
    calls.clear();
    a.gameObject().SetActive(false);
    // c is already skipped in the coming frame, although its object goes only at the end of it.
    eng.Destroy(*eng.Find("c"));
    eng.Step();
    EXPECT_EQ(calls, (Calls{"a+"}));
    calls.clear();
    // a and b2 return to their old places, not to the end. b stays out, as nothing has undone its
    // StopUpdates.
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
    // The later one is asked for first, so the due time has to decide and not the order of the
    // requests.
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

// Runs in Update and notes it, with whether Start has run. Asked to, it stops its updates at its
// next turn until it is woken.
struct Counted : Behaviour {
    std::vector<const Component*>* ran = nullptr;
    bool started = false;
    bool sleepNext = false;
    bool asleep = false;
    void Start() override { started = true; }
    void Update() override {
        ran->push_back(this);
        if (!sleepNext) return;
        sleepNext = false;
        asleep = true;
        StopUpdates();
    }
    void Wake() {
        asleep = false;
        ResumeUpdates();
    }
};

// Switches things on and off from inside the Update pass, then works out which of the components
// after it must run in the rest of this pass: those able to run now, on objects listed before the
// pass began (in object order, then the object's own order).
struct Churner : Behaviour {
    std::vector<const Component*>* ran = nullptr;
    std::vector<const Component*> expected;  // the components after this one that must run now
    std::vector<const Component*>* destroyed = nullptr;
    std::size_t ranBefore = 0;               // entries of *ran before this one's turn
    Random random{0};
    std::size_t objectsBefore = 0;           // objects that existed when the pass began
    void Update() override {
        ranBefore = ran->size();
        auto& objects = engine().objects();
        const auto pick = [&] { return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objectsBefore)))].get(); };
        for (int i = 0; i < 6; ++i) {
            GameObject& o = *pick();
            if (o.GetComponent<Churner>() != nullptr || o.destroyPending()) continue;
            switch (random.Range(0, 8)) {
                case 0: o.SetActive(!o.activeSelf()); break;
                case 1:
                case 2:
                    if (auto* c = o.GetComponent<Counted>()) c->SetEnabled(!c->enabled());
                    break;
                case 3: o.AddComponent<Counted>().ran = ran; break;
                case 4:
                    if (auto* c = o.GetComponent<Counted>(); c != nullptr && random.Range(0, 3) == 0) {
                        engine().Destroy(*c);
                        destroyed->push_back(c);
                    }
                    break;
                case 6:
                case 7:
                    if (auto* c = o.GetComponent<Counted>()) {
                        if (c->asleep) c->Wake();
                        else c->sleepNext = true;
                    }
                    break;
                default: {
                    auto& fresh = engine().CreateObject("fresh", random.Range(0, 2) == 0 ? &o.transform() : nullptr);
                    fresh.AddComponent<Counted>().ran = ran;
                }
            }
        }
        expected.clear();
        bool after = false;
        for (std::size_t i = 0; i < objectsBefore; ++i) {
            const GameObject& o = *objects[i];
            for (const auto& c : o.components()) {
                if (c.get() == this) after = true;
                if (after && c.get() != this && dynamic_cast<const Churner*>(c.get()) != nullptr) return;  // its own
                const auto* counted = dynamic_cast<const Counted*>(c.get());
                if (!after || counted == nullptr) continue;
                const bool gone = std::find(destroyed->begin(), destroyed->end(), counted) != destroyed->end();
                if (counted->started && !counted->asleep && counted->isActiveAndEnabled() && !o.destroyPending() && !gone)
                    expected.push_back(counted);
            }
        }
    }
};

// Components switched on and off (and their objects shown and hidden, whole subtrees at a time,
// components added and single ones destroyed, updates stopped and resumed) from inside the pass, by
// two churners: after each one, exactly the components able to run then run, in order, each once.
TEST(FramePasses, SwitchingFromInsideThePassRunsExactlyThoseAbleToRun) {
    Engine eng;
    std::vector<const Component*> ran;
    std::vector<const Component*> destroyed;
    std::vector<Churner*> churners;
    Random layout{7};
    for (int i = 0; i < 40; ++i) {
        Transform* parent = i > 4 && layout.Range(0, 3) == 0 ? &eng.objects()[static_cast<std::size_t>(layout.Range(0, i))]->transform() : nullptr;
        GameObject& o = eng.CreateObject("o" + std::to_string(i), parent);
        for (int k = layout.Range(1, 3); k > 0; --k) o.AddComponent<Counted>().ran = &ran;
        if (i == 0 || i == 20) {
            auto& churner = o.AddComponent<Churner>();
            churner.ran = &ran;
            churner.destroyed = &destroyed;
            churner.random.Seed(static_cast<std::uint64_t>(i) + 3);
            churners.push_back(&churner);
        }
    }
    eng.Step();
    for (int frame = 0; frame < 120; ++frame) {
        ran.clear();
        destroyed.clear();
        for (Churner* c : churners) {
            c->objectsBefore = eng.objects().size();
            c->ranBefore = SIZE_MAX;
        }
        eng.Step();
        for (std::size_t k = 0; k < churners.size(); ++k) {
            const Churner& c = *churners[k];
            ASSERT_NE(c.ranBefore, SIZE_MAX) << "churner " << k << " did not run in frame " << frame;
            const std::size_t end = k + 1 < churners.size() ? churners[k + 1]->ranBefore : ran.size();
            const std::vector<const Component*> seen(ran.begin() + static_cast<std::ptrdiff_t>(c.ranBefore),
                                                     ran.begin() + static_cast<std::ptrdiff_t>(end));
            ASSERT_EQ(seen, c.expected) << "frame " << frame << ", after churner " << k;
        }
    }
}

}  // namespace
}  // namespace engine

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"

namespace engine {
namespace {

constexpr std::array<const char*, 4> kTags{"Untagged", "Ball", "Mesh", "Star"};

/// What a tag search must find: every live, active object with the tag, in the engine's order.
std::vector<GameObject*> Expected(const Engine& eng, std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& o : eng.objects())
        if (o->IsAlive() && o->activeInHierarchy() && !o->destroyPending() && o->CompareTag(tag)) out.push_back(o.get());
    return out;
}

void ExpectSearchesMatch(const Engine& eng, const std::string& when) {
    std::vector<GameObject*> anyOfThree;
    for (const auto& o : eng.objects())
        if (o->IsAlive() && o->activeInHierarchy() && !o->destroyPending() &&
            (o->CompareTag("Star") || o->CompareTag("Ball") || o->CompareTag("Mesh")))
            anyOfThree.push_back(o.get());
    EXPECT_EQ(eng.FindGameObjectsWithTags({"Star", "Ball", "Mesh"}), anyOfThree) << when;
    for (const char* tag : kTags) {
        const std::vector<GameObject*> expected = Expected(eng, tag);
        EXPECT_EQ(eng.FindGameObjectsWithTag(tag), expected) << tag << " " << when;
        EXPECT_EQ(eng.FindWithTag(tag), expected.empty() ? nullptr : expected.front()) << tag << " " << when;
        EXPECT_EQ(eng.CountGameObjectsWithTag(tag), expected.size()) << tag << " " << when;
    }
}

/// Does one random change to the scene: make (sometimes under another object), retag, hide or
/// show, destroy now or later. Used between frames and from inside a frame's hooks.
void Churn(Engine& eng, Random& rnd) {
    std::vector<GameObject*> live;
    for (const auto& o : eng.objects())
        if (o->IsAlive() && !o->destroyPending()) live.push_back(o.get());
    const auto pick = [&]() -> GameObject& { return *live[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(live.size())))]; };
    const int op = live.empty() ? 0 : rnd.Range(0, 6);
    const char* tag = kTags[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(kTags.size())))];
    switch (op) {
        case 0: eng.CreateObject("made").SetTag(tag); break;
        case 1: eng.CreateObject("child", &pick().transform()).SetTag(tag); break;
        case 2: pick().SetTag(tag); break;  // often an old object: its place is mid-list
        case 3: pick().SetActive(rnd.Range(0, 2) == 0); break;
        case 4: eng.Destroy(pick()); break;
        default: eng.Destroy(pick(), 0.05F); break;
    }
}

struct ChurnsInItsHooks : Component {
    Random* rnd = nullptr;
    void Update() override { Churn(engine(), *rnd); }
    void OnDestroy() override { Churn(engine(), *rnd); }  // changes made inside the destroy pass
};

TEST(TagSearch, FindsWhatAWalkOverAllObjectsFindsThroughMakingRetaggingHidingAndDestroying) {
    Engine eng;
    Random rnd(7);
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 6; ++i) {
            Churn(eng, rnd);
            ExpectSearchesMatch(eng, "frame " + std::to_string(frame) + " change " + std::to_string(i));
        }
        if (frame % 4 == 0) eng.CreateObject("churner").AddComponent<ChurnsInItsHooks>().rnd = &rnd;
        eng.Step();
        ExpectSearchesMatch(eng, "after frame " + std::to_string(frame));
        if (::testing::Test::HasFailure()) return;
    }
}

/// The objects a search by name, tag or layer would keep ("Ball", layer 3 or named "Panel"),
/// alive or not, in order.
std::vector<const GameObject*> Picked(const Engine& eng) {
    std::vector<const GameObject*> out;
    for (const auto& o : eng.objects())
        if (o->CompareTag("Ball") || o->layer() == 3 || o->name() == "Panel") out.push_back(o.get());
    return out;
}

TEST(TagSearch, AKeptPickByNameTagOrLayerIsWholeWhileTheObjectChangeCountStands) {
    Engine eng;
    Random rnd(11);
    std::vector<const GameObject*> kept = Picked(eng);
    std::uint64_t stamp = eng.objectChanges();
    int held = 0;
    const auto check = [&](const std::string& when) {
        if (eng.objectChanges() == stamp) {
            EXPECT_EQ(Picked(eng), kept) << when;
            ++held;
        }
        kept = Picked(eng);
        stamp = eng.objectChanges();
    };
    for (int frame = 0; frame < 120; ++frame) {
        for (int i = 0; i < 6; ++i) {
            if (rnd.Range(0, 3) == 0) {
                Churn(eng, rnd);
            } else if (!eng.objects().empty()) {
                // Changes that must not move the count, and a rename and a layer change that must.
                GameObject& o = *eng.objects()[static_cast<std::size_t>(rnd.Range(0, static_cast<int>(eng.objects().size())))];
                if (!o.IsAlive()) continue;
                switch (rnd.Range(0, 4)) {
                    case 0: o.transform().SetLocalPosition({static_cast<float>(i), 1.0F, 0.0F}); break;
                    case 1: o.SetActive(!o.activeSelf()); break;
                    case 2: o.SetName(rnd.Range(0, 2) == 0 ? "Panel" : "made"); break;
                    default: o.SetLayer(rnd.Range(0, 5)); break;
                }
            }
            check("frame " + std::to_string(frame) + " change " + std::to_string(i));
        }
        if (frame % 4 == 0) eng.CreateObject("churner").AddComponent<ChurnsInItsHooks>().rnd = &rnd;
        eng.Step();
        check("after frame " + std::to_string(frame));
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(held, 100);  // the kept pick was really put to the test
}

}  // namespace
}  // namespace engine

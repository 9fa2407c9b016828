#include <gtest/gtest.h>

#include <array>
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

}  // namespace
}  // namespace engine

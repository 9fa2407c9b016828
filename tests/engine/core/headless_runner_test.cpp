/*
 * Runs engines from prepared input scripts and checks that the outcome can be repeated. RunOnce
 * builds an engine, a script and a runner from a seed and returns the trace its Wanderer wrote
 * frame by frame, so that whole runs compare as strings. The second test pins the frame on which a
 * scripted press is seen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/HeadlessRunner.hpp"

namespace engine {
namespace {

// Moves towards each click with some random jitter; its trace is the run's result.
struct Wanderer : Behaviour {
    std::ostringstream* trace = nullptr;
    Vec3 goal{};
    void Update() override {
        Input& in = engine().input();
        // The goal stays put until the next press, while each frame covers a tenth of the
        // remaining way.
        if (in.GetMouseButtonDown(0)) goal = {in.mousePosition().x, in.mousePosition().y, 0};
        const Vec3 p = transform().position();
        // Drawn from the engine's own generator, which the seed sets; randomness from elsewhere
        // would make equal runs differ.
        const float jitter = engine().random().Range(-0.5F, 0.5F);
        transform().SetPosition(p + (goal - p) * 0.1F + Vec3{jitter, 0, 0});
        *trace << engine().time().frameCount() << ':' << transform().position().x << ',' << transform().position().y << ';';
    }
};

std::string RunOnce(std::uint64_t seed) {
    EngineConfig cfg;
    cfg.seed = seed;
    Engine eng(std::move(cfg));
    std::ostringstream trace;
    eng.CreateObject("w").AddComponent<Wanderer>().trace = &trace;
    InputScript script;
    script.Tap(5, {100, 200});
    script.Drag(20, {0, 0}, {50, 50}, 5);
    HeadlessRunner runner(eng, std::move(script));
    runner.Run(40);
    EXPECT_EQ(runner.frame(), 40);
    return trace.str();
}

TEST(HeadlessRunner, SameSeedAndScriptGiveIdenticalRuns) {
    const std::string a = RunOnce(9);
    EXPECT_EQ(a, RunOnce(9));
    // A different seed must change the trace, or the equality above would prove nothing about the
    // seed.
    EXPECT_NE(a, RunOnce(10));
}

TEST(HeadlessRunner, ScriptedEventsArriveAtTheirFrame) {
    Engine eng;
    InputScript script;
    script.Tap(3, {10, 10});
    HeadlessRunner runner(eng, std::move(script));
    std::vector<std::uint64_t> downFrames;
    struct Watch : Component {
        std::vector<std::uint64_t>* out = nullptr;
        void Update() override {
            if (engine().input().GetMouseButtonDown(0)) out->push_back(engine().time().frameCount());
        }
    };
    eng.CreateObject("watch").AddComponent<Watch>().out = &downFrames;
    // The condition reads the list that Watch fills during the frames; true means that it was met
    // within the limit of 10.
    const bool pressed = runner.RunUntil([&] { return !downFrames.empty(); }, 10);
    EXPECT_TRUE(pressed);
    // Script frame 3 is the fourth frame the runner steps (engine frames count from 1).
    EXPECT_EQ(downFrames, (std::vector<std::uint64_t>{4}));
}

}  // namespace
}  // namespace engine

// One full engine frame with many updating objects and live routines.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.hpp"

namespace {

struct Spinner : engine::Component {
    float angle = 0.0F;
    void Update() override {
        // Scaling by the frame's time keeps the turn at 90 per second whatever the frame length: a
        // 0.02 s frame adds 1.8. The sum is not wrapped.
        angle += 90.0F * engine().time().deltaTime();
        transform().SetLocalRotation(angle);
    }
};

struct Blinker : engine::Behaviour {
    int ticks = 0;
    // Never returns, so each started routine stays live for the whole run. A pass suspends twice,
    // first to the next frame and then for 0.05 s.
    engine::Routine Run() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
            co_await engine::WaitForSeconds{0.05F};
        }
    }
};

void BM_FrameWithObjectsAndRoutines(benchmark::State& state) {
    engine::Engine eng;
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        auto& obj = eng.CreateObject("obj" + std::to_string(i));
        // Integer division lays the objects out 50 to a row: object 120 goes to x 20, y 2.
        obj.transform().SetPosition({static_cast<float>(i % 50), static_cast<float>(i / 50), 0});
        obj.AddComponent<Spinner>();
    }
    for (int i = 0; i < 100; ++i) {
        auto& b = eng.CreateObject("routine" + std::to_string(i)).AddComponent<Blinker>();
        b.StartCoroutine(b.Run());
    }
    // Takes the first frame, with the new objects' start-up, out of the timed loop.
    eng.Step();
    for (auto _ : state) eng.Step();
    state.counters["objects"] = objects;
    state.counters["routines"] = static_cast<double>(eng.routines().Count());
}
BENCHMARK(BM_FrameWithObjectsAndRoutines)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

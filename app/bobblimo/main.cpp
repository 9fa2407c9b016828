// Bobblimo: until the window backend lands, runs a small demo scene on the headless engine.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/HeadlessRunner.hpp"

namespace {

// Bounces a dot around a box: enough to show frames, routines and time running.
struct DemoBouncer : engine::Behaviour {
    engine::Vec2 velocity{3.0F, 2.0F};
    int bounces = 0;
    void Update() override {
        engine::Vec3 p = transform().position();
        p = p + engine::Vec3{velocity.x, velocity.y, 0} * engine().time().deltaTime();
        if (p.x < -4 || p.x > 4) { velocity.x = -velocity.x; ++bounces; }
        if (p.y < -7 || p.y > 7) { velocity.y = -velocity.y; ++bounces; }
        transform().SetPosition(p);
    }
    engine::Routine Report() {
        for (;;) {
            co_await engine::WaitForSeconds{1.0F};
            const engine::Vec3 p = transform().position();
            std::printf("t=%4.1fs  dot at (%5.2f, %5.2f), %d bounces\n", engine().time().time(), p.x, p.y, bounces);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    int seconds = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
    }
    std::puts("Bobblimo: the windowed game is not built yet; running the headless demo scene.");
    engine::Engine eng;
    eng.scenes().Register("demo", [](engine::Scene& scene) {
        auto& dot = scene.CreateObject("Dot");
        auto& b = dot.AddComponent<DemoBouncer>();
        b.StartCoroutine(b.Report());
    });
    eng.scenes().LoadScene("demo");
    engine::HeadlessRunner runner(eng);
    runner.Run(seconds * 60 + 1);
    return 0;
}

/*
 * Steps an engine with scripted input until a frame budget, a condition or a quit request ends the
 * loop.
 */
#include "engine/core/HeadlessRunner.hpp"

namespace engine {

void HeadlessRunner::Step() {
    script_.ApplyFor(frame_, engine_->input());
    engine_->Step();
    ++frame_;
}

void HeadlessRunner::Run(int frames) {
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) Step();
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (engine_->quitRequested()) return false;
        Step();
    }
    // The last step may have met the condition.
    return done();
}

}  // namespace engine

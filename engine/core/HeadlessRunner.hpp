// Runs an engine without a window: fixed frame delta, scripted input applied at given frames.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/input/InputScript.hpp"

namespace engine {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, InputScript script = {}) : engine_(&engine), script_(std::move(script)) {}

    /// Frames run so far; the script's frame numbers count from 0 in this numbering.
    [[nodiscard]] std::int64_t frame() const { return frame_; }
    void SetScript(InputScript script) { script_ = std::move(script); }
    [[nodiscard]] InputScript& script() { return script_; }

    /// One frame: this frame's scripted events are queued, then the engine steps.
    void Step();
    void Run(int frames);
    /// Steps until `done` holds, the engine asks to quit, or `maxFrames` pass. True if `done` held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

private:
    Engine* engine_;
    InputScript script_;
    std::int64_t frame_ = 0;
};

}  // namespace engine

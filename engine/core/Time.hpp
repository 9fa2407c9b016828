// Game time, frame delta, fixed delta and time scale of one engine.
#pragma once

#include <cstdint>

namespace engine {

/// Read by game code; written only by the engine's frame loop (and time scale by anyone).
class Time {
public:
    /// Seconds of scaled game time since start (at the start of this frame, or of this fixed step).
    [[nodiscard]] double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// Scaled seconds of this frame (the fixed delta while a fixed step runs, like FixedUpdate expects).
    [[nodiscard]] float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    [[nodiscard]] float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    [[nodiscard]] float fixedDeltaTime() const { return fixedDeltaTime_; }
    [[nodiscard]] double fixedTime() const { return fixedTime_; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }
    [[nodiscard]] bool inFixedStep() const { return inFixedStep_; }

    void SetTimeScale(float scale) { timeScale_ = scale < 0.0F ? 0.0F : scale; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0F ? dt : fixedDeltaTime_; }

private:
    friend class Engine;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    float deltaTime_ = 0.0F;
    float unscaledDeltaTime_ = 0.0F;
    float fixedDeltaTime_ = 0.02F;
    float timeScale_ = 1.0F;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine

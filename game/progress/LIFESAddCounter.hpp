// The life-refill countdown on a text label: gives back one life per period, also for time away.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
}

namespace bobblimo {

/// Drives the profile's `RestLifeTimer` and shows it. Reads the refill period from the profile when
/// it starts; time that passed since `DateOfExit` is credited the first frame lives are missing.
/// Every second is counted once: a credit starts from the later of the exit time and the moment up
/// to which time was already counted (by an earlier credit or by a label ticking on screen), and
/// with several labels on screen only one of them ticks each frame. The countdown never shows more
/// than one period; an exit time in the future or unreadable counts as now, with a warning.
class LIFESAddCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    float TotalTimeForRestLife = 900.0F;
    bool startTimer = false;
    /// The wall clock; std::time unless a test sets it.
    std::function<std::time_t()> clock;

    /// Credits the time since `DateOfExit`. True when the countdown should go on running; false
    /// when the time away refilled every missing life (lives restored, countdown 0).
    bool CheckPassedTime();
    /// Advances the countdown by `tick` seconds; adds at most one life.
    void TimeCount(float tick);
    void ResetTimer();

    /// The wall-clock moment up to which time has been counted this run; 0 before anything was.
    static inline std::time_t countedUntil = 0;
    /// Back to a fresh run (tests, simulator).
    static void ResetStatics();

    /// What the label shows now: "   Full", or the countdown as mm:ss (hh:mm:ss with an hours part).
    [[nodiscard]] std::string LabelText() const;
    /// The countdown text of `seconds`, with or without the hours field.
    [[nodiscard]] static std::string FormatCountdown(float seconds, bool withHours);
    /// The refill period from the profile's hours, minutes and seconds.
    [[nodiscard]] static float PeriodFromProfile();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    [[nodiscard]] std::time_t Now() const;
    void ShowLabel();
    /// True for the first label that asks in a frame.
    [[nodiscard]] bool TakesThisFrame() const;

    static inline std::uint64_t lastTickFrame_ = 0;
    static inline const void* lastTickEngine_ = nullptr;
};

}  // namespace bobblimo

// The life-refill countdown on a text label: gives back one life per period, also for time away.
#pragma once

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
};

}  // namespace bobblimo

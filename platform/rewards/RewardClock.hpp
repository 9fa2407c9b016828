// The clock the daily and timed prizes go by: the device's time unless set (tests, the window
// scripts), calendar days in local time, and the stored form of a moment.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace bobblimo {

class RewardClock {
public:
    /// BOBBLIMO_REWARD_CLOCK (the stored form, e.g. "2026-12-25T09:00:00Z") sets a fixed start
    /// that then runs with the device clock; the window scripts use it.
    explicit RewardClock(engine::Engine& engine);

    [[nodiscard]] std::time_t Now() const;
    /// From now on the clock reads `when` (and does not run) until set again.
    void Set(std::time_t when) { fixed_ = when; }
    void Advance(std::time_t seconds) {
        if (fixed_) *fixed_ += seconds; else offset_ += seconds;
    }
    void UseDeviceClock() {
        fixed_.reset();
        offset_ = 0;
    }

    /// The local calendar day of `when`, counted in days from 1970-01-01.
    [[nodiscard]] static long long LocalDay(std::time_t when);
    /// The first second of the local calendar day after the one `when` falls on.
    [[nodiscard]] static std::time_t StartOfNextLocalDay(std::time_t when);

    /// "2026-12-25T09:00:00Z" (UTC, to the second).
    [[nodiscard]] static std::string Format(std::time_t when);
    /// Only the exact form Format writes, with a real date and time; anything else is nullopt.
    [[nodiscard]] static std::optional<std::time_t> Parse(std::string_view text);

private:
    std::optional<std::time_t> fixed_;
    std::time_t offset_ = 0;
};

}  // namespace bobblimo

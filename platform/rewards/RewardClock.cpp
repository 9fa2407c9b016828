/*
 * Supplies the current moment and turns moments into local day numbers or UTC text. A fixed time
 * wins over the device clock, which is otherwise shifted by an offset. Day numbers and Parse share
 * one piece of calendar arithmetic, and Parse checks its result by formatting it again.
 */
#include "platform/rewards/RewardClock.hpp"

#include <cstdlib>

#include "engine/core/Log.hpp"

namespace bobblimo {

namespace {

/// Days from 1970-01-01 to a civil date (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last. 1970-01-01 becomes year 1969:
    // era 4, yoe 369, doy 306, doe 135080, and 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    // Subtracting 399 makes the division round down for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before the month: March 0, April 31, May 61.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The caller guarantees that the range lies within text; Parse checks the length first.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

RewardClock::RewardClock(engine::Engine& /*engine*/) {
    // The offset is the distance from the device's time to the given start, so Now begins there
    // and keeps running.
    if (const char* start = std::getenv("BOBBLIMO_REWARD_CLOCK"); start != nullptr && start[0] != '\0') {
        if (const auto when = Parse(start))
            offset_ = *when - std::time(nullptr);
        else
            engine::Log::Current().Warning("BOBBLIMO_REWARD_CLOCK is not a time like 2026-12-25T09:00:00Z; the device clock is used");
    }
}

std::time_t RewardClock::Now() const { return fixed_ ? *fixed_ : std::time(nullptr) + offset_; }

// Subtracting two results counts midnights passed, whatever the length of a day when clocks
// change.
long long RewardClock::LocalDay(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                         static_cast<unsigned>(local.tm_mday));
}

std::time_t RewardClock::StartOfNextLocalDay(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    // mktime carries the overflow: 32 December becomes 1 January.
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime work out daylight saving for the new day; the old flag could shift the result by
    // an hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

std::string RewardClock::Format(std::time_t when) {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::time_t> RewardClock::Parse(std::string_view text) {
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, 0, 4, y) || !Digits(text, 5, 2, mo) || !Digits(text, 8, 2, d) || !Digits(text, 11, 2, h) ||
        !Digits(text, 14, 2, mi) || !Digits(text, 17, 2, s))
        return std::nullopt;
    // The day has no upper bound here because the comparison below catches it: 2026-04-31 formats
    // as 2026-05-01.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return std::nullopt;
    const long long days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
    // A day past the month's end (31 April) comes back as another date.
    if (Format(static_cast<std::time_t>(days * 86400)).substr(0, 10) != text.substr(0, 10)) return std::nullopt;
    return static_cast<std::time_t>(days * 86400 + h * 3600 + mi * 60 + s);
}

}  // namespace bobblimo

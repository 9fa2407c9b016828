// The real map with the daily calendar and the timed gift, on a clock the test sets.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "game/monetisation/MonetisationFixture.hpp"
#include "game/monetisation/rewards/DailyRewards.hpp"
#include "game/monetisation/rewards/TimedRewards.hpp"
#include "platform/rewards/RewardClock.hpp"

namespace bobblimo::testing {

class RewardsFixture : public MonetisationFixture {
protected:
    static constexpr std::time_t kHour = 3600;

    /// Local time on a day counted from 10 March 2026 (a day with no clock change around it).
    static std::time_t Local(int day, int hour, int minute = 0) {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 10 + day;
        t.tm_hour = hour;
        t.tm_min = minute;
        t.tm_isdst = -1;
        return std::mktime(&t);
    }
    void SetClock(std::time_t when) { engine_->Service<RewardClock>().Set(when); }

    /// A settings file with these daily and timed tables (an empty list keeps the built-in one).
    static std::string Tables(const std::vector<std::pair<std::string, int>>& daily,
                              const std::vector<std::pair<std::string, int>>& timed, float periodHours = 4.0F) {
        auto list = [](const std::vector<std::pair<std::string, int>>& prizes) {
            std::string out = "[";
            for (const auto& [unit, reward] : prizes)
                out += std::string(out.size() > 1 ? ", " : "") + R"({"unit": ")" + unit + R"(", "reward": )" +
                       std::to_string(reward) + "}";
            return out + "]";
        };
        std::string json = R"({"timed": {"periodHours": )" + std::to_string(periodHours);
        if (!timed.empty()) json += R"(, "prizes": )" + list(timed);
        json += "}";
        if (!daily.empty()) json += R"(, "daily": {"prizes": )" + list(daily) + "}";
        return json + "}";
    }
    static std::vector<std::pair<std::string, int>> Week(const std::string& unit = "Coins") {
        return {{unit, 10}, {unit, 15}, {unit, 20}, {unit, 25}, {unit, 30}, {unit, 40}, {unit, 50}};
    }

    [[nodiscard]] DailyRewards& Daily() const { return *DailyRewards::Instance; }
    [[nodiscard]] TimedRewards& Timed() const { return *TimedRewards::Instance; }

    /// Opens a prize panel from its map button, presses its claim button and closes it again.
    /// True when the claim button could be pressed.
    bool ClaimFromMap(const std::string& mapButton, const std::string& panel) {
        Press("Canvas/" + mapButton);
        engine_->Step();
        EXPECT_TRUE(Shown(panel));
        auto* claim = At(panel + "/Claim")->GetComponent<engine::Button>();
        const bool open = claim->interactable;
        Press(panel + "/Claim");
        engine_->Step();
        Press(panel + "/Close");
        engine_->Step();
        EXPECT_FALSE(Shown(panel));
        return open;
    }
    bool ClaimDaily() { return ClaimFromMap("DailyButton", "DailyRewards"); }
    bool ClaimTimed() { return ClaimFromMap("TimedButton", "TimedRewards"); }
};

}  // namespace bobblimo::testing

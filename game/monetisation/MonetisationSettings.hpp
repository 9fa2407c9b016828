// The settings file "Monetisation" (assets/Monetisation.json): the house videos, the seven daily
// prizes, the timed prizes and how often a timed prize comes.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "game/monetisation/RewardPrize.hpp"
#include "platform/ads/HouseAdsSettings.hpp"

namespace engine {
class Resources;
}

namespace bobblimo {

struct MonetisationSettings {
    static constexpr const char* kResource = "Monetisation";
    static constexpr std::size_t kCalendarDays = 7;

    HouseAdsSettings houseAds;
    /// One per calendar day of the streak.
    std::vector<RewardPrize> dailyPrizes;
    /// Handed out in turn.
    std::vector<RewardPrize> timedPrizes;
    float timedPeriodHours = 4.0F;

    /// The built-in tables, used where the file gives none.
    static MonetisationSettings Defaults();
    /// Reads the file; what is missing or unreadable keeps the built-in value, with one log
    /// line per problem, so a damaged file never stops the game.
    static MonetisationSettings Load(const engine::Resources& resources);
    /// The same on a parsed document, problems listed in `problems`.
    static MonetisationSettings FromJson(const nlohmann::json& doc, std::vector<std::string>& problems);
};

}  // namespace bobblimo

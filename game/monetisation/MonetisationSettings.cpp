/*
 * Turns the settings document into a MonetisationSettings. FromJson starts from Defaults and
 * replaces a prize table or the period only when the value read passes its checks, so one bad
 * section does not cost the others. Problems are gathered as text, and Load writes them to the log
 * once the whole document has been read.
 */
#include "game/monetisation/MonetisationSettings.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"

namespace bobblimo {

namespace {

/// A list of {"unit": text, "reward": whole number}; nullopt when any entry is malformed.
std::optional<std::vector<RewardPrize>> ReadPrizes(const nlohmann::json& v) {
    // An empty list counts as malformed, so a table that is accepted has at least one entry.
    if (!v.is_array() || v.empty()) return std::nullopt;
    std::vector<RewardPrize> out;
    for (const auto& item : v) {
        if (!item.is_object()) return std::nullopt;
        const auto unit = item.find("unit");
        const auto reward = item.find("reward");
        if (unit == item.end() || !unit->is_string() || reward == item.end() || !reward->is_number_integer())
            return std::nullopt;
        // The amount is checked as a long long before it is narrowed to int. 0 and 100000 pass;
        // 100001 rejects the whole list, not just its entry.
        const long long amount = reward->get<long long>();
        if (amount < 0 || amount > 100000) return std::nullopt;
        out.push_back({unit->get<std::string>(), static_cast<int>(amount)});
    }
    return out;
}

}  // namespace

MonetisationSettings MonetisationSettings::Defaults() {
    MonetisationSettings s;
    s.dailyPrizes = {{"Coins", 10}, {"Coins", 15}, {"Coins", 20}, {"Coins", 25},
                     {"Coins", 30}, {"Coins", 40}, {"Coins", 50}};
    s.timedPrizes = {{"Coins", 10}, {"Arrow Booster", 1}, {"Coins", 15}, {"Handi Booster", 1}};
    return s;
}

MonetisationSettings MonetisationSettings::FromJson(const nlohmann::json& doc, std::vector<std::string>& problems) {
    MonetisationSettings s = Defaults();
    if (!doc.is_object()) {
        problems.emplace_back("needs an object; the built-in settings stay");
        return s;
    }
    // rfind with position 0 tests only the first character, so a key such as "_note" is skipped
    // silently while "dayly" is reported. An unknown key is only reported; reading goes on.
    for (const auto& [key, value] : doc.items())
        if (key != "houseAds" && key != "daily" && key != "timed" && key.rfind('_', 0) != 0)
            problems.push_back(key + ": unknown field");
    if (const auto ads = doc.find("houseAds"); ads != doc.end()) s.houseAds = HouseAdsSettings::FromJson(*ads, problems);
    if (const auto daily = doc.find("daily"); daily != doc.end()) {
        // The end iterator stands for "no prizes found". An object without "prizes" keeps the
        // built-in table silently, but a "daily" that is no object, such as 5, is reported.
        const auto prizes = daily->is_object() ? daily->find("prizes") : daily->end();
        if (!daily->is_object() || prizes != daily->end()) {
            auto read = prizes != daily->end() ? ReadPrizes(*prizes) : std::nullopt;
            // The count must match the calendar exactly: six or eight valid entries are refused as
            // a whole.
            if (read && read->size() == kCalendarDays)
                s.dailyPrizes = std::move(*read);
            else
                problems.emplace_back("daily.prizes: needs seven {\"unit\", \"reward\"} entries; the built-in table stays");
        }
    }
    if (const auto timed = doc.find("timed"); timed != doc.end()) {
        const auto prizes = timed->is_object() ? timed->find("prizes") : timed->end();
        if (!timed->is_object() || prizes != timed->end()) {
            // Unlike the daily table, any non-zero number of entries is accepted.
            if (auto read = prizes != timed->end() ? ReadPrizes(*prizes) : std::nullopt)
                s.timedPrizes = std::move(*read);
            else
                problems.emplace_back("timed.prizes: needs {\"unit\", \"reward\"} entries; the built-in table stays");
        }
        // A "timed" that is no object was already reported with the prizes, so it yields end()
        // here and adds no second message.
        const auto hours = timed->is_object() ? timed->find("periodHours") : timed->end();
        if (hours != timed->end()) {
            // is_number comes first because get<double>() throws on other types. Both bounds are
            // included: 0.01 hours is 36 seconds, 24 * 7 is 168 hours.
            if (hours->is_number() && std::isfinite(hours->get<double>()) && hours->get<double>() >= 0.01 &&
                hours->get<double>() <= 24.0 * 7)
                s.timedPeriodHours = hours->get<float>();
            else
                problems.emplace_back("timed.periodHours: needs a number of hours from 0.01 to 168; the default stays");
        }
    }
    return s;
}

MonetisationSettings MonetisationSettings::Load(const engine::Resources& resources) {
    engine::Log& log = engine::Log::Current();
    const auto doc = resources.LoadJson(kResource);
    if (!doc) {
        log.Warning("Monetisation settings missing or unreadable; the built-in values are used");
        return Defaults();
    }
    std::vector<std::string> problems;
    MonetisationSettings s = FromJson(*doc, problems);
    for (const std::string& p : problems) log.Warning("Monetisation settings: " + p);
    return s;
}

}  // namespace bobblimo

/*
 * Turns a JSON object into house-ad settings, starting from the defaults and overwriting only the
 * fields that pass their checks. FromJson uses one Reader for the outer object and a second for
 * the nested creative, both adding to the caller's problem list. A Reader remembers each key it
 * was asked for, so ReportUnknown has to come after all the reads.
 */
#include "platform/ads/HouseAdsSettings.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>

namespace bobblimo {

namespace {

// Reads one JSON object level. It holds references to the document and the problem list, so both
// must outlive it, and the document must be an object.
class Reader {
public:
    Reader(const nlohmann::json& doc, std::string prefix, std::vector<std::string>& problems)
        : doc_(doc), prefix_(std::move(prefix)), problems_(problems) {}

    // Both bounds are allowed values. A failed check leaves `out` untouched, so whatever it held
    // before the call stays.
    void Number(const char* key, float& out, float lo, float hi) {
        const nlohmann::json* v = Take(key);
        if (v == nullptr) return;
        // The type test comes first because get<double> throws on a value such as a text. A JSON
        // null is present but not a number, so it is reported rather than treated as missing.
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi) {
            Problem(key, "a number from " + Show(lo) + " to " + Show(hi));
            return;
        }
        out = v->get<float>();
    }
    // The same checks without narrowing to float, so the reward amount keeps its full precision.
    void Number(const char* key, double& out, double lo, double hi) {
        const nlohmann::json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi) {
            Problem(key, "a number from " + Show(lo) + " to " + Show(hi));
            return;
        }
        out = v->get<double>();
    }
    void String(const char* key, std::string& out) {
        const nlohmann::json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_string()) {
            Problem(key, "a text");
            return;
        }
        out = v->get<std::string>();
    }
    void Strings(const char* key, std::vector<std::string>& out) {
        const nlohmann::json* v = Take(key);
        if (v == nullptr) return;
        // Gathered aside so that the list is taken whole or not at all. For ["a", 3, "b"] the loop
        // stops with 1 item against 3, and the sizes give the error away. An empty array passes
        // and clears the defaults.
        std::vector<std::string> list;
        if (v->is_array())
            for (const auto& item : *v) {
                if (!item.is_string()) break;
                list.push_back(item.get<std::string>());
            }
        if (!v->is_array() || list.size() != v->size()) {
            Problem(key, "a list of texts");
            return;
        }
        out = std::move(list);
    }
    // Returns nullptr both for a missing key and for a wrong type, but only the wrong type adds a
    // problem.
    const nlohmann::json* Object(const char* key) {
        const nlohmann::json* v = Take(key);
        if (v != nullptr && !v->is_object()) {
            Problem(key, "an object");
            return nullptr;
        }
        return v;
    }
    void ReportUnknown() {
        // Keys that start with an underscore are passed over, so they can hold notes. A misspelt
        // "filRate" gives "houseAds.filRate: unknown field".
        for (const auto& [key, value] : doc_.items())
            if (key.rfind('_', 0) != 0 && !seen_.count(key)) problems_.push_back(prefix_ + key + ": unknown field");
    }

private:
    const nlohmann::json* Take(const char* key) {
        // Marked before the lookup and before any type check, so a known field with a bad value is
        // not also reported as unknown.
        seen_.insert(key);
        const auto it = doc_.find(key);
        return it == doc_.end() ? nullptr : &*it;
    }
    void Problem(const char* key, const std::string& wanted) {
        problems_.push_back(prefix_ + key + ": needs " + wanted + "; the default stays");
    }
    // Trims the six decimals of std::to_string for the messages: 0.500000 becomes 0.5, and
    // 120.000000 becomes 120.
    static std::string Show(double v) {
        std::string s = std::to_string(v);
        while (s.size() > 1 && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const nlohmann::json& doc_;
    std::string prefix_;
    std::vector<std::string>& problems_;
    std::set<std::string> seen_;
};

}  // namespace

HouseAdsSettings HouseAdsSettings::FromJson(const nlohmann::json& doc, std::vector<std::string>& problems) {
    HouseAdsSettings s;
    // Checked before a Reader is made, since its lookups expect an object.
    if (!doc.is_object()) {
        problems.emplace_back("houseAds: needs an object; every default stays");
        return s;
    }
    Reader r(doc, "houseAds.", problems);
    r.Number("fillRate", s.fillRate, 0.0F, 1.0F);
    r.Number("loadSeconds", s.loadSeconds, 0.0F, 60.0F);
    r.String("loadError", s.loadError);
    r.String("noFillMessage", s.noFillMessage);
    r.Number("videoSeconds", s.videoSeconds, 0.5F, 120.0F);
    r.String("rewardType", s.rewardType);
    r.Number("rewardAmount", s.rewardAmount, -1e9, 1e9);
    if (const nlohmann::json* creative = r.Object("creative")) {
        // The longer prefix gives messages the full path, such as "houseAds.creative.title".
        Reader c(*creative, "houseAds.creative.", problems);
        HouseAdCreative& k = s.creative;
        c.String("backdrop", k.backdrop);
        c.Strings("bubbles", k.bubbles);
        c.Strings("heroFrames", k.heroFrames);
        c.String("prize", k.prize);
        c.Strings("captions", k.captions);
        c.String("title", k.title);
        c.String("closeButton", k.closeButton);
        c.String("closeIcon", k.closeIcon);
        c.String("timerBadge", k.timerBadge);
        c.String("barBack", k.barBack);
        c.String("barFill", k.barFill);
        c.ReportUnknown();
    }
    r.ReportUnknown();
    return s;
}

}  // namespace bobblimo

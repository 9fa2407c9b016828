/*
 * Holds the game's settings and item table: loads them from JSON, checks them, and keeps one
 * process-wide copy. FromJson fills a local object field by field, then checks the number ranges,
 * so a caller gets either complete settings or an error text. Install moves the result into owned
 * storage and points THIS at it, which is where ItemKind looks up successors; Reset ends that
 * copy's life. The lookups return pointers into items, valid only while that vector stays
 * unchanged.
 */
#include "game/common/LevelEditorBase.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace bobblimo {

// The first call wins: while a copy is installed, later settings are dropped and the existing
// object is returned. Call Reset() first to replace it. THIS is set only here, together with
// owned_, so the two always agree.
LevelEditorBase& LevelEditorBase::Install(LevelEditorBase settings) {
    if (!owned_) {
        owned_ = std::make_unique<LevelEditorBase>(std::move(settings));
        THIS = owned_.get();
    }
    return *owned_;
}

LevelEditorBase& LevelEditorBase::InstallForRun(LevelEditorBase settings) {
    // The overrides go in before the install, since Install may drop its argument. When settings
    // are already installed, the environment therefore changes nothing in them.
    settings.ApplyEnvironment();
    return Install(std::move(settings));
}

// Clears THIS before freeing the object, so it never points at freed memory. References from
// Install and pointers from the lookups dangle afterwards.
void LevelEditorBase::Reset() {
    THIS = nullptr;
    owned_.reset();
}

namespace {

// One overload per field type; the type of the member passed by FromJson picks the check. Unlike
// the text reader for item kinds, this one refuses null.
bool ReadField(const nlohmann::json& v, const std::string& key, std::string& out, std::string& error) {
    if (!v.is_string()) {
        error = key + ": expected a text";
        return false;
    }
    out = v.get<std::string>();
    return true;
}

bool ReadField(const nlohmann::json& v, const std::string& key, bool& out, std::string& error) {
    if (!v.is_boolean()) {
        error = key + ": expected true or false";
        return false;
    }
    out = v.get<bool>();
    return true;
}

bool ReadField(const nlohmann::json& v, const std::string& key, int& out, std::string& error) {
    // The type test must come first: get throws on a value that is not a number, such as a text.
    // The limits keep the cast to int from overflowing.
    if (!v.is_number_integer() || v.get<long long>() < -1000000000LL || v.get<long long>() > 1000000000LL) {
        error = key + ": expected a whole number";
        return false;
    }
    out = static_cast<int>(v.get<long long>());
    return true;
}

bool ReadField(const nlohmann::json& v, const std::string& key, float& out, std::string& error) {
    // Whole numbers pass as well, so both 2 and 0.5 are accepted.
    if (!v.is_number()) {
        error = key + ": expected a number";
        return false;
    }
    const double value = v.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > 1.0e9) {
        error = key + ": expected a number of sensible size";
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Streams a number in its short form for messages: 0.5F shows as "0.5", where std::to_string would
// give "0.500000".
template <class T>
std::string Shown(T value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Values the game can count with: no negative prices, periods or lives, nothing that overflows.
std::string RangeProblem(const LevelEditorBase& s) {
    // Returns an empty text when the value is in range, both ends included. A CapOfLife of 0 gives
    // "CapOfLife: 0 is outside 1..100". NaN fails both comparisons and so is reported too.
    const auto outside = [](const char* field, auto value, auto low, auto high) -> std::string {
        if (value >= low && value <= high) return {};
        return std::string(field) + ": " + Shown(value) + " is outside " + Shown(low) + ".." + Shown(high);
    };
    constexpr int kMostGems = 1'000'000'000;
    // The whole list of checks is evaluated first; with several bad fields, only the first in this
    // order is reported.
    for (std::string problem : {outside("CapOfLife", s.CapOfLife, 1, 100),
                                outside("TotalTimeForRestLifeHours", s.TotalTimeForRestLifeHours, 0.0F, 168.0F),
                                outside("TotalTimeForRestLifeMin", s.TotalTimeForRestLifeMin, 0.0F, 10080.0F),
                                outside("TotalTimeForRestLifeSec", s.TotalTimeForRestLifeSec, 0.0F, 604800.0F),
                                outside("CostIfRefill", s.CostIfRefill, 0, kMostGems),
                                outside("FirstGems", s.FirstGems, 0, kMostGems),
                                outside("FailedCost", s.FailedCost, 0, kMostGems),
                                outside("ExtraFailedMoves", s.ExtraFailedMoves, 0, 999)})
        if (!problem.empty()) return problem;
    // The three parts add up to one period, so they also need a check together. 0 h, 30 min, 0 s
    // gives 1800 s and passes; three zeros pass the single checks but give no period, and 168 h
    // plus 1 s gives 604801 s, just over the limit.
    const double period = static_cast<double>(s.TotalTimeForRestLifeHours) * 3600.0 +
                          static_cast<double>(s.TotalTimeForRestLifeMin) * 60.0 +
                          static_cast<double>(s.TotalTimeForRestLifeSec);
    if (period < 1.0 || period > 604800.0)
        return "TotalTimeForRestLifeHours/Min/Sec: a refill period of " + Shown(period) +
               " s is outside 1 s..7 days";
    return {};
}

bool ReadItems(const nlohmann::json& v, std::vector<ItemKind>& out, std::string& error) {
    if (!v.is_array()) {
        error = "items: expected a list";
        return false;
    }
    // The list in the file replaces whatever the vector held; it does not add to it.
    out.clear();
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string why;
        auto kind = ItemKind::FromJson(v[i], why);
        if (!kind) {
            // Puts the position before the entry's own message, as in "items[3]: score: expected a
            // whole number".
            error = "items[" + std::to_string(i) + "]: " + why;
            return false;
        }
        out.push_back(std::move(*kind));
    }
    // A second pass, because a kind may name a successor further down and the table's size is
    // known only now. In a table of 8, a successor of 7 is fine and 8 is an error; 0 or less means
    // none and is skipped.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int next = out[i].appearBallAfterDestroyNum;
        if (next > 0 && static_cast<std::size_t>(next) >= out.size()) {
            error = "items[" + std::to_string(i) + "]: appearBallAfterDestroyNum " + std::to_string(next) +
                    " is outside the table of " + std::to_string(out.size()) + " kinds";
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<LevelEditorBase> LevelEditorBase::FromJson(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    LevelEditorBase s;
    // ok starts false, so a key that matches no branch ends the load with the unknown-field
    // message. Fields missing from the file keep their defaults.
    for (const auto& [key, value] : doc.items()) {
        bool ok = false;
        if (key == "admobUIDAndroid") ok = ReadField(value, key, s.admobUIDAndroid, error);
        else if (key == "admobUIDIOS") ok = ReadField(value, key, s.admobUIDIOS, error);
        else if (key == "admobRewardedUIDAndroid") ok = ReadField(value, key, s.admobRewardedUIDAndroid, error);
        else if (key == "showPopupScores") ok = ReadField(value, key, s.showPopupScores, error);
        else if (key == "androidSharingPath") ok = ReadField(value, key, s.androidSharingPath, error);
        else if (key == "iosSharingPath") ok = ReadField(value, key, s.iosSharingPath, error);
        else if (key == "RateLink") ok = ReadField(value, key, s.RateLink, error);
        else if (key == "PrivacyLink") ok = ReadField(value, key, s.PrivacyLink, error);
        else if (key == "SupportLink") ok = ReadField(value, key, s.SupportLink, error);
        else if (key == "CapOfLife") ok = ReadField(value, key, s.CapOfLife, error);
        else if (key == "TotalTimeForRestLifeHours") ok = ReadField(value, key, s.TotalTimeForRestLifeHours, error);
        else if (key == "TotalTimeForRestLifeMin") ok = ReadField(value, key, s.TotalTimeForRestLifeMin, error);
        else if (key == "TotalTimeForRestLifeSec") ok = ReadField(value, key, s.TotalTimeForRestLifeSec, error);
        else if (key == "CostIfRefill") ok = ReadField(value, key, s.CostIfRefill, error);
        else if (key == "FirstGems") ok = ReadField(value, key, s.FirstGems, error);
        else if (key == "FailedCost") ok = ReadField(value, key, s.FailedCost, error);
        else if (key == "ExtraFailedMoves") ok = ReadField(value, key, s.ExtraFailedMoves, error);
        else if (key == "items") ok = ReadItems(value, s.items, error);
        else if (key == "comment" || key.starts_with("_")) ok = true;  // notes for designers
        else error = "unknown field \"" + key + "\"";
        if (!ok) return std::nullopt;
    }
    // Runs after the loop because the refill period needs three fields, which may come in any
    // order or keep their defaults.
    if (std::string problem = RangeProblem(s); !problem.empty()) {
        error = std::move(problem);
        return std::nullopt;
    }
    return s;
}

// Writes the current values, including those ApplyEnvironment put in, under the same keys FromJson
// reads.
nlohmann::json LevelEditorBase::ToJson() const {
    nlohmann::json j;
    j["admobUIDAndroid"] = admobUIDAndroid;
    j["admobUIDIOS"] = admobUIDIOS;
    j["admobRewardedUIDAndroid"] = admobRewardedUIDAndroid;
    j["showPopupScores"] = showPopupScores;
    j["androidSharingPath"] = androidSharingPath;
    j["iosSharingPath"] = iosSharingPath;
    j["RateLink"] = RateLink;
    j["PrivacyLink"] = PrivacyLink;
    j["SupportLink"] = SupportLink;
    j["CapOfLife"] = CapOfLife;
    j["TotalTimeForRestLifeHours"] = TotalTimeForRestLifeHours;
    j["TotalTimeForRestLifeMin"] = TotalTimeForRestLifeMin;
    j["TotalTimeForRestLifeSec"] = TotalTimeForRestLifeSec;
    j["CostIfRefill"] = CostIfRefill;
    j["FirstGems"] = FirstGems;
    j["FailedCost"] = FailedCost;
    j["ExtraFailedMoves"] = ExtraFailedMoves;
    j["items"] = nlohmann::json::array();
    for (const auto& kind : items) j["items"].push_back(kind.ToJson());
    return j;
}

void LevelEditorBase::ApplyEnvironment() {
    const auto take = [](const char* name, std::string& field) {
        // An unset or empty variable leaves the field alone, so the environment can replace a text
        // but not blank it.
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') field = value;
    };
    take("BOBBLIMO_ADMOB_UID_ANDROID", admobUIDAndroid);
    take("BOBBLIMO_ADMOB_UID_IOS", admobUIDIOS);
    take("BOBBLIMO_ADMOB_REWARDED_UID_ANDROID", admobRewardedUIDAndroid);
    take("BOBBLIMO_ANDROID_SHARING_PATH", androidSharingPath);
    take("BOBBLIMO_IOS_SHARING_PATH", iosSharingPath);
    take("BOBBLIMO_RATE_LINK", RateLink);
    take("BOBBLIMO_PRIVACY_LINK", PrivacyLink);
    take("BOBBLIMO_SUPPORT_LINK", SupportLink);
}

// Lists gaps in the table as messages; an empty result means none were found. FromJson does not
// call this, so a table with gaps still loads.
std::vector<std::string> LevelEditorBase::CheckTable() const {
    std::vector<std::string> gaps;
    if (items.empty()) {
        gaps.emplace_back("the item table is empty: there is no entry 0 for empty cells");
        // Leaves early because the next check reads items[0].
        return gaps;
    }
    if (items[0].color != ItemColor::None || !items[0].sprite.empty())
        gaps.emplace_back("entry 0 should be the empty entry (no colour, no picture)");
    // Counts through the enumeration's numbers, BLUE = 1 to ORANGE = 6, so a real colour added
    // outside that span would go unchecked.
    for (int c = static_cast<int>(ItemColor::BLUE); c <= static_cast<int>(ItemColor::ORANGE); ++c) {
        const auto color = static_cast<ItemColor>(c);
        if (GetItemKindByColor(color) == nullptr)
            gaps.push_back("no Simple kind of colour " + std::string(ToString(color)));
    }
    // Relies on the power-ups lying between FIRE and TRIPLE in number; one outside that span is
    // not looked for.
    for (int p = static_cast<int>(Powerups::FIRE); p <= static_cast<int>(Powerups::TRIPLE); ++p) {
        const auto powerUp = static_cast<Powerups>(p);
        if (GetExtraItemKind(powerUp) == nullptr)
            gaps.push_back("no Extra kind carrying " + std::string(ToString(powerUp)));
    }
    return gaps;
}

const ItemKind* LevelEditorBase::GetItemKind(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return nullptr;
    return &items[static_cast<std::size_t>(index)];
}

// The first match in table order wins, so the order of entries matters when two Simple kinds share
// a colour. Other types of that colour are passed over.
const ItemKind* LevelEditorBase::GetItemKindByColor(ItemColor color) const {
    for (const auto& kind : items)
        if (kind.color == color && kind.itemType == ItemTypes::Simple) return &kind;
    return nullptr;
}

// Here too the earliest entry wins; colour plays no part in the choice.
const ItemKind* LevelEditorBase::GetExtraItemKind(Powerups powerUp) const {
    for (const auto& kind : items)
        if (kind.itemType == ItemTypes::Extra && kind.powerUp == powerUp) return &kind;
    return nullptr;
}

// Keeps one name per entry, empty ones included, so a name's position is also its index in the
// item table.
std::vector<std::string> LevelEditorBase::GetItemsName() const {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const auto& kind : items) names.push_back(kind.sprite);
    return names;
}

}  // namespace bobblimo

/*
 * Keeps the player's lives, gems and life-timer state in static fields and mirrors them into the
 * key-value store. Awake installs the settings first, because the life cap and the starting gems
 * come from them, then reads the store, seeds it on a first run and clamps what it read. Later
 * balance changes write their own key and save at once, while disabling or pausing writes the
 * balances together. Picking a level stores its number, reads its goal and tells the listeners.
 * The date functions turn exit times into text and back.
 */
#include "game/progress/InitScript.hpp"

#include <tinyxml2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/LIFESAddCounter.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/progress/SaveNotice.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo::InitScriptName {

namespace {

// A balance after a change, kept from wrapping round: at most kMaxGems, and (a spend may go below 0)
// no lower than an int holds.
int GemsWithin(long long value) {
    // The sum arrives as a long long, so it is still exact here: 999,999,990 gems plus 20 comes in
    // as 1,000,000,010 and goes out as 1,000,000,000.
    return static_cast<int>(std::clamp(value, static_cast<long long>(std::numeric_limits<int>::min()),
                                       static_cast<long long>(InitScript::kMaxGems)));
}

}  // namespace

engine::KeyValueStore& InitScript::Store() const { return engine().store(); }

// An empty nowText means the system clock, written in UTC by FormatDate; when it is set, its text
// is used as it comes.
std::string InitScript::Now() const { return nowText ? nowText() : FormatDate(std::time(nullptr)); }

void InitScript::LoadSettings() {
    // Settings already installed stay in force, so a later profile neither reads them again nor
    // replaces them.
    if (LevelEditorBase::THIS != nullptr) return;
    const auto doc = engine().resources().LoadJson("LevelEditorBase");
    // This text is what gets logged when LoadJson returns nothing, since FromJson is not called
    // then.
    std::string error = "settings missing or not valid JSON";
    std::optional<LevelEditorBase> settings;
    if (doc) settings = LevelEditorBase::FromJson(*doc, error);
    if (!settings) {
        // Go on with the class defaults; levels will not load without an item table.
        engine::Log::Current().Error("LevelEditorBase: " + error);
        settings.emplace();
    }
    // The optional holds a value on both paths by now, so it can be dereferenced and moved from.
    LevelEditorBase::InstallForRun(std::move(*settings));
}

void InitScript::Awake() {
    // The newest profile takes over at once. The handlers of older ones compare themselves with
    // Instance and then do nothing, so a win gives back one life even while two profiles are
    // alive.
    Instance = this;
    // A shot uses up the boost bought for it; a won level gives its life back. The profile in
    // force (the last one awoken) keeps the count.
    threw_ = engine::Subscription<>(Ball::OnThrew, [this] {
        if (Instance == this) BoostActivated = false;
    });
    winStarted_ = engine::Subscription<>(GameEvent::OnWinStarted, [this] {
        if (Instance == this) AddLife(1);
    });
    // LevelEditorBase::THIS is dereferenced further down, so the settings have to be installed
    // before that.
    LoadSettings();
    engine::KeyValueStore& store = Store();
    RestLifeTimer = store.GetFloat(StoreKeys::RestLifeTimer);
    DateOfExit = store.GetString(StoreKeys::DateOfExit, "");
    Gems = store.GetInt(StoreKeys::Gems);
    Lifes = store.GetInt(StoreKeys::Lifes);

    const LevelEditorBase& settings = *LevelEditorBase::THIS;
    CapOfLife = settings.CapOfLife;
    TotalTimeForRestLifeHours = settings.TotalTimeForRestLifeHours;
    TotalTimeForRestLifeMin = settings.TotalTimeForRestLifeMin;
    TotalTimeForRestLifeSec = settings.TotalTimeForRestLifeSec;

    // A zero here means the starting values have not been written yet. They replace what was just
    // read, and setting the key to 1 keeps later launches from granting them again.
    if (store.GetInt(StoreKeys::Lauched) == 0) {
        Lifes = CapOfLife;
        Gems = settings.FirstGems;
        store.SetInt(StoreKeys::Gems, Gems);
        store.SetInt(StoreKeys::Lifes, Lifes);
        store.SetInt(StoreKeys::Lauched, 1);
        store.SetFloat(StoreKeys::Music, 1.0F);
        store.SetInt(StoreKeys::Sound, 1);
        store.SetInt(StoreKeys::RateUsLaterSequeneNo, 10);
        store.Save();
    }
    // Has to follow the assignment of CapOfLife, which is the upper bound for lives. Coming after
    // the seeding, it also checks starting values taken from the settings.
    ClampLoadedValues();
    if (gameObject().GetComponent<SaveNotice>() == nullptr) gameObject().AddComponent<SaveNotice>();
    ApplyVolumes();
    // The values are read from the store again, so on a first run listeners get the 1.0 and 1
    // written above.
    VolumesLoaded.Raise(store.GetFloat(StoreKeys::Music), static_cast<float>(store.GetInt(StoreKeys::Sound)));
}

void InitScript::ClampLoadedValues() {
    engine::KeyValueStore& store = Store();
    bool changed = false;
    const auto warn = [](const std::string& what) { engine::Log::Current().Warning("Profile: " + what); };
    if (Lifes < 0 || Lifes > CapOfLife) {
        // std::clamp needs a lower bound no greater than the upper one, so a negative cap counts
        // as 0. With a cap of 5, a stored 9 becomes 5 and a stored -2 becomes 0.
        const int clamped = std::clamp(Lifes, 0, std::max(0, CapOfLife));
        warn("stored lives " + std::to_string(Lifes) + " are outside 0.." + std::to_string(CapOfLife) + "; using " +
             std::to_string(clamped));
        Lifes = clamped;
        store.SetInt(StoreKeys::Lifes, Lifes);
        changed = true;
    }
    if (Gems < 0 || Gems > kMaxGems) {
        const int clamped = std::clamp(Gems, 0, kMaxGems);
        warn("stored gems " + std::to_string(Gems) + " are outside 0.." + std::to_string(kMaxGems) + "; using " +
             std::to_string(clamped));
        Gems = clamped;
        store.SetInt(StoreKeys::Gems, Gems);
        changed = true;
    }
    // The countdown itself is held within one period by the life timer; here only what no timer can
    // count with.
    if (!std::isfinite(RestLifeTimer) || RestLifeTimer < 0.0F) {
        warn("stored life timer " + std::to_string(RestLifeTimer) + " is not a countdown; using 0");
        RestLifeTimer = 0.0F;
        store.SetFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
        changed = true;
    }
    // One save covers all corrected keys, and a profile already in range causes no write.
    if (changed) store.Save();
}

void InitScript::StoreLifeTimer() {
    engine::KeyValueStore& store = Store();
    store.SetFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    store.SetString(StoreKeys::DateOfExit, DateOfExit);
    store.Save();
}

engine::AudioSource* InitScript::MusicSource() const {
    // An inactive "Music" object is found too, so its volume can be set before it is switched on.
    // The result is null when the object or its AudioSource is absent.
    engine::GameObject* music = engine().FindIncludingInactive("Music");
    return music != nullptr ? music->GetComponent<engine::AudioSource>() : nullptr;
}

void InitScript::ApplyVolumes() {
    const engine::KeyValueStore& store = Store();
    if (engine::AudioSource* music = MusicSource()) music->SetVolume(store.GetFloat(StoreKeys::Music));
    if (SoundBase* bank = SoundBase::Instance.get()) bank->SetVolume(static_cast<float>(store.GetInt(StoreKeys::Sound)));
}

void InitScript::OnApplicationFocus(bool /*focused*/) {
    // Gaining or losing focus starts the music loop again from its beginning.
    if (engine::AudioSource* music = MusicSource()) music->Play();
}

void InitScript::OnDisable() {
    engine::KeyValueStore& store = Store();
    store.SetFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    store.SetInt(StoreKeys::Lifes, Lifes);
    // Leaving a level does not count as time away: the refill goes on from the map's exit time.
    if (engine().scenes().activeSceneName() != "game") {
        DateOfExit = Now();
        store.SetString(StoreKeys::DateOfExit, DateOfExit);
    }
    store.SetInt(StoreKeys::Gems, Gems);
    store.Save();
}

void InitScript::OnDestroy() {
    // Both handlers capture this, so they must not outlive the component.
    threw_.Reset();
    winStarted_.Reset();
    // A newer profile may have taken over already, and its Instance has to survive the end of this
    // one.
    if (Instance == this) Instance = nullptr;
}

void InitScript::OnApplicationPause(bool paused) {
    if (!paused) return;
    engine::KeyValueStore& store = Store();
    // A countdown at 0 is not written here, whereas OnDisable writes the timer whatever its value.
    if (RestLifeTimer > 0.0F) store.SetFloat(StoreKeys::RestLifeTimer, RestLifeTimer);
    store.SetInt(StoreKeys::Lifes, Lifes);
    // Unlike OnDisable, a pause stamps the exit time in every scene, "game" included.
    DateOfExit = Now();
    store.SetString(StoreKeys::DateOfExit, DateOfExit);
    store.SetInt(StoreKeys::Gems, Gems);
    store.Save();
}

void InitScript::AddGems(int count) {
    // Gems is widened before the addition, so the sum cannot overflow an int on its way to the
    // clamp.
    Gems = GemsWithin(static_cast<long long>(Gems) + count);
    Store().SetInt(StoreKeys::Gems, Gems);
    Store().Save();
    // Listeners get the requested count, not the change in balance: adding 50 at 999,999,980
    // raises 50 although the balance grew by 20.
    GemsAdded.Raise(count);
}

void InitScript::SpendGems(int count) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->coins);
    // May go below 0 (callers check first), but never wraps.
    Gems = GemsWithin(static_cast<long long>(Gems) - count);
    Store().SetInt(StoreKeys::Gems, Gems);
    Store().Save();
    GemsSpent.Raise(count);
}

void InitScript::SetGems(int count) {
    // Replaces the balance without raising GemsAdded or GemsSpent, so whoever follows those events
    // does not hear of it.
    Gems = count;
    Store().SetInt(StoreKeys::Gems, Gems);
    Store().Save();
}

void InitScript::AddLife(int count) {
    // The cap is applied after the addition: with 4 lives and a cap of 5, adding 3 gives 5.
    Lifes = static_cast<int>(std::min(static_cast<long long>(Lifes) + count, static_cast<long long>(CapOfLife)));
    Store().SetInt(StoreKeys::Lifes, Lifes);
    Store().Save();
}

void InitScript::SpendLife(int count) {
    if (Lifes < 1) return;
    Lifes -= count;
    Store().SetInt(StoreKeys::Lifes, Lifes);
    Store().Save();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    Store().SetInt(StoreKeys::Lifes, Lifes);
    Store().Save();
}

int InitScript::GetLife() {
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        Store().SetInt(StoreKeys::Lifes, Lifes);
        Store().Save();
    }
    return Lifes;
}

int InitScript::GetLatestReachedLevel() {
    // On the map the answer comes from the nodes, not the store. It is 0 when mapLevels is not set
    // or every node is locked.
    if (engine().scenes().activeSceneName() == "map") {
        int latest = 0;
        if (mapLevels)
            for (const auto& [number, locked] : mapLevels())
                if (!locked) latest = std::max(latest, number);
        return latest;
    }
    if (currentLevel) return currentLevel();
    const int stored = Store().GetInt(StoreKeys::OpenLevel);
    return stored > 0 ? stored : 1;
}

const std::vector<engine::Ref<MapLevel>>& InitScript::GetMapLevels() {
    // An empty result is not remembered, so the finder runs again on the next call until it yields
    // nodes.
    if (MapLevels.empty() && findMapLevels) MapLevels = findMapLevels();
    return MapLevels;
}

bool InitScript::OnLevelClicked(int level) {
    // Both refusals come before ChooseLevel, so an ignored tap leaves the stored level and the
    // game status as they were.
    if (engine().input().IsPointerOverUI()) return false;
    if (levelChoiceBlocked && levelChoiceBlocked()) return false;
    ChooseLevel(level);
    return true;
}

// The order matters to listeners: the level is saved and GetTargetOnLevel has run before
// LevelChosen is raised. The PlayMenu status follows once the handlers have returned, and is
// skipped when there is no GameEvent.
void InitScript::ChooseLevel(int level) {
    Store().SetInt(StoreKeys::OpenLevel, level);
    Store().Save();
    openLevel = level;
    LevelData::GetTargetOnLevel(engine(), level);
    LevelChosen.Raise(level);
    if (GameEvent::Instance) GameEvent::SetGameStatus(GameState::PlayMenu);
}

TargetType InitScript::GetTargetFromFile(int n) {
    // A level without text gives Top silently, whereas text that does not parse is logged by
    // TargetFromXml.
    const auto text = engine().resources().LoadText(LevelData::LevelPath(n));
    if (!text) return TargetType::Top;
    return TargetFromXml(*text);
}

namespace {

// Searches depth first in document order: an element is tested, then its children, then its next
// sibling. A match nested in an early branch therefore wins over one in a later sibling. A null
// start returns null, which ends the recursion at elements without children.
const tinyxml2::XMLElement* FirstGmProperty(const tinyxml2::XMLElement* element) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        if (std::string_view(element->Name()) == "property") {
            const char* name = element->Attribute("name");
            // Attribute returns null when there is no such attribute, and a string_view must not
            // be built from null.
            if (name != nullptr && std::string_view(name) == "GM") return element;
        }
        if (const auto* inner = FirstGmProperty(element->FirstChildElement())) return inner;
    }
    return nullptr;
}

}  // namespace

TargetType InitScript::TargetFromXml(std::string_view text) {
    tinyxml2::XMLDocument doc;
    // The length is passed along because a string_view need not end in a zero byte.
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        engine::Log::Current().Warning(std::string("level XML not readable: ") + doc.ErrorStr());
        return TargetType::Top;
    }
    const tinyxml2::XMLElement* property = FirstGmProperty(doc.FirstChildElement());
    if (property == nullptr) return TargetType::Top;
    int value = 0;
    if (property->QueryIntAttribute("value", &value) != tinyxml2::XML_SUCCESS) {
        engine::Log::Current().Warning("level XML: the GM property has no whole-number value");
        return TargetType::Top;
    }
    const auto type = TargetTypeFromInt(value);
    if (!type) {
        engine::Log::Current().Warning("level XML: unknown goal " + std::to_string(value));
        return TargetType::Top;
    }
    return *type;
}

std::string InitScript::FormatDate(std::time_t when) {
    std::tm utc{};
    // gmtime_r fills the local tm instead of a shared buffer. For a four-digit year the text is 20
    // characters long, which is the length ParseDate expects of the UTC form.
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::time_t> InitScript::ParseDate(std::string_view text) {
    // "YYYY-MM-DDTHH:MM:SS" and a "Z" for UTC; without it the local time earlier builds stored,
    // with a space for the "T" in the oldest form.
    const bool utc = text.size() == 20 && text[19] == 'Z';
    // Without the "Z" both forms are 19 characters long, so the fixed positions below serve either
    // one.
    if (utc) text.remove_suffix(1);
    // The space is accepted only in the local form: "2024-05-17 14:03:09" passes, but the same
    // text with a "Z" is refused.
    if (text.size() != 19 || (text[10] != 'T' && (utc || text[10] != ' '))) return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[13] != ':' || text[16] != ':') return std::nullopt;
    // Every digit position is checked first, because number subtracts '0' without looking at the
    // character.
    for (const std::size_t i : {0U, 1U, 2U, 3U, 5U, 6U, 8U, 9U, 11U, 12U, 14U, 15U, 17U, 18U})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto number = [text](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm parts{};
    // A tm counts years from 1900 and months from 0, so 2024-05-17 is held as 124, 4 and 17.
    parts.tm_year = number(0, 4) - 1900;
    parts.tm_mon = number(5, 2) - 1;
    parts.tm_mday = number(8, 2);
    parts.tm_hour = number(11, 2);
    parts.tm_min = number(14, 2);
    parts.tm_sec = number(17, 2);
    if (parts.tm_mon < 0 || parts.tm_mon > 11 || parts.tm_mday < 1 || parts.tm_mday > 31 || parts.tm_hour > 23 ||
        parts.tm_min > 59 || parts.tm_sec > 60)
        return std::nullopt;
    // The conversion normalizes parts in place, so the month and day as written are kept for
    // comparison. 2023-02-30 comes back as 2 March and is refused.
    const int month = parts.tm_mon;
    const int day = parts.tm_mday;
    // A negative value lets mktime work out whether daylight saving applied at that local time.
    parts.tm_isdst = -1;
    const std::time_t when = utc ? timegm(&parts) : std::mktime(&parts);
    // The calendar has no 30 February: a day that rolled over into the next month is no date.
    if (when == static_cast<std::time_t>(-1) || parts.tm_mon != month || parts.tm_mday != day) return std::nullopt;
    return when;
}

// Drops the event listeners along with the values, so handlers from one run are not called in the
// next. The store is not touched here, and a later Awake reads the balances from it again.
void InitScript::ResetStatics() {
    Instance = nullptr;
    Lifes = 0;
    CapOfLife = 5;
    Gems = 0;
    RestLifeTimer = 0.0F;
    DateOfExit.clear();
    GemsAdded.Clear();
    GemsSpent.Clear();
    VolumesLoaded.Clear();
    LevelChosen.Clear();
    SaveNotice::told = false;
    LIFESAddCounter::ResetStatics();
}

}  // namespace bobblimo::InitScriptName

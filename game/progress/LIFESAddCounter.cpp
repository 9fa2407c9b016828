/*
 * Gives back lost lives over real time and writes the countdown to a text label. When lives are
 * missing and the countdown is not yet running, Update first credits the time away through
 * CheckPassedTime; after that it feeds frame time to TimeCount and refreshes the label. Lives,
 * countdown and exit time are statics of the profile, so several labels work on the same values,
 * and countedUntil and TakesThisFrame keep them from counting a second twice. Start reads the
 * period that both credit and countdown are measured by, so it has to run before the first Update.
 */
#include "game/progress/LIFESAddCounter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

std::time_t LIFESAddCounter::Now() const { return clock ? clock() : std::time(nullptr); }

// With the profile's initial values of 0 h, 15 min and 60 s this gives 0 + 900 + 60 = 960 s;
// without a profile it falls back to 900 s.
float LIFESAddCounter::PeriodFromProfile() {
    const InitScript* profile = InitScript::Instance;
    if (profile == nullptr) return 900.0F;
    return profile->TotalTimeForRestLifeHours * 60.0F * 60.0F + profile->TotalTimeForRestLifeMin * 60.0F +
           profile->TotalTimeForRestLifeSec;
}

// Sends the next Update with lives missing through CheckPassedTime again, so time spent disabled
// is credited.
void LIFESAddCounter::OnEnable() { startTimer = false; }

void LIFESAddCounter::Start() {
    if (!text) text = gameObject().GetComponent<engine::Text>();
    TotalTimeForRestLife = PeriodFromProfile();
}

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) {
        InitScript::DateOfExit = InitScript::FormatDate(Now());
    } else {
        // The next frame credits the time spent paused.
        startTimer = false;
    }
}

void LIFESAddCounter::ResetTimer() { InitScript::RestLifeTimer = TotalTimeForRestLife; }

void LIFESAddCounter::ResetStatics() {
    countedUntil = 0;
    lastTickFrame_ = 0;
    lastTickEngine_ = nullptr;
}

bool LIFESAddCounter::CheckPassedTime() {
    const std::time_t now = Now();
    if (InitScript::DateOfExit.empty() || InitScript::DateOfExit == InitScript::MinDateText)
        InitScript::DateOfExit = InitScript::FormatDate(now);
    std::time_t from = now;
    if (const auto exit = InitScript::ParseDate(InitScript::DateOfExit)) {
        from = *exit;
        if (from > now) {
            engine::Log::Current().Warning("DateOfExit \"" + InitScript::DateOfExit +
                                           "\" lies in the future; counted as now");
            from = now;
        }
    } else {
        engine::Log::Current().Warning("DateOfExit \"" + InitScript::DateOfExit +
                                       "\" is not a date-time; counted as no exit time");
    }
    // Time already counted is not counted again (a second label, the shop opened once more).
    if (countedUntil > from && countedUntil <= now) from = countedUntil;
    // With an exit at 10:00, time counted up to 10:05 and now 10:06, the credit is 60 s. Both
    // marks then move to now, so the next call starts from here.
    countedUntil = now;
    InitScript::DateOfExit = InitScript::FormatDate(now);
    const double elapsed = std::difftime(now, from);

    // The time that refills every missing life: at 960 s with 3 of 5 lives it is 1920 s, so 2000 s
    // away restores them all, while 1920 s or less goes to TimeCount.
    const double deficit = static_cast<double>(TotalTimeForRestLife) * (InitScript::CapOfLife - InitScript::Lifes);
    bool running = true;
    if (elapsed <= deficit) {
        TimeCount(static_cast<float>(elapsed));
    } else {
        if (InitScript::Instance != nullptr)
            InitScript::Instance->RestoreLifes();
        else
            InitScript::Lifes = InitScript::CapOfLife;
        InitScript::RestLifeTimer = 0.0F;
        running = false;
    }
    // Stored at once, so a run that ends without saving cannot credit the same time again.
    if (InitScript::Instance != nullptr) InitScript::Instance->StoreLifeTimer();
    return running;
}

void LIFESAddCounter::TimeCount(float tick) {
    if (!std::isfinite(tick)) return;
    // A spent or non-finite countdown starts a fresh period before the tick is taken off. With
    // full lives this is the only restart, as the branch below is then skipped.
    if (!std::isfinite(InitScript::RestLifeTimer) || InitScript::RestLifeTimer <= 0.0F) ResetTimer();
    InitScript::RestLifeTimer -= tick;
    // Never more than one period to go, whatever was stored or however the clock moved.
    InitScript::RestLifeTimer = std::min(InitScript::RestLifeTimer, TotalTimeForRestLife);
    // The life comes at one second left, not at zero: 1.5 s less a tick of 0.6 s leaves 0.9 s, so
    // a life is added and a new period starts.
    if (InitScript::RestLifeTimer <= 1.0F && InitScript::Lifes < InitScript::CapOfLife) {
        if (InitScript::Instance != nullptr)
            InitScript::Instance->AddLife(1);
        else
            InitScript::Lifes = std::min(InitScript::Lifes + 1, InitScript::CapOfLife);
        ResetTimer();
    }
}

std::string LIFESAddCounter::FormatCountdown(float seconds, bool withHours) {
    // Bounded so that no field can overflow an int, whatever the value.
    constexpr double kMost = 99.0 * 3600.0 + 59.0 * 60.0 + 59.0;
    const double rest = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, kMost) : 0.0;
    char out[32];
    if (!withHours) {
        // Minutes may pass 59 here, as there is no hours field to carry into: 5400 s gives "90:00"
        // and 125 s gives "02:05".
        const double minutes = std::floor(rest / 60.0);
        const double secs = std::floor(rest - minutes * 60.0);
        std::snprintf(out, sizeof out, "%02d:%02d", static_cast<int>(minutes), static_cast<int>(secs));
    } else {
        const double hours = std::floor(rest / 3600.0);
        const double minutes = std::floor((rest - hours * 3600.0) / 60.0);
        const double secs = std::floor(rest - hours * 3600.0 - minutes * 60.0);
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                      static_cast<int>(secs));
    }
    return out;
}

std::string LIFESAddCounter::LabelText() const {
    if (InitScript::Lifes >= InitScript::CapOfLife) return "   Full";
    const bool withHours = InitScript::Instance != nullptr && InitScript::Instance->TotalTimeForRestLifeHours > 0.0F;
    return FormatCountdown(InitScript::RestLifeTimer, withHours);
}

void LIFESAddCounter::ShowLabel() {
    if (!text) return;
    if (InitScript::Lifes < InitScript::CapOfLife) text->SetEnabled(true);
    text->text = LabelText();
}

bool LIFESAddCounter::TakesThisFrame() const {
    const std::uint64_t frame = engine().time().frameCount();
    // The engine is compared along with the frame number, since another engine can be at the same
    // count; the null start value lets even frame 0 through.
    if (lastTickEngine_ == &engine() && lastTickFrame_ == frame) return false;
    lastTickEngine_ = &engine();
    lastTickFrame_ = frame;
    return true;
}

void LIFESAddCounter::Update() {
    if (!startTimer && InitScript::Lifes < InitScript::CapOfLife && CheckPassedTime()) startTimer = true;
    // startTimer is tested first, so a label that is not running cannot claim the frame from one
    // that is.
    if (startTimer && TakesThisFrame()) {
        TimeCount(engine().time().deltaTime());
        // Moves the mark along with the ticks, so a later credit does not pay again for time spent
        // on screen.
        countedUntil = Now();
    }
    if (gameObject().activeInHierarchy()) ShowLabel();
}

}  // namespace bobblimo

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

float LIFESAddCounter::PeriodFromProfile() {
    const InitScript* profile = InitScript::Instance;
    if (profile == nullptr) return 900.0F;
    return profile->TotalTimeForRestLifeHours * 60.0F * 60.0F + profile->TotalTimeForRestLifeMin * 60.0F +
           profile->TotalTimeForRestLifeSec;
}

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

bool LIFESAddCounter::CheckPassedTime() {
    const std::time_t now = Now();
    if (InitScript::DateOfExit.empty() || InitScript::DateOfExit == InitScript::MinDateText)
        InitScript::DateOfExit = InitScript::FormatDate(now);
    double elapsed = 0.0;
    if (const auto exit = InitScript::ParseDate(InitScript::DateOfExit)) {
        elapsed = std::difftime(now, *exit);
    } else {
        engine::Log::Current().Warning("DateOfExit \"" + InitScript::DateOfExit +
                                       "\" is not a date-time; counted as no exit time");
        InitScript::DateOfExit = InitScript::FormatDate(now);
    }
    const double deficit = static_cast<double>(TotalTimeForRestLife) * (InitScript::CapOfLife - InitScript::Lifes);
    if (elapsed <= deficit) {
        TimeCount(static_cast<float>(elapsed));
        return true;
    }
    if (InitScript::Instance != nullptr)
        InitScript::Instance->RestoreLifes();
    else
        InitScript::Lifes = InitScript::CapOfLife;
    InitScript::RestLifeTimer = 0.0F;
    return false;
}

void LIFESAddCounter::TimeCount(float tick) {
    if (InitScript::RestLifeTimer <= 0.0F) ResetTimer();
    InitScript::RestLifeTimer -= tick;
    if (InitScript::RestLifeTimer <= 1.0F && InitScript::Lifes < InitScript::CapOfLife) {
        if (InitScript::Instance != nullptr)
            InitScript::Instance->AddLife(1);
        else
            InitScript::Lifes = std::min(InitScript::Lifes + 1, InitScript::CapOfLife);
        ResetTimer();
    }
}

std::string LIFESAddCounter::FormatCountdown(float seconds, bool withHours) {
    const double rest = std::max(0.0, static_cast<double>(seconds));
    char out[32];
    if (!withHours) {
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

void LIFESAddCounter::Update() {
    if (!startTimer && InitScript::Lifes < InitScript::CapOfLife && CheckPassedTime()) startTimer = true;
    if (startTimer) TimeCount(engine().time().deltaTime());
    if (gameObject().activeInHierarchy()) ShowLabel();
}

}  // namespace bobblimo

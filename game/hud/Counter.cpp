/*
 * Keeps one HUD text in step with the game by asking for its value again every frame. Update finds
 * out from the object's name what to show, reads that value from the level, the profile or the
 * level editor's settings, and writes it to the label unless told to keep the old text. Two kinds
 * do more: a Target counter without a goal record raises an error box, and a Moves counter turns
 * red and pulses when few moves are left.
 */
#include "game/hud/Counter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/hud/RoundFieldCount.hpp"
#include "game/playfield/TargetFlights.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

namespace {

// Rounds to the nearest whole number, halves away from zero: 4.4 gives "4" and 4.5 gives "5".
std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

void Counter::Start() {
    // A label set beforehand wins. The search may find nothing, which is why the later uses test
    // the label first.
    if (!label) label = gameObject().GetComponent<engine::Text>();
}

Counter::Shows Counter::Kind() const {
    // No object renamed since the last look (the engine counts renames): the name is the same.
    const std::uint64_t names = engine().objectChanges();
    // kindKnown_ matters on the first call: the stamp starts at 0, and a count of 0 would
    // otherwise pass the unset Nothing off as the answer.
    if (kindKnown_ && names == namesStamp_) return kind_;
    namesStamp_ = names;
    const std::string& n = name();
    // Some other object was renamed, so the stamp is refreshed but the kind stands.
    if (kindKnown_ && n == kindOf_) return kind_;
    kindOf_ = n;
    kindKnown_ = true;
    // The match is exact, capitals included: "Moves2" or "moves" would show nothing.
    if (n == "Moves") kind_ = Shows::Moves;
    else if (n == "Scores" || n == "Score") kind_ = Shows::Score;
    else if (n == "Level") kind_ = Shows::Level;
    else if (n == "Target") kind_ = Shows::Target;
    else if (n == "Lifes") kind_ = Shows::Lifes;
    else if (n == "Gems") kind_ = Shows::Gems;
    else if (n == "PriceRefill") kind_ = Shows::PriceRefill;
    else if (n == "FailedExtraMoves") kind_ = Shows::FailedExtraMoves;
    else kind_ = Shows::Nothing;
    return kind_;
}

std::string Counter::Value(bool& keep) const { return ValueOf(Kind(), keep); }

std::string Counter::ValueOf(Shows kind, bool& keep) const {
    // Cleared first, so a value left by the caller cannot leak through. When it ends up true the
    // returned string is empty and must not reach the label.
    keep = false;
    if (kind == Shows::Moves) return Whole(LevelData::LimitAmount());
    if (kind == Shows::Score) return std::to_string(mainscript::Score());
    if (kind == Shows::Level) return std::to_string(engine().store().GetInt(StoreKeys::OpenLevel));
    if (kind == Shows::Target) {
        // A Round goal gets its record with the field: make sure it is counted before calling it missing.
        if (LevelData::GetTarget() == TargetType::Round) RoundFieldCount::Recount(engine());
        const TargetManager* goal = LevelData::targetManager.get();
        if (goal == nullptr || !goal->target) {
            keep = true;
            return {};
        }
        // Examples: 5 pets freed with 2 still flying, out of 8, show "3/8"; a Top count of 7 out
        // of 6 is capped to "6/6"; a Round goal with 12 of 40 done shows "28".
        int count = goal->GetTargetCount();
        // A freed creature counts at once, but the counter moves when it reaches the goal icon.
        if (goal->GetTarget() == TargetType::RescuePets) count -= engine().Service<TargetFlights>().CountedInAir();
        const int total = goal->GetTotalTargetCount();
        switch (goal->GetTarget()) {
            case TargetType::RescuePets: return std::to_string(count) + "/" + std::to_string(total);
            case TargetType::Top: return std::to_string(std::min(count, total)) + "/" + std::to_string(total);
            case TargetType::Round: return std::to_string(total - count);  // bubbles left
        }
    }
    if (kind == Shows::Lifes) {
        // The live profile is asked first; the static count stands in while there is no instance.
        if (auto* profile = InitScriptName::InitScript::Instance) return std::to_string(profile->GetLife());
        return std::to_string(InitScriptName::InitScript::Lifes);
    }
    if (kind == Shows::Gems) return std::to_string(InitScriptName::InitScript::Gems);
    if (kind == Shows::PriceRefill && LevelEditorBase::THIS != nullptr) return std::to_string(LevelEditorBase::THIS->CostIfRefill);
    if (kind == Shows::FailedExtraMoves && LevelEditorBase::THIS != nullptr)
        return "+" + std::to_string(LevelEditorBase::THIS->ExtraFailedMoves);
    keep = true;
    return {};
}

void Counter::Update() {
    bool keep = false;
    const Shows kind = Kind();
    std::string value = ValueOf(kind, keep);
    // Other kinds set `keep` too, for example a refill price without a level editor object, so the
    // error box needs both tests.
    if (kind == Shows::Target && keep) {
        dispMsg = true;
        ShowMissingGoal();
    } else if (errorBox_) {
        dispMsg = false;
        errorBox_->SetActive(false);
    }
    if (!keep && label) label->text = std::move(value);
    if (kind == Shows::Moves) MovesWarning();
}

void Counter::MovesWarning() {
    // Exactly five moves already warn. This runs every frame, so the checks here also stop the
    // warning outside play.
    if (LevelData::LimitAmount() > static_cast<float>(kMovesWarning) || GameEvent::GameStatus() != GameState::Playing) return;
    // Nothing gives the colour back: the last moves stay red.
    if (label) label->color = engine::Color::Red();
    outline = true;
    // A second pulse started now would take the enlarged scale as its base, and the label would
    // grow for good.
    if (pulse_.running()) return;
    pulse_ = StartCoroutine(Pulse());
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->alert);
}

engine::Routine Counter::Pulse() {
    // Each step scales from this size, not from the last frame's, so nothing adds up: the factor
    // is about 1.14 after a quarter second, peaks at 1.2 after half a second and returns to 1.
    const engine::Vec3 base = transform().localScale();
    const double start = engine().time().time();
    for (;;) {
        const auto t = static_cast<float>(engine().time().time() - start);
        if (t >= kPulseSeconds) break;
        const float grow = 1.0F + 0.2F * std::sin(std::numbers::pi_v<float> * t / kPulseSeconds);
        transform().SetLocalScale({base.x * grow, base.y * grow, base.z});
        co_await engine::NextFrame{};
    }
    // The last frame rarely lands on the exact end, so the starting size is put back here.
    transform().SetLocalScale(base);
}

void Counter::ShowMissingGoal() {
    if (errorBox_) {
        errorBox_->SetActive(true);
        return;
    }
    engine::Log::Current().Error(kMissingGoal);
    auto* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr) return;
    // A screen-pixel box: x 5, top at half the height less 5, the width less 10, 30 high.
    const engine::Vec2 screen = engine().screenSize();
    // Rect sizes are in canvas units, so screen pixels are divided by this factor. On a 1080 ×
    // 1920 screen at scale 2, `top` is 955 and the box's lower edge lies 935 px above the bottom,
    // which becomes 467.5 units.
    const float scale = canvas->scaleFactor();
    const int height = static_cast<int>(screen.y);
    const float top = static_cast<float>(height / 2 - 5);
    engine::GameObject& box = engine().CreateObject("MissingGoal", &canvas->transform());
    auto& rect = box.AddComponent<engine::UIRect>();
    rect.anchorMin = rect.anchorMax = {0.0F, 0.0F};
    rect.pivot = {0.0F, 0.0F};
    rect.anchoredPosition = {5.0F / scale, (screen.y - top - 30.0F) / scale};
    rect.sizeDelta = {(screen.x - 10.0F) / scale, 30.0F / scale};
    box.AddComponent<engine::UIImage>().color = {0.0F, 0.0F, 0.0F, 0.6F};
    engine::GameObject& text = engine().CreateObject("Text", &box.transform());
    auto& msg = text.AddComponent<engine::Text>(kMissingGoal);
    msg.fontSize = 20.0F / scale;
    // Remembered so that later calls switch this box on again and Update can hide it once a goal
    // exists.
    errorBox_ = &box;
}

}  // namespace bobblimo

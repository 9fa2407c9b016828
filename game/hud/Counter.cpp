#include "game/hud/Counter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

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

std::string Whole(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

void Counter::Start() {
    if (!label) label = gameObject().GetComponent<engine::Text>();
}

std::string Counter::Value(bool& keep) const {
    keep = false;
    const std::string& n = name();
    if (n == "Moves") return Whole(LevelData::LimitAmount());
    if (n == "Scores" || n == "Score") return std::to_string(mainscript::Score());
    if (n == "Level") return std::to_string(engine().store().GetInt(StoreKeys::OpenLevel));
    if (n == "Target") {
        // A Round goal gets its record with the field: make sure it is counted before calling it missing.
        if (LevelData::GetTarget() == TargetType::Round) RoundFieldCount::Recount(engine());
        const TargetManager* goal = LevelData::targetManager.get();
        if (goal == nullptr || !goal->target) {
            keep = true;
            return {};
        }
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
    if (n == "Lifes") {
        if (auto* profile = InitScriptName::InitScript::Instance) return std::to_string(profile->GetLife());
        return std::to_string(InitScriptName::InitScript::Lifes);
    }
    if (n == "Gems") return std::to_string(InitScriptName::InitScript::Gems);
    if (n == "PriceRefill" && LevelEditorBase::THIS != nullptr) return std::to_string(LevelEditorBase::THIS->CostIfRefill);
    if (n == "FailedExtraMoves" && LevelEditorBase::THIS != nullptr)
        return "+" + std::to_string(LevelEditorBase::THIS->ExtraFailedMoves);
    keep = true;
    return {};
}

void Counter::Update() {
    bool keep = false;
    const std::string value = Value(keep);
    if (name() == "Target" && keep) {
        dispMsg = true;
        ShowMissingGoal();
    } else if (errorBox_) {
        dispMsg = false;
        errorBox_->SetActive(false);
    }
    if (!keep && label) label->text = value;
    if (name() == "Moves") MovesWarning();
}

void Counter::MovesWarning() {
    if (LevelData::LimitAmount() > static_cast<float>(kMovesWarning) || GameEvent::GameStatus() != GameState::Playing) return;
    // Nothing gives the colour back: the last moves stay red.
    if (label) label->color = engine::Color::Red();
    outline = true;
    if (pulse_.running()) return;
    pulse_ = StartCoroutine(Pulse());
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->alert);
}

engine::Routine Counter::Pulse() {
    const engine::Vec3 base = transform().localScale();
    const double start = engine().time().time();
    for (;;) {
        const auto t = static_cast<float>(engine().time().time() - start);
        if (t >= kPulseSeconds) break;
        const float grow = 1.0F + 0.2F * std::sin(std::numbers::pi_v<float> * t / kPulseSeconds);
        transform().SetLocalScale({base.x * grow, base.y * grow, base.z});
        co_await engine::NextFrame{};
    }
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
    errorBox_ = &box;
}

}  // namespace bobblimo

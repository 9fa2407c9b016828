#include "app/sim/NoisyPlayer.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/sim/AutoPlayer.hpp"
#include "app/sim/LandingMemo.hpp"
#include "app/sim/Simulation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/powerups/Lamp.hpp"

namespace bobblimo::sim {

namespace {

// Below the lowest aim the guide takes a release does not fire.
const engine::Vec2 kNoShot{3.0F, -4.0F};
constexpr int kReadyFrames = 60 * 60;
constexpr int kNoiseTries = 8;

engine::Vec2 ToScreen(engine::Engine& engine, engine::Vec2 world) {
    const engine::Camera* camera = engine::Camera::main(engine);
    if (camera == nullptr) return world;
    return camera->WorldToScreenPoint({world.x, world.y, 0.0F}).xy();
}

}  // namespace

NoisyPlayer::NoisyPlayer(float skill, std::uint64_t seed)
    : skill_(std::clamp(skill, 0.0F, 1.0F)), random_(seed ^ 0x9E3779B97F4A7C15ULL) {}

float NoisyPlayer::AngleSpread(float skill) { return 0.4F + 2.6F * (1.0F - std::clamp(skill, 0.0F, 1.0F)); }

float NoisyPlayer::Softness(float skill) { return 0.25F + 1.5F * (1.0F - std::clamp(skill, 0.0F, 1.0F)); }

double NoisyPlayer::Worth(int rating) {
    // The built-in rating counts bubbles brought down in thousands and same-coloured neighbours
    // in tens. A person sees any pop as clearly better than none, and each more bubble as a bit
    // better; a touch of the right colour counts a little.
    const int down = rating / 1000;
    const int neighbours = (rating % 1000) / 10;
    return down + (down > 0 ? 2.0 : 0.0) + 0.3 * neighbours;
}

std::size_t NoisyPlayer::Choose(const std::vector<int>& ratings, float skill, engine::Random& random) {
    std::vector<double> weight(ratings.size(), 0.0);
    double best = -1.0;
    for (const int r : ratings)
        if (r >= 0) best = std::max(best, Worth(r));
    if (best < 0.0) return 0;
    const double softness = Softness(skill);
    double total = 0.0;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        if (ratings[i] < 0) continue;
        weight[i] = std::exp((Worth(ratings[i]) - best) / softness);
        total += weight[i];
    }
    double pick = static_cast<double>(random.value()) * total;
    std::size_t last = 0;
    for (std::size_t i = 0; i < ratings.size(); ++i) {
        if (weight[i] <= 0.0) continue;
        last = i;
        if (pick < weight[i]) return i;
        pick -= weight[i];
    }
    return last;
}

float NoisyPlayer::Normal(engine::Random& random) {
    // Box-Muller on the engine's own generator, so the draw is the same on every platform.
    const double u1 = std::max(static_cast<double>(random.value()), 1e-9);
    const double u2 = static_cast<double>(random.value());
    return static_cast<float>(std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2));
}

engine::Vec2 NoisyPlayer::Turned(engine::Vec2 launcher, engine::Vec2 aim, float degrees) {
    const float a = degrees * std::numbers::pi_v<float> / 180.0F;
    const engine::Vec2 d = aim - launcher;
    return launcher + engine::Vec2{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

void NoisyPlayer::UseFullLamp(Simulation& run) {
    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr || !controller->lauchingBall || controller->lauchingBall->powerUp != Powerups::NONE) return;
    for (const Lamp* lamp : run.engine().FindObjectsOfType<Lamp>()) {
        if (!lamp->gameObject().activeInHierarchy() || lamp->Charge() != 1.0F) continue;
        auto* button = lamp->gameObject().GetComponent<engine::Button>();
        if (button == nullptr || !button->interactable) continue;
        button->onClick.Raise();  // a tap on the lit lamp
        return;
    }
}

bool NoisyPlayer::Turn(Simulation& run) {
    if (!run.WaitUntilReady(kReadyFrames)) return false;
    UseFullLamp(run);
    if (!run.WaitUntilReady(kReadyFrames)) return false;
    engine::Engine& engine = run.engine();
    const std::vector<engine::Vec2> candidates = AutoPlayer::Candidates();
    std::vector<int> ratings;
    ratings.reserve(candidates.size());
    // Holding the finger down and sweeping the aim, reading what the guide shows for each.
    LandingMemo memo;
    engine.input().QueuePointerDown(ToScreen(engine, candidates.front()));
    for (const engine::Vec2 aim : candidates) {
        engine.input().QueuePointerMove(ToScreen(engine, aim));
        run.Step();
        const bool overButton = engine.input().IsPointerOverUI(ToScreen(engine, aim));
        ratings.push_back(run.Ended() || overButton ? -1 : AutoPlayer::Value(memo));
    }
    engine.input().QueuePointerUp(ToScreen(engine, kNoShot));
    run.Step();
    if (run.Ended()) return false;

    const engine::Vec2 chosen = candidates[Choose(ratings, skill_, random_)];
    const engine::GameObject* catapult = engine.Find("boxCatapult");
    const engine::Vec2 launcher = catapult != nullptr ? catapult->transform().position().xy() : engine::Vec2{0.0F, -5.0F};
    // The release is a little off; an off release that would land on a button is not one a
    // player makes (the finger is on the field), so it is drawn again.
    engine::Vec2 aim = chosen;
    for (int i = 0; i < kNoiseTries; ++i) {
        const engine::Vec2 off = Turned(launcher, chosen, Normal(random_) * AngleSpread(skill_));
        if (off.y > launcher.y && !engine.input().IsPointerOverUI(ToScreen(engine, off))) {
            aim = off;
            break;
        }
    }
    const float before = LevelData::LimitAmount();
    const bool fired = run.Fire(aim);
    if (run.Ended()) {
        if (fired) ++movesUsed_;
    } else if (LevelData::LimitAmount() < before) {
        ++movesUsed_;
    }
    return fired;
}

}  // namespace bobblimo::sim

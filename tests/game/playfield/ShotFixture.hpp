// Plays real shots on the headless "game" scene: press, hold and release at world points, and
// wait for a shot to resolve back to Playing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "game/ItemCodes.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/playfield/FieldConsistency.hpp"
#include "game/scenes/HudSceneFixture.hpp"

namespace bobblimo::testing {

/// A level text from rows of cell codes (row 0 first); missing cells are empty.
inline std::string LevelText(int mode, const std::vector<std::vector<int>>& rows, int moves = 20) {
    std::string text = "MODE " + std::to_string(mode) + "\nSIZE 11/" + std::to_string(rows.size()) + "\nLIMIT 0/" +
                       std::to_string(moves) + "\nCOLOR LIMIT 3\nSTARS 100/200/300\n";
    for (const auto& row : rows)
        for (int c = 0; c < FieldGeometry::kColumns; ++c) {
            const int code = c < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(c)] : 0;
            text += std::to_string(code) + (c + 1 < FieldGeometry::kColumns ? " " : "\n");
        }
    return text;
}

/// A full row of `code`.
inline std::vector<int> FullRow(int code) { return std::vector<int>(FieldGeometry::kColumns, code); }

// Fields several shot tests play on.
/// Two full rows, blue then red, and a single green bubble hanging below the middle.
inline std::vector<std::vector<int>> HangingGreen() {
    return {FullRow(kBlue), FullRow(kRed), {0, 0, 0, 0, 0, kGreen}};
}
/// Blue, red and blue full rows.
inline std::vector<std::vector<int>> ThreeFullRows() { return {FullRow(kBlue), FullRow(kRed), FullRow(kBlue)}; }
/// Bubbles only at the sides, so a line straight up meets the top border.
inline std::vector<std::vector<int>> OpenMiddle() {
    std::vector<std::vector<int>> rows;
    for (int r = 0; r < 4; ++r) rows.push_back({kBlue, kRed, kBlue, 0, 0, 0, 0, 0, kRed, kBlue, kRed});
    return rows;
}

class ShotFixture : public HudSceneFixture {
protected:
    /// Start-up, field move and opening banner, then play with a ready launcher bubble.
    void PlayLevel(const std::string& text, int level = kLevel) {
        StartLevel(text, level);
        RunSeconds(2.0F);
        GameEvent::SetGameStatus(GameState::Playing);
        ASSERT_TRUE(engine_->RunUntil(
            [this] {
                Ball* b = Controller().lauchingBall.get();
                return b != nullptr && b->newBall && !Grid().levelMoving;
            },
            200))
            << "the launcher never got a ready bubble";
    }

    /// Level 150, whose goal asks for six top cells: five are empty from the start and six red
    /// bubbles fill the rest, over a second row of reds.
    void PlayTopRowOfSixReds() {
        PlayLevel(LevelText(0, {{0, 0, 0, 0, 0, kRed, kRed, kRed, kRed, kRed, kRed}, {0, 0, 0, 0, 0, kRed, kRed, kRed, kRed, kRed}}),
                  150);
    }

    [[nodiscard]] Ball& Launcher() const { return *Controller().lauchingBall; }
    static void Paint(Ball& b, ItemColor colour) { b.gameObject().GetComponent<ColorManager>()->SetColor(colour); }

    /// The scene's guide (made here when the scene has none yet).
    DrawLine& Guide() {
        if (auto* guide = engine_->FindObjectOfType<DrawLine>()) return *guide;
        engine::GameObject& obj = engine_->CreateObject("DrawLine");
        auto& guide = obj.AddComponent<DrawLine>();
        engine_->Step();
        return guide;
    }

    [[nodiscard]] engine::Vec2 ToScreen(engine::Vec2 world) const {
        const engine::Camera* camera = engine::Camera::main(*engine_);
        return camera->WorldToScreenPoint({world.x, world.y, 0.0F}).xy();
    }
    void Press(engine::Vec2 world) {
        engine_->input().QueuePointerDown(ToScreen(world));
        engine_->Step();
    }
    void Hold(engine::Vec2 world, int frames = 2) {
        for (int i = 0; i < frames; ++i) {
            engine_->input().QueuePointerMove(ToScreen(world));
            engine_->Step();
        }
    }
    void Release(engine::Vec2 world) {
        engine_->input().QueuePointerUp(ToScreen(world));
        engine_->Step();
    }
    /// Press, aim for a few frames, release: one shot as a player fires it.
    void Shoot(engine::Vec2 world) {
        Press(world);
        Hold(world);
        Release(world);
    }
    /// Runs until the phase is back to Playing, nothing is in flight and the field stands still
    /// (no shot is fired while it moves).
    bool WaitForPlaying(int maxFrames = 900) {
        return engine_->RunUntil(
            [this] {
                return GameEvent::GameStatus() == GameState::Playing && !Controller().newBall2 && !Controller().newBall &&
                       !Grid().levelMoving;
            },
            maxFrames);
    }

    /// The settled field bubble nearest to a world point.
    [[nodiscard]] Ball* BubbleNear(engine::Vec2 at) const {
        Ball* best = nullptr;
        float bestDistance = 1e9F;
        for (Ball* b : FieldBubbles()) {
            if (b->gameObject().layer() != 9) continue;
            const float d = engine::Vec2::Distance(b->transform().position().xy(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = b;
            }
        }
        return best;
    }
};

}  // namespace bobblimo::testing

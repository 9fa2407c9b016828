// The headless "game" scene with the power-up HUD and a field laid out by the test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/ItemCodes.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/ShotFixture.hpp"
#include "game/powerups/BuildPowerupHud.hpp"
#include "game/powerups/Lamp.hpp"
#include "game/playfield/PowerupEffects.hpp"

namespace bobblimo::testing {

// Codes of the shipped item table.

class PowerupFixture : public ShotFixture {
protected:
    /// A full field of `rows` rows in three colours laid out so no three of a colour touch.
    static std::vector<std::vector<int>> Field(int rows) {
        std::vector<std::vector<int>> out(static_cast<std::size_t>(rows), std::vector<int>(FieldGeometry::kColumns));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < FieldGeometry::kColumns; ++c) out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = 1 + (c + r) % 3;
        return out;
    }

    /// Starts the level and lets the field settle in view, with the power-up HUD built.
    void StartField(const std::vector<std::vector<int>>& rows, const std::string& extra = "") {
        std::string text = LevelText(0, rows);
        text.insert(text.find("STARS"), extra);
        StartLevel(text);
        BuildPowerupHud(engine_->scenes().activeScene());
        RunSeconds(2.0F);
    }

    [[nodiscard]] Ball* At(int row, int col) const {
        Square* cell = Grid().GetSquare(row, col);
        return cell != nullptr ? cell->Busy() : nullptr;
    }
    /// Still standing: in its cell and not on its way out.
    [[nodiscard]] bool Standing(int row, int col) const {
        const Ball* b = At(row, col);
        return b != nullptr && !b->destroyStarted && !b->gameObject().destroyPending();
    }

    /// Runs until `done` or `seconds` of frames pass.
    bool RunUntilDone(const bool& done, float seconds = 5.0F) {
        return engine_->RunUntil([&done] { return done; }, static_cast<int>(seconds * 60.0F));
    }

    [[nodiscard]] Lamp& LampOf(Powerups p) const {
        const std::string name = "Lamp" + std::string(ToString(p));
        for (Lamp* lamp : engine_->FindObjectsOfType<Lamp>(true))
            if (lamp->gameObject().name() == name) return *lamp;
        throw std::runtime_error("no lamp " + name);
    }
};

}  // namespace bobblimo::testing

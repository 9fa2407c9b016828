// A HUD text that shows one value of the level or the profile, chosen by its object's name.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

namespace bobblimo {

/// Names: "Moves", "Scores"/"Score", "Level", "Target", "Lifes", "Gems", "PriceRefill",
/// "FailedExtraMoves". Other names leave the text alone.
class Counter final : public engine::Behaviour {
public:
    static constexpr int kMovesWarning = 5;
    static constexpr const char* kMissingGoal = "Please add some cubs to the level!";
    /// How long the moves label's warning pulse runs; the alert sounds at each new pulse.
    static constexpr float kPulseSeconds = 1.0F;

    engine::Ref<engine::Text> label;
    /// The level has no goal record to show: the error box is drawn instead.
    bool dispMsg = false;
    /// The label's outline (switched on with the moves warning).
    bool outline = false;

    /// The text this counter shows now; `keep` is set when it leaves the label alone.
    [[nodiscard]] std::string Value(bool& keep) const;
    [[nodiscard]] bool pulsePlaying() const { return pulse_.running(); }

    void Start() override;
    void Update() override;

private:
    /// What the object's name asks this counter to show.
    enum class Shows : unsigned char { Moves, Score, Level, Target, Lifes, Gems, PriceRefill, FailedExtraMoves, Nothing };
    /// Read off the name, again only when the name changes (it is asked every frame).
    [[nodiscard]] Shows Kind() const;
    [[nodiscard]] std::string ValueOf(Shows kind, bool& keep) const;
    void MovesWarning();
    void ShowMissingGoal();
    engine::Routine Pulse();

    engine::RoutineHandle pulse_;
    mutable std::string kindOf_;
    mutable std::uint64_t namesStamp_ = 0;  // the engine's object change count at the last look
    mutable Shows kind_ = Shows::Nothing;
    mutable bool kindKnown_ = false;
    engine::Ref<engine::GameObject> errorBox_;
};

}  // namespace bobblimo

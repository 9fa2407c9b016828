// One icon of the friends' leaderboard strip: picture, place, name ("YOU" for the player) and score.
#pragma once

#include <optional>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/online/LeadboardPlayerData.hpp"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class LeadboardObject : public engine::Behaviour {
public:
    static constexpr engine::Color kYouColor{1.0F, 0.92F, 0.016F, 1.0F};

    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::Text> place;
    engine::Ref<engine::Text> playerName;
    engine::Ref<engine::Text> score;

    [[nodiscard]] const std::optional<LeadboardPlayerData>& PlayerData() const { return playerData_; }
    /// Takes the row; the icon fills in once the row's friend record has its picture.
    void SetPlayerData(const LeadboardPlayerData& row);

private:
    engine::Routine FillWhenReady();
    void Fill();

    std::optional<LeadboardPlayerData> playerData_;
};

}  // namespace bobblimo

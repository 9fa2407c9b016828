// Turns a claimed timed prize into gems or one free boost of the scene's boost buttons.
#pragma once

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class IntegrationTimedRewards : public engine::Behaviour {
public:
    /// Objects carrying a boost button: 0 the colour bubble, 1 the long aim, 2 the third bubble.
    std::vector<engine::Ref<engine::GameObject>> Booster;

    /// "Coins" pays gems, "Color Booster", "Arrow Booster" and "Handi Booster" one activation of
    /// Booster entry 0, 1 or 2; any other unit nothing.
    void OnClaimPrizeTimedRewards(int index);
    void AddGems(int i);
    void AddLifes(int i);
    /// The boost of Booster entry i, for free.
    void BuyBooster(int i);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription<int> claim_;
};

}  // namespace bobblimo

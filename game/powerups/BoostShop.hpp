// The boost shop panel: shows the boost on offer with its price and sells it for gems.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/common/BoostType.hpp"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class BoostShop final : public engine::Behaviour {
public:
    /// Raised when the gems do not cover the price: the menu controller in force opens the
    /// currency shop.
    static inline engine::Event<> OnGemsShort;

    // Panel data, indexed by BoostType.
    std::vector<std::string> icons;
    std::vector<std::string> titles;
    std::vector<std::string> descriptions;
    std::vector<int> prices;
    // Where the panel shows them.
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> price;

    BoostType boostType = BoostType::ExtraSwitchBallsBoost;
    std::function<void(int)> buySuccess;
    /// Closes the panel the way its menu does; without it the panel is just hidden.
    std::function<void()> closeMenu;

    /// Fills the panel for `t`, shows it, and keeps `buyCallback` for a purchase.
    void SetBoost(BoostType t, std::function<void(int)> buyCallback);
    /// The buy button: too few gems opens the currency shop and keeps the panel; otherwise the
    /// purchase runs with the price and the panel closes.
    void BuyBoost();
    void BoostReward() { BuyBoost(); }

    /// The price of `t`, or -1 when the panel has none.
    [[nodiscard]] int PriceOf(BoostType t) const;

private:
    void Close();
};

}  // namespace bobblimo

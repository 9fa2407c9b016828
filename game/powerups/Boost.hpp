// One boost button: offers its boost in the shop, activates bought boosts and shows its check mark.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/common/BoostType.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class BoostShop;

class Boost final : public engine::Behaviour {
public:
    /// Raised when a boost was bought in the shop, before it is spent: the menu controller in
    /// force shows what it does.
    static inline engine::Event<BoostType> OnPurchased;

    BoostType boostType = BoostType::ExtraSwitchBallsBoost;
    engine::Ref<engine::GameObject> check;

    /// The button's action.
    void OnClickBoost() { SetBoost(boostType); }
    /// Opens the shop for `t`. In the game scene only while playing (or before the level), with
    /// the check mark hidden and no power-up in the launcher.
    void SetBoost(BoostType t);
    /// Spends `price` gems; type and count play no part.
    static void BuyBoost(BoostType t, int count, int price);
    /// Activates `t`: marks the profile, sets the flag or colours the launcher bubble, shows the check.
    void SpendBoost(BoostType t);
    /// This button's own boost for free (reward prizes).
    void SpendBoostVortle() { SpendBoost(boostType); }
    /// Shows the check mark while this button's lasting boost is on.
    void CheckBoost();
    void DisableCheck();

    void OnEnable() override;
    void OnDisable() override;

    /// The scene's boost shop panel (the menus lay out one a scene), or null.
    [[nodiscard]] static BoostShop* Shop(const engine::Engine& engine);

private:
    engine::Subscription<> threw_;
};

}  // namespace bobblimo

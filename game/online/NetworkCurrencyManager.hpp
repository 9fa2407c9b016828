// Mirrors the gem balance: added and spent gems go up while signed in, and the balance fetched at
// sign-in is merged with the device's (the larger wins).
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "game/online/ICurrencyManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class NetworkCurrencyManager {
public:
    /// Makes its adapter unless one is given, and subscribes.
    explicit NetworkCurrencyManager(engine::Engine& engine, std::unique_ptr<ICurrencyManager> adapter = {});

    std::unique_ptr<ICurrencyManager> currencyMananager;
    /// The balance last reported by the back-end.
    static inline int currentBalance = 0;

    void IncBalance(int amount);
    void DecBalance(int amount);
    void SetBalance(int newbalance);
    /// While signed in: the back-end's balance, merged with the device's.
    void GetBalance();
    /// Removes the sign-in and sign-out listeners.
    void Logout();

private:
    engine::Engine& engine_;
    engine::Subscription<> login_;
    engine::Subscription<> logout_;
    engine::Subscription<int> added_;
    engine::Subscription<int> spent_;
    Lifetime life_;
};

}  // namespace bobblimo

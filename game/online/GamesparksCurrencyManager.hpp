// ICurrencyManager on the game back-end's currency events.
#pragma once

#include "game/online/ICurrencyManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class GamesparksCurrencyManager final : public ICurrencyManager {
public:
    explicit GamesparksCurrencyManager(engine::Engine& engine) : engine_(engine) {}

    /// "AddCurrency"; when the back-end refuses it, the whole local balance goes up instead.
    void IncBalance(int amount) override;
    void DecBalance(int amount) override;
    void SetBalance(int newbalance) override;
    void GetBalance(std::function<void(int)> callback) override;

private:
    void Saved(const char* eventKey, int value);

    engine::Engine& engine_;
    Lifetime life_;
};

}  // namespace bobblimo

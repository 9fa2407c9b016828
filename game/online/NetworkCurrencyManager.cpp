/*
 * Keeps the device's gems and the back-end's balance in step. Sign-in fetches the balance and
 * merges it, and gem events pass each later change on to the adapter. Every request is dropped
 * while signed out, so offline changes wait for the next merge.
 */
#include "game/online/NetworkCurrencyManager.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/online/GamesparksCurrencyManager.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/progress/InitScript.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

// The adapter is built from the engine parameter because engine_ is declared later and is not yet
// bound at that point.
NetworkCurrencyManager::NetworkCurrencyManager(engine::Engine& engine, std::unique_ptr<ICurrencyManager> adapter)
    : currencyMananager(adapter ? std::move(adapter) : std::make_unique<GamesparksCurrencyManager>(engine)),
      engine_(engine) {
    login_ = engine::Subscription<>(NetworkManager::OnLoginEvent, [this] { GetBalance(); });
    logout_ = engine::Subscription<>(NetworkManager::OnLogoutEvent, [this] { Logout(); });
    added_ = engine::Subscription<int>(InitScript::GemsAdded, [this](int count) { IncBalance(count); });
    spent_ = engine::Subscription<int>(InitScript::GemsSpent, [this](int count) { DecBalance(count); });
}

void NetworkCurrencyManager::IncBalance(int amount) {
    if (NetworkManager::SignedIn()) currencyMananager->IncBalance(amount);
}

void NetworkCurrencyManager::DecBalance(int amount) {
    if (NetworkManager::SignedIn()) currencyMananager->DecBalance(amount);
}

void NetworkCurrencyManager::SetBalance(int newbalance) {
    if (NetworkManager::SignedIn()) currencyMananager->SetBalance(newbalance);
}

void NetworkCurrencyManager::GetBalance() {
    if (!NetworkManager::SignedIn()) return;
    currencyMananager->GetBalance(life_.Guard([this](int balance) {
        engine_.log().Info(std::to_string(balance));
        currentBalance = balance;
        // With 50 gems here and 30 reported, 50 is sent up; with 80 reported, the device takes 80.
        // Without an InitScript instance the static count and the store are written directly.
        if (balance < InitScript::Gems) {
            SetBalance(InitScript::Gems);
        } else if (InitScript* profile = InitScript::Instance) {
            profile->SetGems(balance);
        } else {
            InitScript::Gems = balance;
            engine_.store().SetInt(StoreKeys::Gems, balance);
            engine_.store().Save();
        }
    }));
}

void NetworkCurrencyManager::Logout() {
    login_.Reset();
    logout_.Reset();
}

}  // namespace bobblimo

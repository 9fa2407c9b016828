/*
 * Mirrors gem changes to the back-end as currency events and reads the stored balance back.
 * Spending and setting share one helper that only logs the outcome, while an increase has its own
 * handler because a refusal leads to a second request. No balance is kept here; the local amount
 * lives in InitScript::Gems.
 */
#include "game/online/GamesparksCurrencyManager.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "game/online/BackendClient.hpp"
#include "game/online/ReplyFields.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

void GamesparksCurrencyManager::IncBalance(int amount) {
    engine_.Service<BackendClient>().Event("AddCurrency", {{"Value", amount}},
                                           life_.Guard([this](const BackendReply& reply) {
                                               if (!reply.HasErrors) {
                                                   engine_.log().Info("Currency Saved To GameSparks...");
                                                   return;
                                               }
                                               // Gems is read when the refusal arrives, not when
                                               // IncBalance was called. If a refused IncBalance(10)
                                               // finds Gems at 40, SetCurrency is sent with 40.
                                               // That second request only logs its result, so a
                                               // failure there starts no further retry.
                                               SetBalance(InitScriptName::InitScript::Gems);
                                           }));
}

void GamesparksCurrencyManager::Saved(const char* eventKey, int value) {
    engine_.Service<BackendClient>().Event(eventKey, {{"Value", value}}, life_.Guard([this](const BackendReply& reply) {
        engine_.log().Info(reply.HasErrors ? "Error Saving Currency Data..." : "Currency Saved To GameSparks...");
    }));
}

void GamesparksCurrencyManager::DecBalance(int amount) { Saved("SpendCurrency", amount); }

void GamesparksCurrencyManager::SetBalance(int newbalance) { Saved("SetCurrency", newbalance); }

void GamesparksCurrencyManager::GetBalance(std::function<void(int)> callback) {
    engine_.Service<BackendClient>().Event(
        "GetCurrency", nlohmann::json::object(),
        life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Getting Currency Data...");
                return;
            }
            const auto value = ReplyFields::Int(reply.Data, "currency_Data", "Value");
            // A reply without a readable value ends quietly: the callback is not run, so the
            // caller never mistakes a missing balance for 0.
            if (!value) return;
            if (callback) callback(*value);
            engine_.log().Info("Currency Received From GameSparks...");
        }));
}

}  // namespace bobblimo

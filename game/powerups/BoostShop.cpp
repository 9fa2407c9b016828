/*
 * Runs the sale of one boost at a time. SetBoost must come first: it fills and shows the panel and
 * stores the buyer's callback, which BuyBoost later calls with the price before closing. The panel
 * itself takes no gems; paying is left to the callback.
 */
#include "game/powerups/BoostShop.hpp"

#include "engine/core/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/common/SoundBase.hpp"
#include "game/progress/InitScript.hpp"

namespace bobblimo {

namespace {

void Click() {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySound(bank->click);
}

template <class T>
const T* Entry(const std::vector<T>& list, BoostType t) {
    // A type beyond the list's end gives null: with three entries, index 3 fails the test.
    const auto i = static_cast<std::size_t>(t);
    return i < list.size() ? &list[i] : nullptr;
}

}  // namespace

int BoostShop::PriceOf(BoostType t) const {
    const int* p = Entry(prices, t);
    return p != nullptr ? *p : -1;
}

void BoostShop::SetBoost(BoostType t, std::function<void(int)> buyCallback) {
    Click();
    boostType = t;
    gameObject().SetActive(true);
    if (icon)
        if (const std::string* picture = Entry(icons, t)) icon->sprite = *picture;
    if (title)
        if (const std::string* s = Entry(titles, t)) title->text = *s;
    if (description)
        if (const std::string* s = Entry(descriptions, t)) description->text = *s;
    if (price) price->text = std::to_string(PriceOf(boostType));
    buySuccess = std::move(buyCallback);
}

void BoostShop::BuyBoost() {
    Click();
    const int cost = PriceOf(boostType);
    // Only a negative price means "none". A price of 0 still sells, even with 0 gems, since 0 < 0
    // is false.
    if (cost < 0) {
        engine().log().Warning("The boost shop has no price for boost " + std::to_string(static_cast<int>(boostType)));
        return;
    }
    if (InitScriptName::InitScript::Gems < cost) {
        if (OnGemsShort.Count() > 0) OnGemsShort.Raise();
        else engine().log().Warning("No currency shop in this scene");
        return;
    }
    // Called through a copy, so the running callback survives if it leads to SetBoost and
    // buySuccess is replaced.
    const std::function<void(int)> purchase = buySuccess;
    if (purchase) purchase(cost);
    Close();
}

void BoostShop::Close() {
    if (closeMenu) closeMenu();
    else gameObject().SetActive(false);
}

}  // namespace bobblimo

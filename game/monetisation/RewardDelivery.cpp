/*
 * Hands out a video's reward in three steps: show the popup, credit the profile, close the shop
 * for that reward. Each step has its own null checks, so a scene without the popup still pays, and
 * one without a profile still shows the popup and closes the shop.
 */
#include "game/monetisation/RewardDelivery.hpp"

#include "engine/core/GameObject.hpp"
#include "game/monetisation/RewardIcon.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/MenuManager.hpp"

namespace bobblimo {

using InitScriptName::InitScript;

void RewardDelivery::ShowPopup(int picture) {
    MenuManager* menus = MenuManager::Instance.get();
    if (menus == nullptr || !menus->RewardPopup) return;
    // The picture is set before the popup is activated, so it does not open showing the previous
    // reward.
    if (auto* icon = menus->RewardPopup->GetComponent<RewardIcon>()) icon->SetIconSprite(picture);
    menus->RewardPopup->SetActive(true);
}

void RewardDelivery::Close(const engine::Ref<engine::GameObject>& panel) {
    engine::GameObject* p = panel.get();
    // A panel that is already inactive is left alone, so its close sequence does not run again.
    if (p == nullptr || !p->activeSelf()) return;
    if (auto* manager = p->GetComponent<AnimationManager>())
        manager->CloseMenu();
    else
        p->SetActive(false);
}

void RewardDelivery::GetCoins(int count) {
    ShowPopup(kGemsPicture);
    if (InitScript::Instance != nullptr) InitScript::Instance->AddGems(count);
    if (const MenuManager* menus = MenuManager::Instance.get()) Close(menus->MenuCurrencyShop);
}

void RewardDelivery::GetLifes(bool all) {
    ShowPopup(kLifePicture);
    if (InitScript::Instance != nullptr) {
        if (all)
            InitScript::Instance->RestoreLifes();
        else
            InitScript::Instance->AddLife(1);
    }
    if (const MenuManager* menus = MenuManager::Instance.get()) Close(menus->MenuLifeShop);
}

}  // namespace bobblimo

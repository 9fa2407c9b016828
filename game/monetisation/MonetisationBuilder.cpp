/*
 * Adds the advertising objects to a scene and connects its menus to them. BuildAds makes the
 * service driver and the AdManager, gives each shop a watch button, wires the continue offer and
 * fills the reward popup; BuildMap adds the shop buttons and prize panels on top. The menus must
 * exist first, because the helpers look up their panels and children by name and skip what is
 * absent. Click handlers find the AdManager or MenuManager at the moment of the click.
 */
#include "game/monetisation/MonetisationBuilder.hpp"

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/monetisation/AdManager.hpp"
#include "game/monetisation/AdsEvents.hpp"
#include "game/monetisation/RewardIcon.hpp"
#include "game/monetisation/RewardedVideo.hpp"
#include "game/monetisation/rewards/RewardPanels.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/menus/AnimationManager.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuSounds.hpp"
#include "game/progress/menus/MenuWidgets.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Scene;

// Gives null both for an absent panel and for an absent child, so callers need a single check.
GameObject* ChildOf(const Ref<GameObject>& panel, const std::string& name) {
    if (!panel) return nullptr;
    engine::Transform* t = panel->transform().Find(name);
    return t != nullptr ? &t->gameObject() : nullptr;
}

/// The watch button of a shop: the panel's own "Video" button, or a new one where the panel has none.
engine::Button* VideoButton(const Scene& scene, const Ref<GameObject>& panel, engine::Vec2 at) {
    if (!panel) return nullptr;
    // A "Video" child without a Button component does not count; a new button is then made beside
    // it under the same name.
    if (GameObject* existing = ChildOf(panel, "Video"))
        if (auto* button = existing->GetComponent<engine::Button>()) return button;
    // The click action is left empty here because WireShops adds the real one to whichever button
    // is returned, found or new.
    engine::Button& button = MenuWidgets::ButtonAt(scene, *panel, "Video", "Watch a video", at, [] {}, {420, 120},
                                                   "button_green");
    MenuWidgets::Picture(scene, button.gameObject(), "VideoIcon", {-150, 4}, {80, 80}, "icon_video");
    return &button;
}

// The handlers capture nothing and read AdManager::THIS on each click, so they keep no pointer to
// a manager that may be gone. The flag must match the shop: true asks for gems, false for a life.
void WireShops(const Scene& scene, const MenuManager& menus) {
    if (engine::Button* gems = VideoButton(scene, menus.MenuCurrencyShop, {0, 0}))
        gems->onClick.Add([] {
            if (AdManager* ads = AdManager::THIS.get()) ads->ShowRewardedAd(true);
        });
    if (engine::Button* life = VideoButton(scene, menus.MenuLifeShop, {0, -420}))
        life->onClick.Add([] {
            if (AdManager* ads = AdManager::THIS.get()) ads->ShowRewardedAd(false);
        });
}

/// The continue offer's video belongs to the provider that is not connected: it hides itself.
void WireContinueOffer(const MenuManager& menus) {
    GameObject* video = ChildOf(menus.PreFailedBanner, "Video");
    if (video == nullptr) return;
    auto& provider = video->AddComponent<RewardedVideo>();
    provider.rewardedVideoZone = "continue";
    // The raised number is ignored: one finished video means one ContinuePlay. The handler holds a
    // Ref and tests it, so an event after the component is gone does nothing.
    provider.videoWatchedEvent.Add([p = Ref<RewardedVideo>(&provider)](int) {
        if (p) p->ContinuePlay();
    });
    if (auto* button = video->GetComponent<engine::Button>())
        button->onClick.Add([p = Ref<RewardedVideo>(&provider)] {
            if (p) p->ShowRewardedAd();
        });
}

/// The reward popup: the burst and the prize under its ribbon, a thank-you line and a button to close.
void FillRewardPopup(const Scene& scene, const MenuManager& menus) {
    GameObject* popup = menus.RewardPopup.get();
    // A RewardIcon already on the popup marks it as filled; without this test a second call would
    // add the pictures and the button again.
    if (popup == nullptr || popup->GetComponent<RewardIcon>() != nullptr) return;
    auto& icon = popup->AddComponent<RewardIcon>();
    // The three lists run in parallel and their order must match RewardDelivery's picture numbers:
    // 0 gems, 1 life. SetIconSprite(1) therefore picks "reward_ribbon_life", "heart" and
    // "reward_rays_life"; a swap in one list alone would mix the two rewards.
    icon.spritesTitle = {"reward_ribbon_gems", "reward_ribbon_life"};
    icon.sprites = {"gem", "heart"};
    icon.TitleSprie = {"reward_rays_gems", "reward_rays_life"};
    // The header is optional: without it Title stays empty and SetIconSprite passes over it.
    if (GameObject* header = ChildOf(menus.RewardPopup, "Header")) icon.Title = header->GetComponent<engine::UIImage>();
    // Rays is made before Icon so that the burst lies behind the prize.
    icon.TitleDes = MenuWidgets::Picture(scene, *popup, "Rays", {0, 90}, {620, 620}, "reward_rays_gems")
                        .GetComponent<engine::UIImage>();
    icon.icon = MenuWidgets::Picture(scene, *popup, "Icon", {0, 90}, {300, 300}, "gem").GetComponent<engine::UIImage>();
    icon.text = &MenuWidgets::Label(scene, *popup, "Text", "Thanks for watching!", {0, -210}, {800, 90}, 52.0F);
    // May be null; the button is still made then, but pressing it does nothing.
    auto* manager = popup->GetComponent<AnimationManager>();
    MenuWidgets::ButtonAt(scene, *popup, "Collect", "Collect", {0, -370},
                          [m = Ref<AnimationManager>(manager)] {
                              if (m) m->CloseMenu();
                          },
                          {420, 120}, "button_green");
}

/// "+" buttons beside the map's gem and life counters, so a player can reach the shops and their
/// videos from the map.
void AddShopButtons(const Scene& scene, MenuManager& menus) {
    struct Entry {
        const char* name;
        engine::Vec2 anchor;
        bool gems;
    };
    for (const Entry e : {Entry{"ShopGems", {0.89F, 0.96F}, true}, Entry{"ShopLifes", {0.36F, 0.96F}, false}}) {
        // The flag is copied into the handler because the loop's entry is gone long before the
        // first click.
        engine::Button& button = MenuWidgets::IconButton(scene, menus.gameObject(), e.name, "icon_plus", {0, 0},
                                                         [gems = e.gems] {
                                                             MenuManager* m = MenuManager::Instance.get();
                                                             if (m == nullptr) return;
                                                             MenuSounds::Click();
                                                             // The life shop has nothing for full lives.
                                                             if (gems)
                                                                 m->ShowCurrencyShop();
                                                             else if (InitScriptName::InitScript::Lifes <
                                                                      InitScriptName::InitScript::CapOfLife)
                                                                 m->ShowLifeShop();
                                                         },
                                                         {84, 84}, "button_round_green");
        // The button is created at {0, 0} and gets its real position only here, from the entry's
        // anchor.
        button.gameObject().GetComponent<engine::UIRect>()->Place(e.anchor, {0, 0}, {84, 84});
    }
}

/// Panels over every button of the canvas, in the order they had: the map's own buttons, those
/// added here among them, stay under whatever panel opens.
void RaisePanels(GameObject& canvas) {
    // The list is copied because SetAsLastSibling reorders the canvas's children during the loop.
    // Moving each panel to the end in turn keeps their relative order: button A, panel P, button
    // B, panel Q becomes A, B, P, Q.
    const std::vector<engine::Transform*> children = canvas.transform().children();
    for (engine::Transform* child : children)
        if (child->gameObject().GetComponent<AnimationManager>() != nullptr) child->SetAsLastSibling();
}

}  // namespace

void MonetisationBuilder::BuildAds(const Scene& scene, MenuManager& menus) {
    // The run's advertising start-up; the copy a later scene makes removes itself.
    scene.CreateObject("AdsEvents").AddComponent<AdsEvents>();
    scene.CreateObject("AdManager").AddComponent<AdManager>();
    WireShops(scene, menus);
    WireContinueOffer(menus);
    FillRewardPopup(scene, menus);
}

// RaisePanels has to run last. It sorts only the children present at that moment, so a button
// added after it would lie over the panels.
void MonetisationBuilder::BuildMap(const Scene& scene, MenuManager& menus) {
    BuildAds(scene, menus);
    AddShopButtons(scene, menus);
    RewardPanels::Build(scene, menus);
    RaisePanels(menus.gameObject());
}

void MonetisationBuilder::BuildGame(const Scene& scene, MenuManager& menus) { BuildAds(scene, menus); }

}  // namespace bobblimo

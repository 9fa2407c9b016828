// The menu controller of a scene: every panel, and which one opens when the game phase changes.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/levels/GameState.hpp"
#include "game/common/BoostType.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class MenuManager : public engine::Behaviour {
public:
    static inline engine::Ref<MenuManager> Instance;
    /// Set by the online side to refresh the level leaderboard when a level menu opens.
    static inline std::function<void()> OnMenuLeadboard;

    // Panels, set by the scene builder.
    engine::Ref<engine::GameObject> raycaster;
    engine::Ref<engine::GameObject> MenuPlay;
    engine::Ref<engine::GameObject> MenuPause;
    engine::Ref<engine::GameObject> MenuWin;
    engine::Ref<engine::GameObject> MenuFailed;
    engine::Ref<engine::GameObject> MenuCurrencyShop;
    engine::Ref<engine::GameObject> PrePlayBanner;
    engine::Ref<engine::GameObject> PreFailedBanner;
    engine::Ref<engine::GameObject> PreWinBanner;
    engine::Ref<engine::GameObject> RewardPopup;
    engine::Ref<engine::GameObject> MenuLifeShop;
    engine::Ref<engine::GameObject> MenuBoostShop;
    engine::Ref<engine::GameObject> MenuSettings;
    engine::Ref<engine::GameObject> MenuPurchased;
    engine::Ref<engine::GameObject> MenuTutorial;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> RateUsPannel;
    engine::Ref<engine::GameObject> CongratulationsMenu;
    /// The teaching panel for what a level brings new (game scene only).
    engine::Ref<engine::GameObject> MenuNewThing;

    void OnStatusChanged(GameState status);
    void ShowCurrencyShop();
    void ShowLifeShop();
    /// Fills the purchased panel for the boost bought and shows it.
    void ShowPurchased(BoostType bType);
    /// The first tutorial, once per installation.
    void ShowTutorial();
    /// Counts down the map's openings until the rate prompt shows (on arriving after a win);
    /// restarts at 5..19.
    void RateUs();
    /// After a win: the end-of-game panel when `openLevel` was the map's last level.
    void ShowEndAfterLastLevel(int openLevel);
    void OnCloseMenuEvent() {}

    /// True while "MenuPlay" or a shop is open: the map ignores level picks then.
    [[nodiscard]] bool LevelChoiceBlocked() const;
    /// True while any panel of this canvas shows (the pause button is not pressed over one).
    [[nodiscard]] bool AnyPanelOpen() const;

    /// Whether the back key belongs to the panels this frame: one shows, or one just closed on it.
    [[nodiscard]] bool BackKeyTaken() const;
    /// The frame in which the back key last closed a panel: one panel a frame.
    std::uint64_t backClosedFrame = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static void Show(const engine::Ref<engine::GameObject>& panel);
    /// Whether the rate prompt has an address to send the player to.
    [[nodiscard]] bool RateLinkSet() const;

    bool arrivedAfterWin_ = false;
    engine::Subscription<GameState> status_;
    engine::Subscription<> tutorialWanted_;
    engine::Subscription<> rateUsWanted_;
    engine::Subscription<int> winBooked_;
    engine::Subscription<BoostType> boostPurchased_;
    engine::Subscription<> gemsShort_;
};

}  // namespace bobblimo

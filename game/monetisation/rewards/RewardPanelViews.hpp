// What the prize panels and their map buttons show, brought up to date twice a second: the
// calendar's cards, the timed prize's countdown, and the badges on the map's buttons.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "game/monetisation/RewardPrize.hpp"

namespace engine {
class Button;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class DailyRewards;
class TimedRewards;

/// "3:05:09"; hours grow past 24 as needed, never below 0.
std::string CountdownText(std::time_t seconds);
/// How a prize reads on a panel ("15 gems", "Long aim boost").
std::string PrizeText(const RewardPrize& prize);

/// Updates every half second of real time and whenever it is switched on.
class RefreshingView : public engine::Behaviour {
public:
    virtual void Refresh() = 0;
    void OnEnable() override { Refresh(); }
    void Update() override;

private:
    float sinceRefresh_ = 0.0F;
};

class DailyRewardsPanel final : public RefreshingView {
public:
    struct Card {
        engine::Ref<engine::UIImage> face;
        engine::Ref<engine::GameObject> check;
    };
    std::vector<Card> cards;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> claim;
    engine::Ref<DailyRewards> rewards;

    void Claim();
    void Refresh() override;
};

class TimedRewardsPanel final : public RefreshingView {
public:
    engine::Ref<engine::Text> prize;
    engine::Ref<engine::Text> status;
    engine::Ref<engine::Button> claim;
    engine::Ref<TimedRewards> rewards;

    void Claim();
    void Refresh() override;
};

/// The map's two prize buttons: a badge while a prize waits, the timed prize's countdown below.
class RewardButtons final : public RefreshingView {
public:
    engine::Ref<engine::GameObject> dailyBadge;
    engine::Ref<engine::GameObject> timedBadge;
    engine::Ref<engine::Text> timedCountdown;
    engine::Ref<DailyRewards> daily;
    engine::Ref<TimedRewards> timed;

    void Refresh() override;
};

}  // namespace bobblimo

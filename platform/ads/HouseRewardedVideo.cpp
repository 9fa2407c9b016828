/*
 * Runs a rewarded video as a state machine: Empty, Loading, Ready, Showing and back to Empty.
 * LoadAd and Show start a step, and Tick carries it on with unscaled time. Events are posted as
 * the state changes and handed out at the end of Tick, so Tick must keep being called even when
 * nothing loads or plays.
 */
#include "platform/ads/HouseRewardedVideo.hpp"

#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "platform/ads/HouseAdPlayer.hpp"

namespace bobblimo {

HouseRewardedVideo::HouseRewardedVideo(engine::Engine& engine, HouseAdsSettings settings, std::uint64_t seed)
    : engine_(engine), settings_(std::move(settings)), random_(seed) {}

// The player survives scene loads, so it would stay on screen if it were not removed here. No
// Closed event is posted.
HouseRewardedVideo::~HouseRewardedVideo() {
    if (HouseAdPlayer* p = player_.get()) p->Remove();
}

void HouseRewardedVideo::LoadAd(const AdRequest& /*request*/, std::string_view adUnitId) {
    unitId_ = adUnitId;
    switch (state_) {
        case State::Empty:
            state_ = State::Loading;
            // Even a load time of 0 finishes in a later Tick, never inside this call.
            loadLeft_ = settings_.loadSeconds;
            break;
        case State::Ready: Post(Kind::Loaded); break;  // the one in hand answers the request
        case State::Loading:                           // the load under way answers it
        case State::Showing:                           // a new one is asked for after the close
            break;
    }
}

void HouseRewardedVideo::Show() {
    if (state_ != State::Ready) {
        engine::Log::Current().Info("House ads: no video loaded to show");
        return;
    }
    state_ = State::Showing;
    played_ = 0.0F;
    rewarded_ = false;
    player_ = &HouseAdPlayer::Create(engine_, settings_.creative);
    // Fills in the countdown before the first Tick: a 10 second video opens with "Reward in 10 s".
    player_->SetProgress(0.0F, settings_.videoSeconds);
    Post(Kind::Opening);
    Post(Kind::Started);
}

// A set load error wins over the fill rate. Failures go back to Empty, so the next LoadAd can
// start afresh.
void HouseRewardedVideo::FinishLoad() {
    if (!settings_.loadError.empty()) {
        state_ = State::Empty;
        Post(Kind::FailedToLoad, settings_.loadError);
        return;
    }
    // A rate of 1 draws no random number. At 0.3, a draw of 0.29 finds a video and 0.3 does not.
    const bool filled = settings_.fillRate >= 1.0F || random_.value() < settings_.fillRate;
    if (!filled) {
        state_ = State::Empty;
        Post(Kind::FailedToLoad, settings_.noFillMessage);
        return;
    }
    state_ = State::Ready;
    Post(Kind::Loaded);
}

void HouseRewardedVideo::ClosePlayer() {
    if (HouseAdPlayer* p = player_.get()) p->Remove();
    player_.reset();
    // A video is used up by one showing, whether or not it paid, so another LoadAd is needed.
    state_ = State::Empty;
    Post(Kind::Closed);
}

void HouseRewardedVideo::Tick(float unscaledDelta) {
    if (state_ == State::Loading) {
        loadLeft_ -= unscaledDelta;
        if (loadLeft_ <= 0.0F) FinishLoad();
    } else if (state_ == State::Showing) {
        HouseAdPlayer* p = player_.get();
        if (p == nullptr) {
            // The player went with its objects (the engine shutting down): a close without reward.
            ClosePlayer();
        } else {
            // Posted before the close is looked at, so leaving and closing in the same tick are
            // reported in that order.
            if (p->TakeLeftApplication()) Post(Kind::LeftApplication);
            // Checked before time is added: a close at 9.99 of 10 seconds pays nothing, even if
            // this step would have reached the end.
            if (p->closeRequested()) {
                ClosePlayer();
            } else {
                played_ += unscaledDelta;
                p->SetProgress(played_, settings_.videoSeconds);
                // The player stays open after the end until it is closed, so this is reached on
                // later ticks too; the flag keeps the reward to one per showing.
                if (!rewarded_ && played_ >= settings_.videoSeconds) {
                    rewarded_ = true;
                    p->ShowEarned();
                    Post(Kind::Rewarded, {}, {settings_.rewardType, settings_.rewardAmount});
                }
            }
        }
    }
    // Runs in every state, because LoadAd and Show post events outside Tick.
    DeliverPosted();
}

}  // namespace bobblimo

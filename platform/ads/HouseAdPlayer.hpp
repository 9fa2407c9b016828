// The house provider's full-screen video player: an animated promotion drawn over everything,
// a countdown to the reward, a progress bar and a close button that works at any time.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "platform/ads/HouseAdsSettings.hpp"

namespace engine {
class Engine;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class HouseAdPlayer : public engine::Behaviour {
public:
    /// Sits above every other canvas and catches every press.
    static constexpr int kSortOrder = 1000;

    /// Builds the player on an object of its own that survives scene loads ("HouseAdPlayer").
    static HouseAdPlayer& Create(engine::Engine& engine, const HouseAdCreative& creative);

    /// How far the video is: the countdown, the bar and the caption follow.
    void SetProgress(float elapsed, float total);
    /// The video played to its end: the reward is on its way.
    void ShowEarned();
    [[nodiscard]] bool closeRequested() const { return closeRequested_; }
    /// True once after the application lost focus while the player showed.
    bool TakeLeftApplication();
    /// Removes the player.
    void Remove();

    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    struct Floater {
        engine::Ref<engine::GameObject> object;
        float x;
        float speed;
        float phase;
    };
    void Build(const HouseAdCreative& creative);
    void Animate();

    HouseAdCreative creative_;
    float time_ = 0.0F;
    bool closeRequested_ = false;
    bool leftApplication_ = false;
    bool earned_ = false;
    std::vector<Floater> bubbles_;
    engine::Ref<engine::GameObject> hero_;
    engine::Ref<engine::GameObject> prize_;
    engine::Ref<engine::GameObject> title_;
    engine::Ref<engine::Text> caption_;
    engine::Ref<engine::Text> countdown_;
    engine::Ref<engine::Text> status_;
    engine::Ref<engine::UIImage> bar_;
    engine::Ref<engine::UIImage> heroImage_;
};

}  // namespace bobblimo

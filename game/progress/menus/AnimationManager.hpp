// The button handler on every panel: its operations are bound to the panel's buttons and act
// partly by the panel's name.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class AnimationManager final : public engine::Behaviour {
public:
    /// The social sign-in, sign-out and score post; the online side listens.
    static inline engine::Event<> OnFaceBookLogin;
    static inline engine::Event<> OnFaceBookLogout;
    static inline engine::Event<> OnShare;

    /// Play the opening swish when the panel shows.
    bool PlayOnEnable = true;

    /// The close sequence: what closing means depends on the panel.
    void CloseMenu();
    void Next();
    /// By panel: continue a failed level for gems, go to the map, or start the chosen level.
    void Play();
    void Pause();
    void PlayTutorial();
    /// With a life: reload the level; otherwise the life shop. From the pause panel the level is
    /// left mid-play: a life is spent and one more is needed for the new attempt.
    void RestartLevel();
    /// Two more moves and the game resumes (the rewarded-video continue).
    void GoOnFailed();
    void GoToMap();
    void LoseLifeAndGoMap();
    /// In a level: leaving mid-play costs a life, then the map; elsewhere the application quits.
    void Quit();
    void BuyGems();
    void BuyLifeShop();
    /// Refills lives for the price shown in the button's "PriceRefill" child.
    void BuyLife(engine::GameObject& button);
    void ShowAds();
    void ShowGameOver();
    void ShowSettings(engine::GameObject& menuSettings);
    void ShowMenu(engine::GameObject& menu);
    void ShowLoading(engine::GameObject& loading);
    /// `off` is the switch's "off" overlay: shown means sound is off.
    void SoundOff(engine::GameObject& off);
    void MusicOff(engine::GameObject& off);
    void PlaySoundButton();
    /// End of the panel's opening animation.
    void OnFinished();
    void FaceBookLogin();
    void FaceBookLogout();
    void Share();
    void Info() {}

    void OnEnable() override;

private:
    [[nodiscard]] const std::string& PanelName() const;
    void Click() const;
    void Hide();
};

}  // namespace bobblimo

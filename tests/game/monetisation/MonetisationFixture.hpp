// The real map (and, when asked, the real level scene) with the rewarded videos, the shops and the
// prize panels, driven by pointer presses on the buttons a player would press.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/hud/HudBuilder.hpp"
#include "game/monetisation/AdManager.hpp"
#include "game/monetisation/AdsEvents.hpp"
#include "game/common/BoostVariables.hpp"
#include "game/scenes/GameInstall.hpp"
#include "game/scenes/GameSceneBuilder.hpp"
#include "game/scenes/MapSceneFixture.hpp"
#include "platform/ads/AdServices.hpp"
#include "platform/ads/HouseAdPlayer.hpp"
#include "platform/ads/HouseAdService.hpp"

namespace bobblimo::testing {

class MonetisationFixture : public MapSceneFixture {
protected:
    void SetUp() override {
        registerStandInGame = false;
        MapSceneFixture::SetUp();
        GameInstall::RegisterTemplates(*engine_);
        engine_->scenes().Register("game", [](engine::Scene& scene) {
            GameSceneBuilder::Build(scene);
            HudBuilder::Build(scene);
        });
    }

    /// Loads the scene; the rate prompt, which opens every few map visits, is closed as a player would.
    void Load(const std::string& name) {
        MapSceneFixture::Load(name);
        if (Shown("RateUsPannel")) {
            Press("RateUsPannel/Close");
            engine_->Step();
        }
    }

    /// A new run: a fresh engine, store and advertising service (the service reads its settings once per run).
    void FreshRun() {
        TearDown();
        SetUp();
    }

    /// The settings file as the test writes it (it replaces assets/Monetisation.json).
    void Settings(const std::string& json) { engine_->resources().AddText("Monetisation", json); }
    /// House videos that load in `loadSeconds`, play `videoSeconds` and report `reported` coins.
    void HouseAds(float loadSeconds = 0.5F, float videoSeconds = 3.0F, int reported = 10, const std::string& extra = "") {
        Settings(R"({"houseAds": {"loadSeconds": )" + std::to_string(loadSeconds) + R"(, "videoSeconds": )" +
                 std::to_string(videoSeconds) + R"(, "rewardAmount": )" + std::to_string(reported) + extra + "}}");
    }

    [[nodiscard]] HouseRewardedVideo& Video() const {
        auto* house = dynamic_cast<HouseAdService*>(engine_->Service<AdServices>().service());
        EXPECT_NE(house, nullptr);
        return house->houseVideo();
    }
    bool WaitLoaded(float seconds = 5.0F) {
        return engine_->RunUntil([this] { return Video().IsLoaded(); }, static_cast<int>(seconds * 60.0F));
    }
    [[nodiscard]] bool PlayerShown() const { return engine_->Find("HouseAdPlayer") != nullptr; }

    /// The object at `path` (its last names, e.g. "MenuCurrencyShop/Video"), shown or not.
    [[nodiscard]] engine::GameObject* At(const std::string& path) const {
        const auto slash = path.rfind('/');
        const std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
        for (const auto& o : engine_->objects()) {
            if (o->name() != leaf || o->destroyPending()) continue;
            std::string full = o->name();
            for (const engine::Transform* t = o->transform().parent(); t != nullptr; t = t->parent())
                full = t->gameObject().name() + "/" + full;
            if (full.size() >= path.size() && full.compare(full.size() - path.size(), path.size(), path) == 0 &&
                (full.size() == path.size() || full[full.size() - path.size() - 1] == '/'))
                return o.get();
        }
        return nullptr;
    }
    /// How many captured log lines contain `needle`.
    [[nodiscard]] int Logged(const std::string& needle) const {
        int n = 0;
        for (const auto& line : log.Captured())
            if (line.text.find(needle) != std::string::npos) ++n;
        return n;
    }
    /// A press and release in the middle of the button at `path`, which must be showing.
    void Press(const std::string& path) {
        engine::GameObject* obj = At(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is not showing";
        const auto box = obj->GetComponent<engine::UIRect>()->screenRect();
        ASSERT_TRUE(box.has_value()) << path;
        Tap(box->center());
    }
    /// The watch button of the currency shop, from an open shop.
    void WatchInCurrencyShop() {
        Menus().ShowCurrencyShop();
        engine_->Step();
        Press("MenuCurrencyShop/Video");
    }
    /// Plays the showing video to its end and closes the player.
    void WatchToTheEnd() {
        ASSERT_TRUE(PlayerShown());
        const int before = Logged("HandleRewardBasedVideoRewarded");
        ASSERT_TRUE(engine_->RunUntil([&] { return Logged("HandleRewardBasedVideoRewarded") > before; }, 60 * 130));
        engine_->RunFrames(3);
        Press("HouseAdPlayer/Close");
        engine_->RunFrames(3);
        ASSERT_FALSE(PlayerShown());
    }
};

}  // namespace bobblimo::testing

/*
 * Owns access to the run's ad service and feeds it time. Service installs the house provider when
 * the slot is still empty, so another provider must be installed before the first call. The first
 * component to wake becomes THIS, outlives scene changes and initializes the service; its Update
 * then ticks it.
 */
#include "game/monetisation/AdsEvents.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "game/monetisation/MonetisationSettings.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "platform/ads/AdServices.hpp"
#include "platform/ads/HouseAdService.hpp"

namespace bobblimo {

namespace {

/// The fill decisions draw from a stream of their own, so ads never shift the game's numbers.
constexpr std::uint64_t kAdStream = 0xADADADAD5EEDULL;

}  // namespace

IAdService& AdsEvents::Service(engine::Engine& engine) {
    auto& slot = engine.Service<AdServices>();
    if (!slot.installed()) {
        const MonetisationSettings settings = MonetisationSettings::Load(engine.resources());
        slot.Install(std::make_unique<HouseAdService>(engine, settings.houseAds, engine.config().seed ^ kAdStream));
    }
    return *slot.service();
}

void AdsEvents::Awake() {
    // A second copy, for example from a scene loaded again, leaves before it can initialize the
    // service twice.
    if (THIS && THIS.get() != this) {
        engine().Destroy(gameObject());
        return;
    }
    THIS = this;
    engine().DontDestroyOnLoad(gameObject());
    static const LevelEditorBase defaults;
    const LevelEditorBase& settings = LevelEditorBase::THIS != nullptr ? *LevelEditorBase::THIS : defaults;
    admobUIDAndroid = settings.admobUIDAndroid;
    admobUIDIOS = settings.admobUIDIOS;
    Service(engine()).Initialize(admobUIDAndroid);
    engine().log().Info("admob init");
}

void AdsEvents::Update() {
    // Only the kept instance ticks, so time is not counted double.
    if (THIS.get() != this) return;
    Service(engine()).Tick(engine().time().unscaledDeltaTime());
}

}  // namespace bobblimo

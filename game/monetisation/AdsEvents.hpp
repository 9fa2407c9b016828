// Starts the advertising service once per run and drives it from the frame loop, so its
// notifications arrive on the main thread.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class IAdService;

class AdsEvents : public engine::Behaviour {
public:
    /// The first one made; a later copy removes its own object.
    static inline engine::Ref<AdsEvents> THIS;

    std::string admobUIDAndroid;
    std::string admobUIDIOS;

    /// The run's advertising service: the house provider unless another was installed first.
    static IAdService& Service(engine::Engine& engine);

    void Awake() override;
    void Update() override;
};

}  // namespace bobblimo

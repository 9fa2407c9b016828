// The one point of the frame where the online replies arrive: the first Update of every frame
// (its object is made before any other of the first scene and survives scene changes).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

class NetworkDelivery : public engine::Behaviour {
public:
    static inline engine::Ref<NetworkDelivery> Instance;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace bobblimo

// Shows some objects only while signed in (sign-out) and others only while signed out (the
// offline best score), following the online hub's sign-in and sign-out.
#pragma once

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace bobblimo {

/// Sits on a parent that stays active (a panel): the objects it switches may be its children.
class SignedInSwitch : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> signedInOnly;
    std::vector<engine::Ref<engine::GameObject>> signedOutOnly;

    /// Sets every object for the hub's state now.
    void Apply();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Subscription<> login_;
    engine::Subscription<> logout_;
};

}  // namespace bobblimo

// A short message for the player, left by the level on its way back to the map and shown there
// once (a level that could not be loaded).
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
}

namespace bobblimo {

class MapNotice final : public engine::Behaviour {
public:
    /// Seconds before the notice hides by itself.
    static constexpr float kShowSeconds = 4.0F;

    engine::Ref<engine::Text> label;

    /// Shows the message left under StoreKeys::MapNotice, if any, and forgets it.
    void Awake() override;

private:
    engine::Routine HideLater();
};

}  // namespace bobblimo

// Tells the player once on screen that progress cannot be saved, and keeps trying to save.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

/// One sits beside each profile component. While the device store holds changes it could not make
/// durable, it asks the store to save again about once a second (a save never waits on another
/// process, so no frame stalls). The first time the store reports that it cannot save, a short
/// line shows at the top of the screen for a few seconds; it shows again only after saving worked
/// in between.
class SaveNotice : public engine::Behaviour {
public:
    static constexpr double kRetrySeconds = 1.0;
    static constexpr float kShowSeconds = 6.0F;
    /// True once the player was told about the current saving problem (for the whole run).
    static inline bool told = false;

    /// "Progress cannot be saved: the disk is full. The game goes on."
    [[nodiscard]] static std::string Message(std::string_view problem);
    /// The label on screen, while it shows.
    [[nodiscard]] engine::GameObject* label() const { return label_.get(); }

    void Update() override;

private:
    void Show(const std::string& problem);

    double nextTry_ = 0.0;
    engine::Ref<engine::GameObject> label_;
};

}  // namespace bobblimo

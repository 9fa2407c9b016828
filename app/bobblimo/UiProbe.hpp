// Test hook: logs where the clickable things are in window points, so scripts can click them.
#pragma once

#include <map>
#include <string>

#include "engine/core/Behaviour.hpp"

namespace engine {
class ScreenLayout;
}

namespace bobblimo {

/// Lives across scenes. Each frame it gathers the buttons the pointer can reach ("ui: <path>"),
/// the open map nodes ("map: Level<N>"), the launcher and a point to aim at ("field: launcher",
/// "field: aim") and the moves left ("moves: N"). A line is logged once its value has held for
/// `settleFrames` frames (so sliding panels are reported where they stop), and "<key> gone" when
/// it disappears; a button still there after a tap on it is said again once settled. Positions
/// are window points, origin top-left, as X and xdotool count them. Each press and release the
/// game takes is logged as "pointer: down|up at X,Y over <what a press there reaches>", so a
/// script can tell a tap the game never had from one it had.
class UiProbe : public engine::Behaviour {
public:
    explicit UiProbe(const engine::ScreenLayout& layout) : layout_(&layout) {}

    int settleFrames = 12;

    void LateUpdate() override;

private:
    struct Seen {
        std::string value;
        int frames = 0;
        bool logged = false;
        bool present = false;
        bool again = false;  // logged, and to be said again once settled
    };
    void Gather(std::map<std::string, std::string>& now);
    /// Logs this frame's press or release; returns the key of the button a release was over.
    std::string LogPointer();
    [[nodiscard]] std::string WindowPoint(float screenX, float screenY) const;

    const engine::ScreenLayout* layout_;
    std::map<std::string, Seen> seen_;
};

}  // namespace bobblimo

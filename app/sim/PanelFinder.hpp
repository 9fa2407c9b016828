// Finds the opening's panels the simulator closes, as a name search would, without walking every
// object each frame: the objects so named are listed once and the list kept while no object is
// made, freed or renamed.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo::sim {

class PanelFinder {
public:
    /// The panels looked for, in the order they are closed, and the canvas they may hang from.
    static constexpr std::array<std::string_view, 3> kPanels{"PrePlayBanner", "PreTutorial", "MenuTutorial"};
    static constexpr std::string_view kCanvas = "Canvas";

    /// The panel kPanels[index] when it is showing: the first active object of that name, else
    /// the active one of that name under the first active "Canvas" (as `Engine::Find` answers
    /// for the name, then for "Canvas/name").
    engine::GameObject* Shown(const engine::Engine& engine, std::size_t index);

private:
    void Refresh(const engine::Engine& engine);
    static engine::GameObject* FirstShowing(const std::vector<engine::GameObject*>& named);

    std::uint64_t stamp_ = ~std::uint64_t{0};
    std::array<std::vector<engine::GameObject*>, kPanels.size()> panels_;
    std::vector<engine::GameObject*> canvases_;
};

}  // namespace bobblimo::sim

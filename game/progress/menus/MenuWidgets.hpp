// Small builders for interface pieces the menus are made of: panels, labels and buttons.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace bobblimo {

class MenuWidgets {
public:
    /// A hidden full-screen panel under `parent` with a dimmed backdrop and a centred box.
    static engine::GameObject& Panel(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                     engine::Color box = {0.16F, 0.22F, 0.42F, 0.96F});
    /// A text at `position` (reference pixels from the parent's centre).
    static engine::Text& Label(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Vec2 position, engine::Vec2 size = {600, 90},
                               float fontSize = 48.0F);
    /// A coloured box with a caption that calls `onClick` when pressed.
    static engine::Button& ButtonAt(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, engine::Vec2 position, std::function<void()> onClick,
                                    engine::Vec2 size = {420, 120}, engine::Color color = {0.95F, 0.62F, 0.16F, 1.0F});
    /// A plain coloured box (stars, locks, overlays).
    static engine::GameObject& Box(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                   engine::Vec2 position, engine::Vec2 size, engine::Color color);
};

}  // namespace bobblimo

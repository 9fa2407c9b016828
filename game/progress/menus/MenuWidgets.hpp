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
    /// A hidden full-screen panel under `parent` with a dimmed backdrop, a centred box showing
    /// `picture` and the title ribbon ("Header") across the box's top.
    static engine::GameObject& Panel(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                     const std::string& picture = "panel_dark");
    /// A text at `position` (reference pixels from the parent's centre).
    static engine::Text& Label(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                               const std::string& text, engine::Vec2 position, engine::Vec2 size = {600, 90},
                               float fontSize = 48.0F);
    /// A button picture with a caption that calls `onClick` when pressed.
    static engine::Button& ButtonAt(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                    const std::string& caption, engine::Vec2 position, std::function<void()> onClick,
                                    engine::Vec2 size = {420, 120}, const std::string& picture = "button_orange");
    /// A round button showing the icon picture `icon` ("Icon" child) that calls `onClick` when pressed.
    static engine::Button& IconButton(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                      const std::string& icon, engine::Vec2 position, std::function<void()> onClick,
                                      engine::Vec2 size = {120, 120}, const std::string& picture = "button_round_blue");
    /// A picture from the sprite library that does not catch the pointer.
    static engine::GameObject& Picture(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                       engine::Vec2 position, engine::Vec2 size, const std::string& picture);
    /// A plain coloured box (stars, locks, overlays).
    static engine::GameObject& Box(const engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                                   engine::Vec2 position, engine::Vec2 size, engine::Color color);
};

}  // namespace bobblimo

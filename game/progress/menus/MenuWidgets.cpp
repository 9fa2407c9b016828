#include "game/progress/menus/MenuWidgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"

namespace bobblimo {

using engine::GameObject;

engine::GameObject& MenuWidgets::Panel(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                       engine::Color box) {
    GameObject& panel = scene.CreateObject(name, &parent.transform());
    // Hidden before anything is attached, so building it runs none of its show or hide actions.
    panel.SetActive(false);
    panel.AddComponent<engine::UIRect>().Stretch();
    panel.AddComponent<engine::UIImage>().color = {0.0F, 0.0F, 0.0F, 0.55F};
    Box(scene, panel, "Box", {0, 0}, {900, 1100}, box);
    return panel;
}

engine::Text& MenuWidgets::Label(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                 const std::string& text, engine::Vec2 position, engine::Vec2 size, float fontSize) {
    GameObject& obj = scene.CreateObject(name, &parent.transform());
    obj.AddComponent<engine::UIRect>().Place({0.5F, 0.5F}, position, size);
    auto& label = obj.AddComponent<engine::Text>(text);
    label.fontSize = fontSize;
    return label;
}

engine::Button& MenuWidgets::ButtonAt(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                      const std::string& caption, engine::Vec2 position, std::function<void()> onClick,
                                      engine::Vec2 size, engine::Color color) {
    GameObject& obj = Box(scene, parent, name, position, size, color);
    auto& button = obj.AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    if (!caption.empty()) Label(scene, obj, "Caption", caption, {0, 0}, size, 44.0F);
    return button;
}

engine::GameObject& MenuWidgets::Box(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                     engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    GameObject& obj = scene.CreateObject(name, &parent.transform());
    obj.AddComponent<engine::UIRect>().Place({0.5F, 0.5F}, position, size);
    obj.AddComponent<engine::UIImage>().color = color;
    return obj;
}

}  // namespace bobblimo

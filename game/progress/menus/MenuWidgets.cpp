/*
 * Builds menu pieces as new child objects of a given parent, each with a rectangle first and then
 * its image or text. The larger pieces are made from the smaller ones: a panel and a button start
 * from Picture, and an icon button is a button without a caption plus a second picture. Sizes and
 * positions count from the parent's centre, except for the panel itself, which stretches over its
 * parent.
 */
#include "game/progress/menus/MenuWidgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"

namespace bobblimo {

using engine::GameObject;

// The panel is returned still hidden, so the caller can add its contents and behaviours before
// showing it.
engine::GameObject& MenuWidgets::Panel(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                       const std::string& picture) {
    GameObject& panel = scene.CreateObject(name, &parent.transform());
    // Hidden before anything is attached, so building it runs none of its show or hide actions.
    panel.SetActive(false);
    panel.AddComponent<engine::UIRect>().Stretch();
    panel.AddComponent<engine::UIImage>().color = {0.0F, 0.0F, 0.0F, 0.55F};
    // Picture turns pointer catching off, so the box turns it back on; the header stays without
    // it. The box reaches 550 from the centre, and the ribbon, 158 high and centred at 450, covers
    // 371 to 529, just inside that edge.
    Picture(scene, panel, "Box", {0, 0}, {900, 1100}, picture).GetComponent<engine::UIImage>()->raycastTarget = true;
    Picture(scene, panel, "Header", {0, 450}, {740, 158}, "panel_header");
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
                                      engine::Vec2 size, const std::string& picture) {
    GameObject& obj = Picture(scene, parent, name, position, size, picture);
    // Undoes Picture's setting, since a button has to receive the pointer to be pressed.
    obj.GetComponent<engine::UIImage>()->raycastTarget = true;
    auto& button = obj.AddComponent<engine::Button>();
    button.onClick.Add(std::move(onClick));
    // The caption gets the button's full size and sits at its centre. An empty caption creates no
    // child at all, which IconButton relies on to leave the face free for its icon.
    if (!caption.empty()) Label(scene, obj, "Caption", caption, {0, 0}, size, 44.0F);
    return button;
}

engine::Button& MenuWidgets::IconButton(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                        const std::string& icon, engine::Vec2 position, std::function<void()> onClick,
                                        engine::Vec2 size, const std::string& picture) {
    // Everything but the icon comes from ButtonAt. At the default size of 120 the icon is 74.4
    // wide and sits 3.6 off the centre, and both scale with the button.
    engine::Button& button = ButtonAt(scene, parent, name, "", position, std::move(onClick), size, picture);
    // The icon sits a little high, on the button's face above its rim.
    Picture(scene, button.gameObject(), "Icon", {0, size.y * 0.03F}, size * 0.62F, icon);
    return button;
}

engine::GameObject& MenuWidgets::Picture(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                         engine::Vec2 position, engine::Vec2 size, const std::string& picture) {
    GameObject& obj = scene.CreateObject(name, &parent.transform());
    obj.AddComponent<engine::UIRect>().Place({0.5F, 0.5F}, position, size);
    // Decoration must not take presses meant for what lies behind it; builders that need the
    // pointer switch this on afterwards.
    obj.AddComponent<engine::UIImage>(picture).raycastTarget = false;
    return obj;
}

engine::GameObject& MenuWidgets::Box(const engine::Scene& scene, GameObject& parent, const std::string& name,
                                     engine::Vec2 position, engine::Vec2 size, engine::Color color) {
    GameObject& obj = scene.CreateObject(name, &parent.transform());
    obj.AddComponent<engine::UIRect>().Place({0.5F, 0.5F}, position, size);
    // Unlike Picture, this leaves pointer catching at the image's own default.
    obj.AddComponent<engine::UIImage>().color = color;
    return obj;
}

}  // namespace bobblimo

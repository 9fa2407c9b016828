/*
 * Turns the state of pointer button 0 into handler calls and answers whether the pointer is over
 * the interface. Enabled canvases are kept in a list that is sorted front to back for each
 * raycast, and the graphic hit leads up the transform tree to the component that handles it. That
 * component and its canvas are remembered at the press, so later drags and the release reach it
 * without a new search.
 */
#include "engine/ui/UIInput.hpp"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {

UIInput::UIInput(Engine& engine) : engine_(&engine) {
    engine.input().SetPointerOverUITest([this](Vec2 p) { return IsPointerOverUI(p); });
}

UIInput::~UIInput() { engine_->input().SetPointerOverUITest(nullptr); }

void UIInput::Register(Canvas& canvas) {
    // Removing first avoids duplicates and moves a canvas registered again to the end, which puts
    // it in front among equal sort orders.
    Unregister(canvas);
    canvases_.emplace_back(canvas);
}

void UIInput::Unregister(Canvas& canvas) {
    // Entries whose canvas is gone are swept out here too.
    std::erase_if(canvases_, [&canvas](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

// Canvases enabled as A (order 0), B (5), C (0) are read backwards as C, B, A and sorted to B, C,
// A.
std::vector<Canvas*> UIInput::TopFirst() const {
    std::vector<Canvas*> out;
    for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it)
        if (Canvas* c = it->get(); c != nullptr && c->isActiveAndEnabled()) out.push_back(c);
    // Later-enabled canvases are already first among equals; an insertion sort keeps that (and,
    // for the handful of canvases a scene has, needs no buffer of its own as stable_sort does).
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortOrder < out[j]->sortOrder; --j) std::swap(out[j - 1], out[j]);
    return out;
}

Graphic* UIInput::Raycast(Vec2 screenPos) const {
    for (Canvas* c : TopFirst())
        if (Graphic* g = c->Raycast(screenPos)) return g;
    return nullptr;
}

bool UIInput::IsPointerOverUI(Vec2 screenPos) const { return captured_ || Raycast(screenPos) != nullptr; }

Component* UIInput::HandlerFor(const Graphic* hit) {
    if (hit == nullptr) return nullptr;
    for (const Transform* t = &hit->transform(); t != nullptr; t = t->parent()) {
        const GameObject& obj = t->gameObject();
        for (const auto& c : obj.components())
            if (dynamic_cast<PointerHandler*>(c.get()) != nullptr && c->isActiveAndEnabled()) return c.get();
        // Tested after the object's own components, so a handler on the canvas object itself still
        // counts, but none above it does.
        if (obj.GetComponent<Canvas>() != nullptr) break;
    }
    return nullptr;
}

void UIInput::ProcessFrame() {
    const std::uint64_t frame = engine_->time().frameCount();
    if (frame == processedFrame_) return;
    processedFrame_ = frame;

    const Input& input = engine_->input();
    const Vec2 pos = input.mousePosition();
    const bool down = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0);
    const bool up = input.GetMouseButtonUp(0);
    if (!down && !held && !up) captured_ = false;

    if (down) {
        Graphic* hit = Raycast(pos);
        // Set even when no handler is found, so a press on a plain raycast target also counts as
        // over the interface.
        captured_ = hit != nullptr;
        pressed_ = HandlerFor(hit);
        pressCanvas_ = hit != nullptr ? hit->gameObject().GetComponentInParent<Canvas>() : nullptr;
        lastPosition_ = pos;
        if (auto* h = dynamic_cast<PointerHandler*>(pressed_.get()))
            h->OnPointerDown(PointerEventData{pos, pressCanvas_, hit});
    } else if (held && pressed_ && !(pos == lastPosition_)) {
        lastPosition_ = pos;
        if (auto* h = dynamic_cast<PointerHandler*>(pressed_.get()))
            h->OnDrag(PointerEventData{pos, pressCanvas_, Raycast(pos)});
    }

    // Not an else branch: a press and release within one frame gives down, up and click in this
    // one call.
    if (up && pressed_) {
        Graphic* hit = Raycast(pos);
        Component* target = pressed_.get();
        // Cleared before the callbacks run, so the press is already over when the handler's code
        // executes.
        pressed_.reset();
        const PointerEventData data{pos, pressCanvas_, hit};
        if (auto* h = dynamic_cast<PointerHandler*>(target)) {
            h->OnPointerUp(data);
            // OnPointerUp may have hidden or destroyed things; look again before clicking.
            if (target->IsAlive() && target->isActiveAndEnabled() && HandlerFor(hit) == target) h->OnPointerClick(data);
        }
    }
}

}  // namespace engine

/*
 * Turns the current frame into a map of keys and window positions, and logs an entry only once it
 * has held still. LateUpdate drives it: it logs the pointer, has Gather fill a fresh map, then
 * compares that map with seen_, which carries each key's frame count and logged state from one
 * frame to the next. PathOf names interface objects the same way for Gather and LogPointer, and
 * that shared spelling is what lets a release be matched to an entry in seen_.
 */
#include "app/bobblimo/UiProbe.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIInput.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/progress/map/LevelsMap.hpp"
#include "game/progress/map/MapLevel.hpp"

namespace bobblimo {

namespace {

// Walks up to the root, putting each parent's name in front: Play under Menu under Canvas gives
// "Canvas/Menu/Play".
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

/// Whether a press on `hit` goes to `button`.
bool Reaches(const engine::Graphic* hit, const engine::Button& button) {
    // Compares addresses, not names, so a different button lying on top gives false even when its
    // path reads the same.
    return engine::UIInput::HandlerFor(hit) == &button;
}

}  // namespace

// Takes a point in game-area pixels with y counted upwards. With an area at x 100, y 0 and height
// 1920, and a density of 2, the point (540, 480) becomes (540 + 100) / 2 = 320 and (1920 - 480 +
// 0) / 2 = 720, so "320,720". A density of zero or less counts as 1, which keeps the division
// defined.
std::string UiProbe::WindowPoint(float screenX, float screenY) const {
    const engine::Rect& area = layout_->gameArea();
    const engine::Vec2 density = layout_->pixelDensity();
    const float x = (screenX + area.x) / (density.x > 0.0F ? density.x : 1.0F);
    const float y = (area.height - screenY + area.y) / (density.y > 0.0F ? density.y : 1.0F);
    return std::to_string(static_cast<int>(std::lround(x))) + "," + std::to_string(static_cast<int>(std::lround(y)));
}

// Expects an empty map. The early returns leave out whatever depends on the missing object, and
// LateUpdate then treats those keys as gone: without a camera only buttons are listed, without a
// controller no moves or field points.
void UiProbe::Gather(std::map<std::string, std::string>& now) {
    engine::Engine& e = engine();
    const engine::Input& input = e.input();
    if (e.HasService<engine::UIInput>()) {
        const auto& ui = e.Service<engine::UIInput>();
        for (engine::Button* button : e.FindObjectsOfType<engine::Button>()) {
            if (!button->isActiveAndEnabled() || !button->interactable) continue;
            const auto* rect = button->gameObject().GetComponent<engine::UIRect>();
            const auto box = rect != nullptr ? rect->screenRect() : std::nullopt;
            if (!box || box->empty()) continue;
            const engine::Vec2 c = box->center();
            // Only what a click there would reach: not covered by another panel, inside the game area.
            if (!layout_->InsideGameArea(c)) continue;
            // Only the centre is tested, so a button covered there is left out even if its edges
            // are free.
            if (!Reaches(ui.Raycast(c), *button)) continue;
            now["ui: " + PathOf(button->gameObject())] = WindowPoint(c.x, c.y);
        }
    }

    const engine::Camera* camera = engine::Camera::main(e);
    if (camera == nullptr) return;
    if (const auto* map = e.FindObjectOfType<LevelsMap>(); map != nullptr && map->IsClickEnabled) {
        for (const auto& level : map->levels) {
            if (!level || level->IsLocked) continue;
            const engine::Vec3 s = camera->WorldToScreenPoint(level->transform().position());
            if (!layout_->InsideGameArea(s.xy()) || input.IsPointerOverUI(s.xy())) continue;
            now["map: Level" + std::to_string(level->Number)] = WindowPoint(s.x, s.y);
        }
    }

    const mainscript* controller = mainscript::Instance.get();
    if (controller == nullptr) return;
    // The number sits in the key and the value stays empty, so each change of the count makes a
    // new key that has to settle by itself.
    now["moves: " + std::to_string(static_cast<int>(LevelData::LimitAmount()))] = "";
    if (!controller->boxCatapult) return;
    const engine::Vec3 launcher = controller->boxCatapult->transform().position();
    const engine::Vec3 s = camera->WorldToScreenPoint(launcher);
    now["field: launcher"] = WindowPoint(s.x, s.y);
    // The launcher is reported in any game state, the aim point only while a shot can be played.
    if (GameEvent::GameStatus() != GameState::Playing) return;
    // A little right of straight up, halfway between the lowest aim and the top of the view (the
    // shot takes aims below 6).
    const float top = std::fmin(camera->viewRect().yMax() - 0.5F, 5.5F);
    // With a view top of 7 the upper limit is min(6.5, 5.5) = 5.5; a lowest line at -2.5 then puts
    // the aim at y = (-2.5 + 5.5) / 2 = 1.5.
    const engine::Vec3 aim = camera->WorldToScreenPoint({launcher.x + 0.4F, (controller->lowerLineAngle + top) * 0.5F, 0.0F});
    if (layout_->InsideGameArea(aim.xy()) && !input.IsPointerOverUI(aim.xy()))
        now["field: aim"] = WindowPoint(aim.x, aim.y);
}

// The returned key must be spelled exactly as Gather spells it, "ui: " and the path. It is empty
// for a plain press or a release elsewhere, and so matches no entry.
std::string UiProbe::LogPointer() {
    engine::Engine& e = engine();
    const engine::Input& input = e.input();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    if (!down && !up) return {};
    const engine::Vec2 p = input.mousePosition();
    std::string over = "nothing";
    std::string released;
    if (e.HasService<engine::UIInput>()) {
        if (const engine::Component* handler = engine::UIInput::HandlerFor(e.Service<engine::UIInput>().Raycast(p))) {
            over = PathOf(handler->gameObject());
            // The handler can be a component other than a button; Gather lists no "ui: " key for
            // those, so none is returned.
            if (up && dynamic_cast<const engine::Button*>(handler) != nullptr) released = "ui: " + over;
        } else if (input.IsPointerOverUI(p)) {
            over = "the interface";
        }
    }
    // A press and release within one frame share a single line.
    const char* what = down && up ? "down and up" : down ? "down" : "up";
    e.log().Info(std::string("pointer: ") + what + " at " + WindowPoint(p.x, p.y) + " over " + over);
    return released;
}

void UiProbe::LateUpdate() {
    const std::string released = LogPointer();
    std::map<std::string, std::string> now;
    Gather(now);
    engine::Log& log = engine().log();
    // Marks every entry absent first; those the loop below does not find again are dropped at the
    // end.
    for (auto& [key, seen] : seen_) seen.present = false;
    for (const auto& [key, value] : now) {
        Seen& seen = seen_[key];
        seen.present = true;
        if (seen.value != value || seen.frames == 0) {
            seen.value = value;
            seen.frames = 0;
            seen.logged = false;
            seen.again = false;
        } else if (key == released && seen.logged) {
            // Still there after a tap on it (the teaching panel's next page, a tap that did
            // nothing): said again once it has settled, for a script waiting past its tap.
            seen.frames = 0;
            seen.again = true;
        }
        // The frame that resets the count is itself counted, so with settleFrames at 12 a value is
        // logged on its twelfth frame in a row. After that the logged flag keeps it quiet until it
        // moves or is tapped.
        if (++seen.frames >= settleFrames && (!seen.logged || seen.again)) {
            log.Info(value.empty() ? key : key + " at " + value);
            seen.logged = true;
            seen.again = false;
        }
    }
    for (auto it = seen_.begin(); it != seen_.end();) {
        if (it->second.present) {
            ++it;
            continue;
        }
        // An entry that vanished before settling was never announced, so its end is not either.
        // Going from 20 moves to 19 drops "moves: 20" silently.
        if (it->second.logged && it->first.rfind("moves: ", 0) != 0) log.Info(it->first + " gone");
        it = seen_.erase(it);
    }
}

}  // namespace bobblimo

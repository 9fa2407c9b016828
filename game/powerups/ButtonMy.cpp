/*
 * Turns a fresh press near this object into a swap of the launcher's bubbles. Each frame Update
 * takes the first touch, or the mouse when there is no touch, drops presses over the interface and
 * measures the distance to the object in world units. OnPress then checks the game state.
 */
#include "game/powerups/ButtonMy.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/playfield/LauncherSwap.hpp"

namespace bobblimo {

void ButtonMy::Update() {
    engine::Input& input = engine().input();
    engine::Vec2 screen{};
    bool pressed = false;
    if (input.touchCount() > 0) {
        const engine::Touch touch = input.GetTouch(0);
        // Only the frame in which a touch begins counts, so a held finger swaps once.
        pressed = touch.phase == engine::TouchPhase::Began;
        screen = touch.position;
    } else if (input.GetMouseButtonDown(0)) {
        pressed = true;
        screen = input.mousePosition();
    }
    if (!pressed || input.IsPointerOverUI(screen)) return;
    const engine::Camera* camera = engine::Camera::main(engine());
    if (camera == nullptr) return;
    const engine::Vec2 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0F}).xy();
    if ((world - transform().position().xy()).Length() > radius) return;
    OnPress();
}

void ButtonMy::OnPress() {
    if (GameEvent::GameStatus() != GameState::Playing) return;
    if (mainscript* controller = mainscript::Instance.get()) LauncherSwap::ChangeBoost(*controller);
}

}  // namespace bobblimo

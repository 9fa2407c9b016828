/*
 * Exchanges the bubbles of the two launcher cells. The guards run first and refuse without
 * changing anything; after them both bubbles start gliding to each other's cell while the
 * bookkeeping is switched at once. From then on the cells and the controller already name the new
 * launcher bubble, although it is still moving. Its arrival is reported to its bouncer, and
 * Square::waitForAnim, raised here, refuses further swaps for as long as it stays up.
 */
#include "game/playfield/LauncherSwap.hpp"

#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/common/SoundBase.hpp"

namespace bobblimo {

namespace {

Square* Cell(const engine::Ref<engine::GameObject>& obj) { return obj ? obj->GetComponent<Square>() : nullptr; }

void ShowPicture(Ball& b, bool on) {
    if (engine::SpriteRenderer* picture = b.sprite()) picture->SetEnabled(on);
}

}  // namespace

bool LauncherSwap::ChangeBoost(mainscript& controller) {
    Square* launcher = Cell(controller.boxCatapult);
    Square* second = Cell(controller.boxSecond);
    Ball* current = launcher != nullptr ? launcher->Busy() : nullptr;
    Ball* next = second != nullptr ? second->Busy() : nullptr;
    if (current == nullptr || next == nullptr) return false;
    if (current->powerUp != Powerups::NONE || mainscript::bounceToCatapult) return false;
    // One swap at a time: the one before must have brought its bubble into the launcher.
    if (Square::waitForAnim || !current->newBall) return false;
    mainscript::bounceToCatapult = true;

    if (launcher->aim_boost_effect) launcher->aim_boost_effect->SetActive(false);
    if (SoundBase* bank = SoundBase::Instance.get(); bank != nullptr && !bank->swish.empty())
        bank->PlaySound(bank->swish.front());
    Square::waitForAnim = true;

    // The guard above wants newBall on the launcher bubble, so a bubble that has left the launcher
    // cannot pass it again until the flag is set anew.
    current->newBall = false;
    engine::SpriteRenderer* currentPicture = current->sprite();
    engine::SpriteRenderer* nextPicture = next->sprite();
    if (currentPicture != nullptr && nextPicture != nullptr) std::swap(currentPicture->sortingOrder, nextPicture->sortingOrder);
    ShowPicture(*current, true);

    engine::Engine& engine = controller.engine();
    const engine::Vec3 launcherAt = launcher->transform().position();
    const engine::Vec3 secondAt = second->transform().position();
    engine::TweenOptions intoLauncher;
    intoLauncher.ease = engine::Ease::Linear;
    // Held as a Ref because the tween ends 0.3 seconds later, when the bubble may be gone.
    const engine::Ref<bouncer> arriving = next->gameObject().GetComponent<bouncer>();
    intoLauncher.onComplete = [arriving] {
        if (arriving) arriving->newBall();
    };
    // Only x and y travel; each bubble keeps its own z.
    engine.tweens().MoveTo(next->gameObject(), {launcherAt.x, launcherAt.y, next->transform().position().z}, kSeconds,
                           intoLauncher);
    engine::TweenOptions out;
    out.ease = engine::Ease::Linear;
    engine.tweens().MoveTo(current->gameObject(), {secondAt.x, secondAt.y, current->transform().position().z}, kSeconds,
                           out);

    // The slots take the bubbles directly, as the slot logic does.
    launcher->busy = next;
    second->busy = current;
    controller.lauchingBall = next;
    ShowPicture(*next, false);
    ShowPicture(*current, true);

    mainscript::OnCharacterAnim.Raise(std::string(ToString(next->itemKind().color)));
    // This flag is up only during the call itself; waitForAnim covers the time of the glide.
    mainscript::bounceToCatapult = false;
    return true;
}

}  // namespace bobblimo

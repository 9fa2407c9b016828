/*
 * On a tall screen, places the pot and the meshes anew and swaps the ordinary layout objects for
 * the tall ones; on other screens the scene stays as built.
 */
#include "game/presentation/MultiresolutionObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/presentation/TallScreen.hpp"

namespace bobblimo {

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool visible) {
    if (o) o->SetActive(visible);
}
}  // namespace

void MultiresolutionObject::Start() {
    x = 800.0F;
    y = 480.0F;
    if (!TallScreen::Is(engine().screenSize())) return;
    // The pot is placed relative to its parent, the meshes in world space.
    if (Pot) Pot->transform().SetLocalPosition(kTallPotPosition);
    if (Meshes) Meshes->transform().SetPosition(kTallMeshesPosition);
    Show(CanvasPotsAll, false);
    Show(CupsAll, false);
    Show(CanvasAll, false);
    Show(CanvasPotsX, true);
    Show(CupsX, true);
    Show(CanvasX, true);
}

}  // namespace bobblimo

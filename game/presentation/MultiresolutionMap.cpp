#include "game/presentation/MultiresolutionMap.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/presentation/TallScreen.hpp"

namespace bobblimo {

void MultiresolutionMap::Start() {
    // The desktop window has no screen rotation to allow.
    x = 800.0F;
    y = 480.0F;
    const bool tall = TallScreen::Is(engine().screenSize());
    if (CanvasAll) CanvasAll->SetActive(!tall);
    if (CanvasX) CanvasX->SetActive(tall);
}

}  // namespace bobblimo

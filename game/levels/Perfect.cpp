/*
 * Shows one picture drawn at random each time the object is enabled, resizes the rect to that
 * picture if the library finds it, and starts a coroutine that switches the object off again.
 */
#include "game/levels/Perfect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"

namespace bobblimo {

void Perfect::OnEnable() {
    if (!images.empty())
        if (auto* image = gameObject().GetComponent<engine::UIImage>()) {
            // Needs a Range that leaves out its upper bound: with three pictures the index must
            // stay within 0 to 2.
            image->sprite = images[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(images.size())))];
            // Sized to its picture.
            if (auto* rect = gameObject().GetComponent<engine::UIRect>())
                if (const auto* sprite = engine().Service<engine::SpriteLibrary>().Find(image->sprite))
                    rect->sizeDelta = {static_cast<float>(sprite->image.width()), static_cast<float>(sprite->image.height())};
        }
    StartCoroutine(HideLater());
}

engine::Routine Perfect::HideLater() {
    co_await engine::WaitForSeconds{kShowSeconds};
    gameObject().SetActive(false);
}

}  // namespace bobblimo

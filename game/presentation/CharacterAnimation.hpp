// A flip-book on an interface picture: shows its sprites in turn for as long as it lives.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class UIImage;
}

namespace bobblimo {

class CharacterAnimation final : public engine::Behaviour {
public:
    std::vector<std::string> sprites;
    /// Seconds per picture.
    float animationSpeed = 0.1F;
    /// The picture it drives; the object's own UIImage when left empty.
    engine::Ref<engine::UIImage> image;

    void OnEnable() override;

private:
    engine::Routine Flip();
};

}  // namespace bobblimo

// The panel before a level's tutorial: closing it starts the tutorial phase.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class UIImage;
}

namespace bobblimo {

class PreTutorial : public engine::Behaviour {
public:
    std::vector<std::string> pictures;
    engine::Ref<engine::UIImage> image;

    void Stop();

    void OnEnable() override;
};

}  // namespace bobblimo

// The banner before play (the pre-level banner): shows the level's goal; when it ends the tutorial
// phase starts, which turns into play.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
class UIImage;
}

namespace bobblimo {

class PreTutorial : public engine::Behaviour {
public:
    /// Goal pictures by goal type (top, round, rescue).
    std::vector<std::string> pictures;
    engine::Ref<engine::UIImage> image;
    /// The goal in words, when the banner has a place for it.
    engine::Ref<engine::Text> goal;
    /// Seconds after which the banner ends by itself; 0 waits for its button.
    float autoCloseAfter = 0.0F;

    /// Ends the banner: the tutorial phase, and the banner hides.
    void Stop();

    void OnEnable() override;

private:
    engine::Routine CloseLater();
};

}  // namespace bobblimo

// The tutorial panel: the picture and text for the level being played, or straight on to play.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class Tutorial : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::UIImage> picture;
    std::vector<std::string> pictures;  // sprite names
    std::vector<std::string> labels;

    /// The entry of `labels` and `pictures` for a level: 1–8 give 0–7; 11, 15, 17, 26, 41 give 8–12.
    [[nodiscard]] static std::optional<int> EntryForLevel(int level);

    void Start() override;
};

}  // namespace bobblimo

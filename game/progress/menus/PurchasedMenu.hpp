// The panel shown after a boost was bought: the boost's picture and its text.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "game/common/BoostType.hpp"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class PurchasedMenu : public engine::Behaviour {
public:
    std::vector<std::string> sprites;  // by entry: colour, aim, extra bubble
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::Text> text;
    std::vector<std::string> strings;

    /// The entry of a boost: 2 for the extra bubble, 0 for colour, 1 for aim; -1 for anything else.
    [[nodiscard]] static int EntryForBoost(BoostType bType);
    /// Shows that boost's picture at twice its size and its text.
    void SetIconSprite(BoostType bType);
};

}  // namespace bobblimo

// The panel shown after a boost was bought: the boost's picture and its text.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

#include <string>
#include <vector>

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

    /// The entry of a boost (0 extra bubble, 1 colour, 2 aim): 2, 0, 1; -1 for anything else.
    [[nodiscard]] static int EntryForBoost(int bType);
    /// Shows that boost's picture at twice its size and its text.
    void SetIconSprite(int bType);
};

}  // namespace bobblimo

// The reward popup's pictures: title, icon and the picture behind it, chosen by reward (0 gems, 1 life).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class RewardIcon : public engine::Behaviour {
public:
    std::vector<std::string> spritesTitle;
    std::vector<std::string> sprites;
    std::vector<std::string> TitleSprie;
    engine::Ref<engine::UIImage> icon;
    engine::Ref<engine::UIImage> TitleDes;
    engine::Ref<engine::UIImage> Title;
    engine::Ref<engine::Text> text;

    /// `Title`, `icon` and `TitleDes` show entry i of their lists; an entry that is not there
    /// leaves that picture as it was.
    void SetIconSprite(int i);
};

}  // namespace bobblimo

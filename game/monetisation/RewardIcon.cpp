/*
 * Switches the reward popup's three pictures to one reward index. Pick checks each image and its
 * list separately, so a short list or an absent image affects that picture alone.
 */
#include "game/monetisation/RewardIcon.hpp"

#include "engine/ui/UIImage.hpp"

namespace bobblimo {

namespace {

void Pick(const engine::Ref<engine::UIImage>& image, const std::vector<std::string>& list, int i) {
    if (image && i >= 0 && static_cast<std::size_t>(i) < list.size()) image->sprite = list[static_cast<std::size_t>(i)];
}

}  // namespace

void RewardIcon::SetIconSprite(int i) {
    Pick(Title, spritesTitle, i);
    Pick(icon, sprites, i);
    Pick(TitleDes, TitleSprie, i);
}

}  // namespace bobblimo

// What every rewarded-video grant shares: the reward popup with its picture, and closing a shop.
#pragma once

#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}

namespace bobblimo {

class RewardDelivery {
public:
    static constexpr int kGemsPicture = 0;
    static constexpr int kLifePicture = 1;

    /// Shows the menu controller's reward popup with picture `picture` of its RewardIcon.
    static void ShowPopup(int picture);
    /// The panel's own close sequence, when it is open.
    static void Close(const engine::Ref<engine::GameObject>& panel);
    /// `AddGems(count)`, popup picture 0, the currency shop closed.
    static void GetCoins(int count);
    /// A life (all of them with `all`), popup picture 1, the life shop closed.
    static void GetLifes(bool all);
};

}  // namespace bobblimo

// The sound-bank clips the menus play; silent when the scene has no sound bank.
#pragma once

namespace bobblimo {

class MenuSounds {
public:
    static void Click();
    /// 0 when a panel opens, 1 when it closes.
    static void Swish(int index);
    static void Coins();
    static void GameOver();
    static void Hit();
};

}  // namespace bobblimo

// The win sequence's handling of single bubbles: a bonus shot into the sky, and a drop from the field.
#pragma once

namespace bobblimo {

class Ball;

class BonusShot {
public:
    /// Fires `ball` upward as a bonus shot; 0.6 s later it pops with its score.
    static void Push(Ball& ball);
    /// Lets a bubble of the field fall.
    static void Fall(Ball& ball);

    static constexpr float kPopDelay = 0.6F;
};

}  // namespace bobblimo

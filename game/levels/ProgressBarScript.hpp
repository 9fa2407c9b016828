// The score bar of the HUD, with the markers of the first two star thresholds.
#pragma once

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Slider;
}

namespace bobblimo {

class ProgressBarScript final : public engine::Behaviour {
public:
    static inline engine::Ref<ProgressBarScript> Instance;

    engine::Ref<engine::Slider> slider;
    /// The slider's value at start: a full bar.
    float maxWidth = 1.0F;

    /// The bar at fraction `x` of the full value; more than full shows full.
    void UpdateDisplay(float x);
    /// Gap kept to the moves badge on the left and the goal icon on the right.
    static constexpr float kNeighbourGap = 10.0F;
    /// The least distance between two star marks, in mark widths.
    static constexpr float kMarkApart = 0.8F;

    /// Puts "Star1" and "Star2" where their thresholds lie along the bar, and "Star3" at its end.
    void PlaceStars();
    /// Narrows and moves the bar so it stays clear of "MovesBadge" and "Target_Icon" beside it
    /// (on narrow screens the corners come closer to the middle); never wider than it was built.
    void FitBetweenNeighbours();
    /// Local x of a marker on a bar `width` wide for `star` out of `star3` (whole percent).
    [[nodiscard]] static float MarkerX(float width, int star, int star3);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace bobblimo

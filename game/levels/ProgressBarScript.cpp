/*
 * Drives the score slider and lays out the bar around it. Start takes the slider's initial value
 * as the full value, empties the bar, fits it between its neighbours and then places the star
 * marks. Later score changes come in through UpdateDisplay as a fraction of full.
 */
#include "game/levels/ProgressBarScript.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/levels/LevelData.hpp"

namespace bobblimo {

void ProgressBarScript::Start() {
    Instance = this;
    if (!slider) slider = gameObject().GetComponent<engine::Slider>();
    // Must be read before the bar is emptied on the next line, or the full value would be lost.
    if (slider) maxWidth = slider->value();
    UpdateDisplay(0.0F);
    // Comes before PlaceStars, which measures the marks against the width this call may have
    // narrowed.
    FitBetweenNeighbours();
    PlaceStars();
}

void ProgressBarScript::OnDestroy() {
    // A newer bar may have taken over Instance; only the current holder clears it.
    if (Instance.get() == this) Instance.reset();
}

void ProgressBarScript::UpdateDisplay(float x) {
    if (!slider) return;
    float value = maxWidth * x;
    // Written as a negated "less than" so that a NaN also ends up as a full bar.
    if (!(value < maxWidth)) value = maxWidth;
    slider->SetValue(value);
}

float ProgressBarScript::MarkerX(float width, int star, int star3) {
    if (star3 <= 0) return 0.0F;
    // The integer division drops the fraction: 1000 of 3000 gives 33 percent, which on a bar 200
    // wide is 66 - 100 = -34, measured from the bar's middle.
    const int percent = (star * 100) / star3;
    return width * static_cast<float>(percent) / 100.0F - width / 2.0F;
}

void ProgressBarScript::FitBetweenNeighbours() {
    auto* rect = gameObject().GetComponent<engine::UIRect>();
    const engine::Transform* parent = transform().parent();
    if (rect == nullptr || parent == nullptr) return;
    const engine::Transform* badge = parent->Find("MovesBadge");
    const engine::Transform* icon = parent->Find("Target_Icon");
    const auto own = rect->canvasRect();
    if (badge == nullptr || icon == nullptr || !own) return;
    const auto* badgeRect = badge->gameObject().GetComponent<engine::UIRect>();
    const auto* iconRect = icon->gameObject().GetComponent<engine::UIRect>();
    const auto left = badgeRect != nullptr ? badgeRect->canvasRect() : std::nullopt;
    const auto right = iconRect != nullptr ? iconRect->canvasRect() : std::nullopt;
    if (!left || !right) return;
    const float from = left->xMax() + kNeighbourGap;
    const float to = right->x - kNeighbourGap;
    if (to <= from) return;
    const float width = std::min(rect->sizeDelta.x, to - from);
    const float centre = own->x + own->width / 2.0F;
    // The width is at most the free span, so the lower bound doesn't pass the upper. With free
    // space from 100 to 300 and a bar 260 wide, the width becomes 200 and both bounds are 200; a
    // centre at 210 then moves by -10.
    const float placed = std::clamp(centre, from + width / 2.0F, to - width / 2.0F);
    rect->sizeDelta.x = width;
    rect->anchoredPosition.x += placed - centre;
}

void ProgressBarScript::PlaceStars() {
    const auto* rect = gameObject().GetComponent<engine::UIRect>();
    const float width = rect != nullptr ? rect->sizeDelta.x : 0.0F;
    // The third star ends the bar, inside it.
    float next = width / 2.0F;
    float markerWidth = 0.0F;
    if (engine::Transform* third = transform().Find("Star3"))
        if (auto* marker = third->gameObject().GetComponent<engine::UIRect>()) {
            markerWidth = marker->sizeDelta.x;
            marker->anchoredPosition.x = width / 2.0F - markerWidth / 2.0F;
            next = marker->anchoredPosition.x;
        }
    // Star3 has its place by now; only the two lower marks need this threshold as a divisor.
    if (LevelData::star3 <= 0) {
        engine().log().Warning("The level has no third star threshold; the star markers stay put");
        return;
    }
    // Thresholds close together would stack their marks: each stays far enough left of the next
    // one to be seen.
    const float apart = kMarkApart * markerWidth;
    const std::array<int, 2> thresholds{LevelData::star1, LevelData::star2};
    // Runs from Star2 down to Star1, since each mark is limited by the one to its right.
    for (std::size_t i = thresholds.size(); i-- > 0;) {
        const std::string markerName = "Star" + std::to_string(i + 1);
        float x = MarkerX(width, thresholds[i], LevelData::star3);
        // On a bar 200 wide with marks 20 wide, Star3 sits at 90 and the spacing is 16. A second
        // threshold at 95 percent would also land on 90 and is pulled back to 74.
        if (markerWidth > 0.0F) x = std::min(x, next - apart);
        for (engine::Transform* child : transform().children()) {
            if (child->gameObject().name() != markerName) continue;
            const engine::Vec3 p = child->localPosition();
            child->SetLocalPosition({x, p.y, 0.0F});
        }
        next = x;
    }
}

}  // namespace bobblimo

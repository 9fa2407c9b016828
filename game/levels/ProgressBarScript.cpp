#include "game/levels/ProgressBarScript.hpp"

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
    if (slider) maxWidth = slider->value();
    UpdateDisplay(0.0F);
    PlaceStars();
}

void ProgressBarScript::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ProgressBarScript::UpdateDisplay(float x) {
    if (!slider) return;
    float value = maxWidth * x;
    if (!(value < maxWidth)) value = maxWidth;
    slider->SetValue(value);
}

float ProgressBarScript::MarkerX(float width, int star, int star3) {
    if (star3 <= 0) return 0.0F;
    const int percent = (star * 100) / star3;
    return width * static_cast<float>(percent) / 100.0F - width / 2.0F;
}

void ProgressBarScript::PlaceStars() {
    const auto* rect = gameObject().GetComponent<engine::UIRect>();
    const float width = rect != nullptr ? rect->sizeDelta.x : 0.0F;
    if (LevelData::star3 <= 0) {
        engine().log().Warning("The level has no third star threshold; the star markers stay put");
        return;
    }
    const std::array<int, 2> thresholds{LevelData::star1, LevelData::star2};
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const std::string markerName = "Star" + std::to_string(i + 1);
        for (engine::Transform* child : transform().children()) {
            if (child->gameObject().name() != markerName) continue;
            const engine::Vec3 p = child->localPosition();
            child->SetLocalPosition({MarkerX(width, thresholds[i], LevelData::star3), p.y, 0.0F});
        }
    }
}

}  // namespace bobblimo

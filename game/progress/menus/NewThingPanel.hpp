// The teaching panel before play: one new thing at a time (its picture and one sentence); when the
// last is seen, the banner's end goes on as usual and play starts.
#pragma once

#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "game/progress/menus/NewThings.hpp"

namespace engine {
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace bobblimo {

class NewThingPanel : public engine::Behaviour {
public:
    /// How far right of the centre the lamp's picture moves to make room for its colour.
    static constexpr float kLampShift = 170.0F;

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::UIImage> picture;
    engine::Ref<engine::UIImage> decoration;
    /// Lamps: the bubble of the charging colour, and the arrow from it to the lamp.
    engine::Ref<engine::UIImage> charge;
    engine::Ref<engine::GameObject> chargeArrow;

    /// Shows the panel when the level brings something this profile has not been taught; false
    /// (and nothing shown) otherwise, or when teaching is switched off.
    bool Begin();
    /// The next lesson, or, after the last, the start of play.
    void Next();
    [[nodiscard]] const NewThing* current() const {
        return index_ < lessons_.size() ? &lessons_[index_] : nullptr;
    }

private:
    void ShowCurrent();
    std::vector<NewThing> lessons_;
    std::size_t index_ = 0;
};

}  // namespace bobblimo

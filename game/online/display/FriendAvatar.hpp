// A friend's picture on the map, beside the node of the level the friend has reached.
#pragma once

#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SpriteRenderer;
}

namespace bobblimo {

struct FriendData;

/// The object's own sprite is the frame; `image` (a child) shows the picture, sized to
/// `pictureSize` world units and centred on the frame whatever the picture's size and pivot.
/// Hidden until the record's picture is there; then it stands at the world position of the map
/// node of the record's `level` minus `offset`, or stays where it is without such a node.
class FriendAvatar : public engine::Behaviour {
public:
    engine::Ref<engine::SpriteRenderer> image;
    float pictureSize = 0.8F;
    engine::Vec3 offset{1.0F, 1.0F, 0.0F};

    [[nodiscard]] const std::shared_ptr<FriendData>& friendData() const { return friendData_; }
    /// Takes the record and shows it once its picture is present (again for each call, so a new
    /// level moves the picture).
    void SetFriendData(std::shared_ptr<FriendData> record);

    void OnEnable() override;

private:
    engine::Routine ShowWhenPictured();
    void Show();
    void SetShown(bool shown);

    std::shared_ptr<FriendData> friendData_;
    engine::RoutineHandle waiting_;
};

}  // namespace bobblimo

// The game scene's background picture, one of `pictures` by the level being played.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"

namespace bobblimo {

class Background final : public engine::Component {
public:
    /// Sprite names, one for every 20 levels.
    std::vector<std::string> pictures;

    /// The entry to show for `level` with `count` pictures; none keeps the scene's picture.
    [[nodiscard]] static std::optional<std::size_t> PictureIndex(int level, std::size_t count);

    /// Only in the game scene, with a play controller: the picture for its current level.
    void OnEnable() override;
    /// Again when OnEnable found no controller or no pictures yet (a builder fills them after adding).
    void Start() override;

private:
    bool Apply();
    bool applied_ = false;
};

}  // namespace bobblimo

// The engine's frame drawer for a game with sprites: hands each frame to the Renderer service.
#pragma once

#include "engine/core/FrameDrawer.hpp"

namespace engine {

class SpriteDrawer final : public FrameDrawer {
public:
    void DrawFrame(Engine& engine) override;
};

}  // namespace engine

// What the engine calls in the drawing point of a frame; the render layer provides it.
#pragma once

namespace engine {

class Engine;

class FrameDrawer {
public:
    FrameDrawer() = default;
    virtual ~FrameDrawer() = default;
    FrameDrawer(const FrameDrawer&) = delete;
    FrameDrawer& operator=(const FrameDrawer&) = delete;
    virtual void DrawFrame(Engine& engine) = 0;
};

}  // namespace engine

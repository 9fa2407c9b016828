// Finds out whether SDL's accelerated renderer would really draw on the CPU.
#pragma once

#include <SDL.h>

namespace engine {

class SdlRendererProbe {
public:
    /// True when `renderer` is not hardware drawn: flagged so by SDL, or OpenGL on Mesa's
    /// software rasterisers (llvmpipe, softpipe). SDL's own software renderer is faster then.
    static bool RunsOnCpu(SDL_Renderer* renderer);

    /// Asks the same of a throwaway accelerated renderer in a child process, before this process
    /// loads any GL driver (a CPU driver stays resident once loaded, costing ~70 MB). Call it
    /// before the video subsystem starts. False when the probe cannot tell; true at once when there is
    /// no graphics device to ask.
    static bool AcceleratedDrawsOnCpu();

    /// True on a Linux machine with no graphics device node at all (a server, a container,
    /// Xvfb): then no child is needed to know the answer.
    static bool NoGraphicsDevice();
};

}  // namespace engine

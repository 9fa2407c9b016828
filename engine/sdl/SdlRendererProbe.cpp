/*
 * Tells whether an accelerated SDL renderer would draw on the CPU. A missing graphics device
 * settles it at once; otherwise a forked child creates a hidden window and renderer, judges it
 * with RunsOnCpu and sends one character back through a pipe. '1' means CPU, '0' means hardware
 * and '?' means undecided, which callers get as false.
 */
#include "engine/sdl/SdlRendererProbe.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <system_error>

namespace engine {

bool SdlRendererProbe::RunsOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_ACCELERATED) == 0U) return true;
    const std::string name = info.name != nullptr ? info.name : "";
    // The prefix also matches "opengles2"; other accelerated drivers have no GL string to ask for
    // and count as hardware.
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (getString == nullptr) return false;
    constexpr unsigned int kGlRenderer = 0x1F01U;
    const unsigned char* text = getString(kGlRenderer);
    if (text == nullptr) return false;
    const std::string gl(reinterpret_cast<const char*>(text));
    return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos;
}

bool SdlRendererProbe::NoGraphicsDevice() {
#if defined(__linux__)
    // Every GPU driver on Linux opens a node under /dev/dri (Mesa, AMD, Intel, Nouveau) or
    // /dev/nvidia0 (NVIDIA's own); without one, OpenGL can only be a CPU rasteriser.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
    std::filesystem::directory_iterator it("/dev/dri", ec);
    // A missing or unreadable folder sets `ec`, and an empty one yields the end iterator; both
    // count as no device.
    return ec || it == std::filesystem::directory_iterator();
#else
    return false;
#endif
}

bool SdlRendererProbe::AcceleratedDrawsOnCpu() {
    if (NoGraphicsDevice()) return true;
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        // The child opens its own display connection and never returns into the game.
        close(fds[0]);
        char answer = '?';
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
            SDL_Renderer* r = w != nullptr ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (r != nullptr) answer = RunsOnCpu(r) ? '1' : '0';
        }
        const ssize_t written = write(fds[1], &answer, 1);
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(written == 1 ? 0 : 1);
    }
    // With the parent's write end closed, a child that dies silently ends the read at once instead
    // of using up the five seconds.
    close(fds[1]);
    char answer = '?';
    pollfd wait{fds[0], POLLIN, 0};
    if (poll(&wait, 1, 5000) == 1 && read(fds[0], &answer, 1) != 1) answer = '?';
    close(fds[0]);
    // An undecided child may be hung in a driver, so it is killed first or waitpid could block
    // forever.
    if (answer == '?') kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return answer == '1';
}

}  // namespace engine

// The launch policy for work that may run on a thread of its own beside the main thread.
#pragma once

#include <future>

namespace engine {

/// A thread each where the build has threads; where it has none (a web page built without them)
/// the work runs on the caller when its result is asked for: there a thread would never start
/// and the wait for it would never end.
inline constexpr std::launch kBackgroundLaunch =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    std::launch::deferred;
#else
    std::launch::async | std::launch::deferred;
#endif

}  // namespace engine

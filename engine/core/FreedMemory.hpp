// Handing freed heap memory back to the system after a burst of large temporary allocations.
#pragma once

namespace engine {

/// glibc keeps what a thread's arena freed (a start-up bake's canvases, a scene torn down) as its
/// own until the process ends; this returns the unused pages. Elsewhere it does nothing.
void ReturnFreedMemory();

}  // namespace engine

// Handing freed heap memory back to the system after a burst of large temporary allocations.
#pragma once

namespace engine {

/// glibc keeps what a thread's arena freed (a start-up bake's canvases, a scene torn down) as its
/// own until the process ends; this returns the unused pages. Elsewhere it does nothing.
void ReturnFreedMemory();

/// Call first thing in a program that paints pictures on several threads once at start-up:
/// glibc then keeps one heap for all of them instead of one arena per thread, each holding on to
/// its freed scratch space and its share of the pictures (about 7 MB in the game window).
void ShareOneHeap();

}  // namespace engine

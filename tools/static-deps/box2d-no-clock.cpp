// The clock Box2D's profiling timer reads in a static simulator (box2d-no-clock.cmake): always 0.
#include <sys/time.h>

extern "C" int bobblimo_box2d_no_clock(struct timeval* now, void* /*zone*/) noexcept {
    now->tv_sec = 0;
    now->tv_usec = 0;
    return 0;
}

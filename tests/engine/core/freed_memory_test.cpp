#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/FreedMemory.hpp"

#if defined(__SANITIZE_ADDRESS__)
#define BOBBLIMO_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BOBBLIMO_OWN_ALLOCATOR 1
#endif
#endif

namespace {

// Resident bytes of this process, from /proc; 0 where there is no /proc.
[[maybe_unused]] std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    if (!(statm >> size >> resident)) return 0;
    return resident * 4096U;
}

TEST(FreedMemory, FreedHeapGoesBackToTheSystem) {
#if !defined(__GLIBC__) || defined(BOBBLIMO_OWN_ALLOCATOR)
    GTEST_SKIP() << "only glibc's own allocator keeps freed pages (a sanitizer brings its own)";
#else
    if (ResidentBytes() == 0) GTEST_SKIP() << "no /proc/self/statm";
    // Many small blocks (below the size glibc maps on its own), written so they are resident,
    // then all freed but the last, which keeps the heap's top from shrinking by itself.
    constexpr std::size_t kBlock = 16 * 1024;
    constexpr std::size_t kCount = 3000;  // about 48 MB
    std::vector<std::unique_ptr<char[]>> blocks;
    blocks.reserve(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        blocks.push_back(std::make_unique<char[]>(kBlock));
        for (std::size_t b = 0; b < kBlock; b += 512) blocks.back()[b] = static_cast<char>(i);
    }
    for (std::size_t i = 0; i + 1 < kCount; ++i) blocks[i].reset();
    const std::size_t before = ResidentBytes();
    engine::ReturnFreedMemory();
    const std::size_t after = ResidentBytes();
    EXPECT_LT(after + 32U * 1024U * 1024U, before) << "resident " << before << " before, " << after << " after";
#endif
}

}  // namespace

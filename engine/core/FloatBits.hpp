#pragma once

#include <cstdint>
#include <cstring>

namespace engine {

/// The bit pattern of a float, for exact "did this value change" tests. (std::bit_cast would do,
/// but the web build's standard library does not have it yet.)
[[nodiscard]] inline std::uint32_t FloatBits(float value) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace engine

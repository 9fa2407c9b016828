// The one seedable random generator of an engine; the same seed gives the same sequence everywhere.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    /// A whole number in [a, b): b is never returned; returns a when b <= a.
    int Range(int a, int b);
    /// A float in [a, b], both ends included.
    float Range(float a, float b);
    /// A float in [0, 1].
    float value() { return Range(0.0F, 1.0F); }
    std::uint64_t NextU64();

private:
    std::uint64_t s_[4] = {};
};

}  // namespace engine

/*
 * Expands one seed into four state words and draws integers and floats from them. Each draw
 * advances that state, so a repeatable run needs the same calls in the same order.
 */
#include "engine/core/Random.hpp"

namespace engine {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}
std::uint64_t Rotl(std::uint64_t v, int k) { return (v << static_cast<unsigned>(k)) | (v >> static_cast<unsigned>(64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    std::uint64_t x = seed;
    // The four mixed words differ from each other, so the state can't become all zero, from which
    // the generator would never leave.
    for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**: our own arithmetic, so results don't depend on the standard library's distributions.
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17U;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Widened first, because b - a can overflow an int when the ends lie far apart.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r = NextU64();
    while (r >= limit) r = NextU64();
    return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float a, float b) {
    const std::uint64_t bits = NextU64() >> 40U;  // 24 bits
    // Dividing by the largest 24-bit value lets unit reach exactly 1.
    const float unit = static_cast<float>(bits) / static_cast<float>((1U << 24U) - 1U);
    return a + (b - a) * unit;
}

}  // namespace engine

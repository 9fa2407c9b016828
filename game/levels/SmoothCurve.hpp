// A value that eases through key points over time and holds the last one: the goal flights' paths.
#pragma once

#include <initializer_list>
#include <utility>

namespace bobblimo {

class SmoothCurve {
public:
    struct Key {
        float time;
        float value;
    };

    /// Smoothstep between neighbouring keys (which must rise in time); before the first key its
    /// value, after the last key the last value.
    [[nodiscard]] static float Evaluate(std::initializer_list<Key> keys, float t) {
        const Key* prev = nullptr;
        for (const Key& k : keys) {
            if (t <= k.time) {
                if (prev == nullptr || k.time <= prev->time) return k.value;
                const float u = (t - prev->time) / (k.time - prev->time);
                const float s = u * u * (3.0F - 2.0F * u);
                return prev->value + (k.value - prev->value) * s;
            }
            prev = &k;
        }
        return prev != nullptr ? prev->value : 0.0F;
    }
};

}  // namespace bobblimo

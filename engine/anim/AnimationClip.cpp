/*
 * Turns a clip time into the sprite and local pose to show. Sample wraps or clamps the time by
 * length(), picks a sprite from the frames, then reads position, scale and rotation separately
 * from one key list, so a key may set just some of them.
 */
#include "engine/anim/AnimationClip.hpp"

#include <cmath>

namespace engine {

namespace {

constexpr float kMinLength = 1e-4F;

// Finds the last key at or before `time` and the first one after it among the keys that set this
// channel; the early break relies on ascending times. Outside the keyed range the nearest key's
// value holds. With 0 at 1 s and 10 at 3 s, time 1.5 gives t = 0.25 and the value 2.5.
template <class T, class Get>
std::optional<T> SampleChannel(const std::vector<TransformKey>& keys, float time, Get get) {
    const TransformKey* before = nullptr;
    const TransformKey* after = nullptr;
    for (const TransformKey& k : keys) {
        if (!get(k)) continue;
        if (k.time <= time) {
            before = &k;
        } else {
            after = &k;
            break;
        }
    }
    if (before == nullptr && after == nullptr) return std::nullopt;
    if (before == nullptr) return *get(*after);
    if (after == nullptr) return *get(*before);
    const float span = after->time - before->time;
    const float t = span > 0.0F ? (time - before->time) / span : 1.0F;
    const T a = *get(*before);
    const T b = *get(*after);
    return a + (b - a) * t;
}

}  // namespace

float AnimationClip::length() const {
    float len = explicitLength;
    if (len <= 0.0F) {
        if (!frames.empty() && frameRate > 0.0F) len = static_cast<float>(frames.size()) / frameRate;
        for (const TransformKey& k : keys) len = std::max(len, k.time);
        for (const AnimationEvent& e : events) len = std::max(len, e.time);
    }
    return std::max(len, kMinLength);
}

ClipSample AnimationClip::Sample(float time) const {
    const float len = length();
    float t = std::max(time, 0.0F);
    if (loop) {
        t = std::fmod(t, len);
    } else {
        t = std::min(t, len);
    }
    ClipSample out;
    if (!frames.empty()) {
        const float rate = frameRate > 0.0F ? frameRate : 12.0F;
        auto index = static_cast<std::size_t>(std::floor(t * rate));
        // A non-looping clip held at its end can compute frames.size(), one past the last frame,
        // hence the clamp. A loop whose explicit length outlasts its frames starts them again.
        index = loop ? index % frames.size() : std::min(index, frames.size() - 1);
        out.sprite = frames[index];
    }
    if (!keys.empty()) {
        out.position = SampleChannel<Vec3>(keys, t, [](const TransformKey& k) { return k.position; });
        out.scale = SampleChannel<Vec3>(keys, t, [](const TransformKey& k) { return k.scale; });
        out.rotation = SampleChannel<float>(keys, t, [](const TransformKey& k) { return k.rotation; });
    }
    return out;
}

AnimationClip AnimationClip::Frames(std::string name, std::vector<std::string> sprites, float frameRate, bool loop) {
    AnimationClip clip(std::move(name));
    clip.frames = std::move(sprites);
    clip.frameRate = frameRate;
    clip.loop = loop;
    return clip;
}

}  // namespace engine

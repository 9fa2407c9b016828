// One animation: sprite frames and/or keyframed local pose, with named events at clip times.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

/// A pose at one clip time; a track is the keys that set it, in ascending time.
struct TransformKey {
    float time = 0.0F;
    std::optional<Vec3> position;
    std::optional<Vec3> scale;
    std::optional<float> rotation;
};

/// A named point in a clip; the animator calls the listener registered under `name`.
struct AnimationEvent {
    float time = 0.0F;
    std::string name;
};

/// What a clip sets on its object at one time.
struct ClipSample {
    std::string sprite;  // empty: the clip has no frames
    std::optional<Vec3> position;
    std::optional<Vec3> scale;
    std::optional<float> rotation;
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName) : name(std::move(clipName)) {}

    std::string name;
    /// Sprite names shown one after another, `frameRate` of them per second.
    std::vector<std::string> frames;
    float frameRate = 12.0F;
    /// Keys in ascending time; values between keys are interpolated linearly, per channel.
    std::vector<TransformKey> keys;
    std::vector<AnimationEvent> events;
    bool loop = false;
    /// Seconds; 0 takes the length of the frames and the last key.
    float explicitLength = 0.0F;

    /// Seconds of one pass (never below a tiny positive value, so time can be divided by it).
    [[nodiscard]] float length() const;
    /// The pose at `time` seconds: wrapped for a looping clip, held at the end otherwise.
    [[nodiscard]] ClipSample Sample(float time) const;

    /// Convenience: a flip-book clip.
    static AnimationClip Frames(std::string name, std::vector<std::string> sprites, float frameRate, bool loop);
};

}  // namespace engine

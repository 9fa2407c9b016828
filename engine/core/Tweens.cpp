/*
 * Runs timed changes to an object's position, rotation or scale, or feeds an eased number to a
 * callback. The public starters fill in a Tween and pass it to Add, and nothing on the object
 * changes until Update reaches it. Update counts down the delay, lets Begin capture the start
 * value, then calls Apply with the progress from 0 to 1. Stopping and finishing just set a flag;
 * Update erases the flagged entries in one sweep and runs the completion callbacks last.
 */
#include "engine/core/Tweens.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine {

// Ids count up from 1, so 0 is not handed out in normal use. A negative delay is treated as none.
TweenId Tweens::Add(Tween t) {
    t.id = ++lastId_;
    t.delayLeft = std::max(0.0F, t.options.delay);
    tweens_.push_back(std::move(t));
    return lastId_;
}

TweenId Tweens::MoveTo(GameObject& target, Vec3 destination, float seconds, TweenOptions options) {
    // The values follow the field order of Tween. Elapsed -1 marks a tween that has not begun; Add
    // overwrites the id and the delay left.
    return Add(Tween{0, target, Kind::Move, false, destination, seconds, -1, 0, {}, 0, 0, nullptr, std::move(options)});
}
TweenId Tweens::MoveBy(GameObject& target, Vec3 offset, float seconds, TweenOptions options) {
    return Add(Tween{0, target, Kind::Move, true, offset, seconds, -1, 0, {}, 0, 0, nullptr, std::move(options)});
}
TweenId Tweens::RotateTo(GameObject& target, float degrees, float seconds, TweenOptions options) {
    // The angle travels in x of the vector that moves and scales use whole.
    return Add(Tween{0, target, Kind::Rotate, false, {degrees, 0, 0}, seconds, -1, 0, {}, 0, 0, nullptr, std::move(options)});
}
TweenId Tweens::RotateBy(GameObject& target, float degrees, float seconds, TweenOptions options) {
    return Add(Tween{0, target, Kind::Rotate, true, {degrees, 0, 0}, seconds, -1, 0, {}, 0, 0, nullptr, std::move(options)});
}
TweenId Tweens::ScaleTo(GameObject& target, Vec3 scale, float seconds, TweenOptions options) {
    return Add(Tween{0, target, Kind::Scale, false, scale, seconds, -1, 0, {}, 0, 0, nullptr, std::move(options)});
}
TweenId Tweens::ValueTo(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate,
                        TweenOptions options) {
    // The owner's values are not changed; it ties the tween's life to an object and lets StopAll
    // find it.
    return Add(Tween{0, owner, Kind::Value, false, {}, seconds, -1, 0, {}, from, to, std::move(onUpdate), std::move(options)});
}

// Marks without erasing, so stopping from a callback does not shift the list under Update. Count()
// includes the entry until the next sweep.
void Tweens::Stop(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.stopped = true;
}

void Tweens::StopAll(const GameObject& target) {
    for (auto& t : tweens_)
        if (t.target.get() == &target) t.stopped = true;
}

bool Tweens::IsTweening(const GameObject& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return !t.stopped && t.target.get() == &target; });
}

// Reads the start when the delay is over, not when the tween was added, so movement during the
// delay is respected.
void Tweens::Begin(Tween& t) const {
    Transform& tr = t.target->transform();
    switch (t.kind) {
        case Kind::Move: t.start = t.options.local ? tr.localPosition() : tr.position(); break;
        case Kind::Rotate: t.start = {t.options.local ? tr.localRotation() : tr.rotation(), 0, 0}; break;
        case Kind::Scale: t.start = tr.localScale(); break;
        case Kind::Value: break;
    }
    if (t.relative) {
        // From here on delta holds the end value: start 2 with offset 3 becomes 5.
        t.delta = t.start + t.delta;
        t.relative = false;
    }
    t.elapsed = 0.0F;
}

// World moves and rotations go through the parent anew on each call, so they hold their world path
// even if the parent moves.
void Tweens::Apply(Tween& t, float k) const {
    Transform& tr = t.target->transform();
    const float e = Evaluate(t.options.ease, k);
    switch (t.kind) {
        case Kind::Move: {
            const Vec3 p = t.start + (t.delta - t.start) * e;
            if (t.options.local) tr.SetLocalPosition(p);
            else tr.SetPosition(p);
            break;
        }
        case Kind::Rotate: {
            const float r = t.start.x + (t.delta.x - t.start.x) * e;
            if (t.options.local) tr.SetLocalRotation(r);
            else tr.SetRotation(r);
            break;
        }
        case Kind::Scale: tr.SetLocalScale(t.start + (t.delta - t.start) * e); break;
        case Kind::Value:
            if (t.onUpdate) t.onUpdate(t.from + (t.to - t.from) * e);
            break;
    }
}

void Tweens::Update(float dt, float unscaledDt) {
    std::vector<std::function<void()>> completions;
    // Tweens added by a completion callback start next frame, so iterate by index over the old size.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& t = tweens_[i];
        if (t.stopped) continue;
        if (!t.target) {
            t.stopped = true;
            continue;
        }
        float step = t.options.ignoreTimeScale ? unscaledDt : dt;
        if (t.elapsed < 0.0F) {
            if (t.delayLeft > step) {
                t.delayLeft -= step;
                continue;
            }
            // The part of the step beyond the delay counts as tween time. With 0.1 left and a step
            // of 0.25, the tween begins 0.15 seconds in.
            step -= t.delayLeft;
            t.delayLeft = 0;
            Begin(t);
        }
        t.elapsed += step;
        // A duration of zero or less jumps to the end and completes in this update.
        const float k = t.seconds > 0.0F ? std::min(1.0F, t.elapsed / t.seconds) : 1.0F;
        Apply(t, k);
        if (k >= 1.0F) {
            t.stopped = true;
            // Held back until the loop is over, since a callback that adds a tween can reallocate
            // the list and leave t dangling.
            if (t.options.onComplete) completions.push_back(std::move(t.options.onComplete));
        }
    }
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const Tween& t) { return t.stopped; }), tweens_.end());
    // Finished tweens are already erased here, so IsTweening no longer counts them. Stopping a
    // tween that finished in this same update does not cancel its callback.
    for (auto& done : completions) done();
}

}  // namespace engine

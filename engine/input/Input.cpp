/*
 * Turns the events queued since the last frame into state that can be polled for pointer buttons,
 * keys, typed text and touches. BeginFrame clears what lasts one frame, takes the queue and
 * replays it in order through ApplyPointer, ApplyKey and ApplyTouch. Held flags, the pointer
 * position and live touches carry over between frames. A touch has room for one phase per frame,
 * so an event that would hide a Began or follow an end is put back in the queue for the next
 * frame.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

// The range check comes first, so an unknown button reads as not pressed instead of indexing
// outside the array.
bool Input::GetMouseButtonDown(int button) const { return ValidButton(button) && mouseDown_[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButton(int button) const { return ValidButton(button) && mouseHeld_[static_cast<std::size_t>(button)]; }
bool Input::GetMouseButtonUp(int button) const { return ValidButton(button) && mouseUp_[static_cast<std::size_t>(button)]; }

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        Log::Current().Error("Input: touch index " + std::to_string(index) + " out of range (" +
                             std::to_string(touchCount()) + " touches)");
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)];
}

void Input::BeginFrame() {
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keyDown_.fill(false);
    keyUp_.fill(false);
    inputString_.clear();
    typing_.clear();
    // Touches that ended last frame were kept so that code could see the end; they go now, before
    // new events, which frees their finger ids.
    std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });

    std::vector<InputEvent> pending;
    // Emptying queue_ first lets the loop put deferred events back into it, ahead of whatever is
    // queued before the next frame.
    pending.swap(queue_);
    std::vector<int> seen;      // fingers that had an event this frame
    std::vector<int> deferred;  // fingers whose later events wait for the next frame
    for (const InputEvent& event : pending) {
        switch (event.type) {
            case InputEvent::Type::PointerDown:
            case InputEvent::Type::PointerMove:
            case InputEvent::Type::PointerUp:
                ApplyPointer(event);
                break;
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp:
                ApplyKey(event);
                break;
            case InputEvent::Type::Text:
                inputString_ += event.text;
                typing_.push_back(event);
                break;
            case InputEvent::Type::Touch: {
                // Once one event of a finger waits, its later ones wait too, or they would
                // overtake it. Began, Ended, Began in one frame therefore spreads over three
                // frames.
                const bool waits = std::find(deferred.begin(), deferred.end(), event.fingerId) != deferred.end();
                if (waits || !ApplyTouch(event, seen)) {
                    if (!waits) deferred.push_back(event.fingerId);
                    queue_.push_back(event);
                }
                break;
            }
        }
    }
    // Without this, a finger resting still would go on reporting last frame's Began or Moved.
    for (Touch& touch : touches_)
        if (std::find(seen.begin(), seen.end(), touch.fingerId) == seen.end()) touch.phase = TouchPhase::Stationary;
}

void Input::ApplyPointer(const InputEvent& event) {
    // Presses and releases move the pointer as well, even when their button is out of range.
    mousePosition_ = event.position;
    if (event.type == InputEvent::Type::PointerMove || !ValidButton(event.button)) return;
    const auto b = static_cast<std::size_t>(event.button);
    if (event.type == InputEvent::Type::PointerDown) {
        // A repeated press of a held button raises no second Down.
        if (!mouseHeld_[b]) mouseDown_[b] = true;
        mouseHeld_[b] = true;
    } else {
        // A release without a press (pressed outside the window) is no click.
        if (mouseHeld_[b]) mouseUp_[b] = true;
        mouseHeld_[b] = false;
    }
}

void Input::ApplyKey(const InputEvent& event) {
    const auto k = static_cast<std::size_t>(event.key);
    // Key::None and values outside the table are dropped before they can index the flags.
    if (k >= kKeyCount || event.key == Key::None) return;
    if (event.type == InputEvent::Type::KeyDown) {
        // Recorded before the held check, so a text field sees the repeats of a held key although
        // GetKeyDown does not. Releases are not recorded.
        typing_.push_back(event);
        if (!keyHeld_[k]) keyDown_[k] = true;
        keyHeld_[k] = true;
    } else {
        if (keyHeld_[k]) keyUp_[k] = true;
        keyHeld_[k] = false;
    }
}

// Returns true when the event is used up, which includes events that are ignored, and false when
// BeginFrame must queue it again. A finger enters seen at most once.
bool Input::ApplyTouch(const InputEvent& event, std::vector<int>& seen) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [&](const Touch& t) { return t.fingerId == event.fingerId; });
    const bool seenNow = std::find(seen.begin(), seen.end(), event.fingerId) != seen.end();
    const auto markSeen = [&] {
        if (!seenNow) seen.push_back(event.fingerId);
    };

    if (event.phase == TouchPhase::Began && it == touches_.end()) {
        touches_.push_back(Touch{event.fingerId, event.position, TouchPhase::Began});
        markSeen();
        return true;
    }
    if (it == touches_.end()) return true;  // a stray move or end of a finger we never saw begin

    if (IsOver(event.phase)) {
        if (IsOver(it->phase)) return true;
        // A quick tap: the finger began in this very frame, so its end waits. A Began left from
        // the previous frame does not hold the end back.
        if (seenNow && it->phase == TouchPhase::Began) return false;
        it->phase = event.phase;
        it->position = event.position;
        markSeen();
        return true;
    }

    // Began of a finger already down counts as a move; a finger that ended this frame begins next frame.
    if (IsOver(it->phase)) return event.phase != TouchPhase::Began;
    // A finger that began this frame keeps Began, and just its position follows later moves.
    if (!(seenNow && it->phase == TouchPhase::Began)) {
        if (event.position != it->position) {
            // Moved sticks for the frame: going from x 5 to 8 and then reporting 8 again still
            // reads Moved, because the seenNow test below blocks Stationary.
            it->phase = TouchPhase::Moved;
        } else if (!seenNow) {
            it->phase = TouchPhase::Stationary;
        }
    }
    it->position = event.position;
    markSeen();
    return true;
}

// Queues ordinary events instead of clearing state, so the releases appear as Up flags and
// Canceled touches after the next BeginFrame. A real release arriving later finds nothing held and
// raises no second Up.
void Input::QueueReleaseAll() {
    // Uses the last known position so that the release does not make the pointer jump.
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[static_cast<std::size_t>(b)]) QueuePointerUp(mousePosition_, b);
    for (std::size_t k = 0; k < kKeyCount; ++k)
        if (keyHeld_[k]) QueueKeyUp(static_cast<Key>(k));
    for (const Touch& touch : touches_)
        if (!IsOver(touch.phase)) QueueTouch(touch.fingerId, touch.position, TouchPhase::Canceled);
}

}  // namespace engine

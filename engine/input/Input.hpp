// This frame's pointer, touch and key state, built from events a window or a script queued.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/Touch.hpp"

namespace engine {

/// Queue* calls may come at any time; BeginFrame() (once per frame, before any component runs)
/// turns everything queued since the last frame into this frame's state. "Down" and "Up" flags
/// live for exactly that one frame; a press and release queued within one frame give both.
/// A finger that begins and ends within one frame reports Began now and Ended next frame, so
/// code that waits for Began and then for Ended sees both.
class Input {
public:
    static constexpr int kMouseButtons = 3;

    void BeginFrame();

    // Pointer (mouse or the first finger on desktop builds).
    [[nodiscard]] bool GetMouseButtonDown(int button) const;
    [[nodiscard]] bool GetMouseButton(int button) const;
    [[nodiscard]] bool GetMouseButtonUp(int button) const;
    /// Last known pointer position in screen pixels; kept between frames.
    [[nodiscard]] Vec2 mousePosition() const { return mousePosition_; }

    // Touches, in the order the fingers went down.
    [[nodiscard]] int touchCount() const { return static_cast<int>(touches_.size()); }
    /// A touch of this frame; an index out of range logs an error and gives a touch with fingerId -1.
    [[nodiscard]] Touch GetTouch(int index) const;
    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    [[nodiscard]] bool touchSupported() const { return touchSupported_; }
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }

    // Keys. Repeated key-down events from a held key do not raise GetKeyDown again.
    [[nodiscard]] bool GetKeyDown(Key key) const { return Flag(keyDown_, key); }
    [[nodiscard]] bool GetKey(Key key) const { return Flag(keyHeld_, key); }
    [[nodiscard]] bool GetKeyUp(Key key) const { return Flag(keyUp_, key); }

    /// The text typed this frame (UTF-8, in typing order; empty when nothing was typed). Keys such as
    /// Backspace, Tab and Return are keys, not text.
    [[nodiscard]] const std::string& inputString() const { return inputString_; }
    /// This frame's typed text and key presses in the order they came, so a text field can tell
    /// "a, Tab, b" from "a, b, Tab" within one frame.
    [[nodiscard]] const std::vector<InputEvent>& typing() const { return typing_; }
    /// Set while a text field has the keyboard: the window then delivers typed text (and a phone
    /// shows its on-screen keyboard), and key shortcuts should stay quiet.
    void SetTextInputWanted(bool wanted) { textInputWanted_ = wanted; }
    [[nodiscard]] bool textInputWanted() const { return textInputWanted_; }

    /// The interface's "is this screen point over an element" test; without one nothing is.
    void SetPointerOverUITest(std::function<bool(Vec2)> test) { overUI_ = std::move(test); }
    /// True if the pointer position is over an interface element.
    [[nodiscard]] bool IsPointerOverUI() const { return IsPointerOverUI(mousePosition_); }
    [[nodiscard]] bool IsPointerOverUI(Vec2 screenPos) const { return overUI_ && overUI_(screenPos); }

    void Queue(const InputEvent& event) { queue_.push_back(event); }
    void QueuePointerDown(Vec2 pos, int button = 0) { Queue(InputEvent::PointerDown(pos, button)); }
    void QueuePointerMove(Vec2 pos) { Queue(InputEvent::PointerMove(pos)); }
    void QueuePointerUp(Vec2 pos, int button = 0) { Queue(InputEvent::PointerUp(pos, button)); }
    /// Began, Moved, Ended or Canceled for one finger (Stationary is what a finger without events gets).
    void QueueTouch(int fingerId, Vec2 pos, TouchPhase phase) { Queue(InputEvent::TouchAt(fingerId, pos, phase)); }
    void QueueKeyDown(Key key) { Queue(InputEvent::KeyDown(key)); }
    void QueueKeyUp(Key key) { Queue(InputEvent::KeyUp(key)); }
    void QueueText(std::string utf8) { Queue(InputEvent::Typed(std::move(utf8))); }
    /// Queues the release of every held button and key and the cancel of every finger (focus lost).
    void QueueReleaseAll();

private:
    using KeyFlags = std::array<bool, kKeyCount>;
    using ButtonFlags = std::array<bool, kMouseButtons>;

    [[nodiscard]] static bool Flag(const KeyFlags& flags, Key key) {
        const auto index = static_cast<std::size_t>(key);
        return index < flags.size() && flags[index];
    }
    [[nodiscard]] static bool ValidButton(int button) { return button >= 0 && button < kMouseButtons; }
    void ApplyPointer(const InputEvent& event);
    void ApplyKey(const InputEvent& event);
    /// False when the event must wait for the next frame (it would undo this frame's phase).
    bool ApplyTouch(const InputEvent& event, std::vector<int>& seen);

    std::vector<InputEvent> queue_;
    ButtonFlags mouseDown_{};
    ButtonFlags mouseHeld_{};
    ButtonFlags mouseUp_{};
    Vec2 mousePosition_;
    KeyFlags keyDown_{};
    KeyFlags keyHeld_{};
    KeyFlags keyUp_{};
    std::vector<Touch> touches_;
    bool touchSupported_ = false;
    std::string inputString_;
    std::vector<InputEvent> typing_;
    bool textInputWanted_ = false;
    std::function<bool(Vec2)> overUI_;
};

}  // namespace engine

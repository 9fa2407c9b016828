/*
 * Builds a timeline of input events, either by code or from JSON, and hands them to Input one
 * frame at a time. Entries sit in a multimap keyed by frame number, so they can be added in any
 * frame order and looked up per frame. Loading from JSON is all or nothing: each entry is checked
 * and converted on its own, and the first unusable one ends the load with a logged reason.
 * Playback only reads the timeline, so the same script can be replayed.
 */
#include "engine/input/InputScript.hpp"

#include <limits>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

// Matching is exact and case-sensitive: "began" gives nullopt, which ParseEntry reports as a bad
// phase.
std::optional<TouchPhase> PhaseFromName(std::string_view name) {
    if (name == "Began") return TouchPhase::Began;
    if (name == "Moved") return TouchPhase::Moved;
    if (name == "Stationary") return TouchPhase::Stationary;
    if (name == "Ended") return TouchPhase::Ended;
    if (name == "Canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

// The reason an entry is unusable, or empty when `event` was filled.
std::string ParseEntry(const nlohmann::json& entry, std::int64_t& frame, InputEvent& event) {
    if (!entry.is_object()) return "not an object";
    const auto frameIt = entry.find("frame");
    if (frameIt == entry.end() || !frameIt->is_number_integer()) return "no whole \"frame\"";
    frame = frameIt->get<std::int64_t>();
    if (frame < 0) return "negative \"frame\"";
    const auto kindIt = entry.find("event");
    if (kindIt == entry.end() || !kindIt->is_string()) return "no \"event\"";
    const std::string kind = kindIt->get<std::string>();

    // Accepts whole and fractional JSON numbers; `out` is left alone when the value is absent or
    // not a number.
    const auto number = [&](const char* name, float& out) {
        const auto it = entry.find(name);
        if (it == entry.end() || !it->is_number()) return false;
        out = it->get<float>();
        return true;
    };
    // Reads at 64 bits and checks the range before narrowing, so 3000000000 is refused instead of
    // turning into some other int.
    const auto whole = [&](const char* name, int& out) {
        const auto it = entry.find(name);
        if (it == entry.end()) return true;  // optional, keeps its default
        if (!it->is_number_integer()) return false;
        const auto value = it->get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(value);
        return true;
    };

    if (kind == "down" || kind == "move" || kind == "up" || kind == "touch") {
        if (!number("x", event.position.x) || !number("y", event.position.y)) return "no numeric \"x\" and \"y\"";
    }
    if (kind == "down" || kind == "up") {
        event.type = kind == "down" ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        // The range check guards against a button number outside 0 to kMouseButtons - 1, and it
        // also covers the default kept when "button" is absent.
        if (!whole("button", event.button) || event.button < 0 || event.button >= Input::kMouseButtons)
            return "bad \"button\"";
    } else if (kind == "move") {
        event.type = InputEvent::Type::PointerMove;
    } else if (kind == "touch") {
        event.type = InputEvent::Type::Touch;
        if (!whole("finger", event.fingerId)) return "bad \"finger\"";
        const auto phaseIt = entry.find("phase");
        const auto phase = phaseIt != entry.end() && phaseIt->is_string()
                               ? PhaseFromName(phaseIt->get<std::string>())
                               : std::nullopt;
        // Unlike "finger", the phase has no fallback: a missing, non-string or unknown one rejects
        // the entry.
        if (!phase) return "bad \"phase\"";
        event.phase = *phase;
    } else if (kind == "keydown" || kind == "keyup") {
        event.type = kind == "keydown" ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        const auto keyIt = entry.find("key");
        const auto key = keyIt != entry.end() && keyIt->is_string() ? KeyFromName(keyIt->get<std::string>())
                                                                     : std::nullopt;
        // Key::None is refused even if its name resolves, so a key event always carries a real
        // key.
        if (!key || *key == Key::None) return "bad \"key\"";
        event.key = *key;
    } else if (kind == "text") {
        event.type = InputEvent::Type::Text;
        const auto textIt = entry.find("text");
        if (textIt == entry.end() || !textIt->is_string()) return "no \"text\"";
        event.text = textIt->get<std::string>();
    } else {
        return "unknown event \"" + kind + "\"";
    }
    return {};
}

}  // namespace

void InputScript::Tap(std::int64_t frame, Vec2 pos) {
    Add(frame, InputEvent::PointerDown(pos));
    Add(frame + 1, InputEvent::PointerUp(pos));
}

// With frames = 4 from x = 0 to x = 40, the press is at 0 on `frame`, moves reach 10, 20 and 30 on
// the next three frames, and the release is at 40 on `frame + 4`. With frames = 1, or anything
// lower, there are no moves and the release comes one frame after the press.
void InputScript::Drag(std::int64_t frame, Vec2 from, Vec2 to, int frames) {
    if (frames < 1) frames = 1;
    Add(frame, InputEvent::PointerDown(from));
    for (int i = 1; i < frames; ++i)
        Add(frame + i, InputEvent::PointerMove(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
    Add(frame + frames, InputEvent::PointerUp(to));
}

void InputScript::ApplyFor(std::int64_t frame, Input& input) const {
    // A multimap keeps equal keys in insertion order, which is what preserves the order within a
    // frame. A frame without events gives an empty range and queues nothing.
    const auto [first, last] = entries_.equal_range(frame);
    for (auto it = first; it != last; ++it) input.Queue(it->second);
}

std::optional<InputScript> InputScript::FromJson(const nlohmann::json& json) {
    if (!json.is_array()) {
        Log::Current().Error("Input script: expected a list of events");
        return std::nullopt;
    }
    InputScript script;
    for (std::size_t i = 0; i < json.size(); ++i) {
        std::int64_t frame = 0;
        // A fresh event for each entry keeps fields set by one entry, such as a button or text,
        // from leaking into the next.
        InputEvent event;
        const std::string problem = ParseEntry(json[i], frame, event);
        if (!problem.empty()) {
            Log::Current().Error("Input script: entry " + std::to_string(i) + ": " + problem);
            // Entries already added go away with the local script, so the caller never gets a
            // partial one. The logged index counts from 0.
            return std::nullopt;
        }
        script.Add(frame, event);
    }
    return script;
}

}  // namespace engine

// A list of input events at given frame numbers, played into Input by a headless runner.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/input/Input.hpp"
#include "engine/input/InputEvent.hpp"

namespace engine {

class InputScript {
public:
    /// Events of one frame are applied in the order they were added.
    void Add(std::int64_t frame, const InputEvent& event) { entries_.emplace(frame, event); }
    /// Pointer down at `frame`, up at `frame + 1`, both at `pos`.
    void Tap(std::int64_t frame, Vec2 pos);
    /// Pointer down at `from` on `frame`, moves one step a frame, up at `to` on `frame + frames`.
    void Drag(std::int64_t frame, Vec2 from, Vec2 to, int frames);

    /// Queues this frame's events into `input`; call it before input.BeginFrame() of that frame.
    void ApplyFor(std::int64_t frame, Input& input) const;

    [[nodiscard]] bool empty() const { return entries_.empty(); }
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    /// The last frame with an event, or -1 for an empty script.
    [[nodiscard]] std::int64_t lastFrame() const { return entries_.empty() ? -1 : entries_.rbegin()->first; }

    /// From [{"frame": 3, "event": "down", "x": 10, "y": 20}, ...]; events "down", "move", "up"
    /// (optional "button"), "touch" ("finger", "phase": "Began"/"Moved"/"Ended"/"Canceled"),
    /// "keydown"/"keyup" ("key": "Escape"), "text" ("text": "typed, UTF-8"). A bad entry is logged and rejects the whole script.
    [[nodiscard]] static std::optional<InputScript> FromJson(const nlohmann::json& json);

private:
    std::multimap<std::int64_t, InputEvent> entries_;
};

}  // namespace engine

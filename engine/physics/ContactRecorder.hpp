// Box2D contact listener that only records begin/end events; they are dispatched after the step.
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/ContactEvent.hpp"

namespace engine {

/// Never calls game code: Box2D is locked while it runs, and callbacks may destroy things.
class ContactRecorder final : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    /// The events recorded since the last call, oldest first.
    [[nodiscard]] std::vector<ContactEvent> Take();
    /// Fills an event from a live contact (used for the stays too).
    static ContactEvent Describe(b2Contact& contact, ContactEvent::Kind kind);
    void SetMuted(bool muted) { muted_ = muted; }

private:
    std::vector<ContactEvent> events_;
    bool muted_ = false;
};

}  // namespace engine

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

    /// Hands over the events recorded since the last call, oldest first, into `out` (emptied
    /// first); the recorder goes on in out's old storage, so neither side allocates each step.
    void TakeInto(std::vector<ContactEvent>& out);
    /// Fills an event from a live contact (used for the stays too).
    static ContactEvent Describe(b2Contact& contact, ContactEvent::Kind kind);
    void SetMuted(bool muted) { muted_ = muted; }

private:
    std::vector<ContactEvent> events_;
    bool muted_ = false;
};

}  // namespace engine

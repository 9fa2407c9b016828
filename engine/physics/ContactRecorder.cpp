/*
 * Turns Box2D's contact callbacks into events queued in events_. BeginContact and EndContact
 * append to the queue unless muted, and TakeInto empties it for dispatch; stays are never queued
 * here.
 */
#include "engine/physics/ContactRecorder.hpp"

#include "engine/physics/B2Convert.hpp"
#include "engine/physics/Collider2D.hpp"

namespace engine {

using b2convert::FromB2;

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
}  // namespace

ContactEvent ContactRecorder::Describe(b2Contact& contact, ContactEvent::Kind kind) {
    ContactEvent e;
    e.kind = kind;
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    // Sensors produce no manifold points and an ended contact has none to report, so both leave
    // pointCount at 0.
    if (!e.trigger && kind != ContactEvent::Kind::Exit) {
        static_assert(ContactEvent::kMaxPoints == b2_maxManifoldPoints);
        const int count = contact.GetManifold()->pointCount;
        b2WorldManifold wm;
        contact.GetWorldManifold(&wm);
        // GetWorldManifold fills only the first count entries: 1 for a circle, 2 for a box lying
        // flat.
        for (int i = 0; i < count; ++i) {
            e.points[static_cast<std::size_t>(i)] = {FromB2(wm.points[i]), FromB2(wm.normal), wm.separations[i]};
        }
        e.pointCount = count;
    }
    return e;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    if (!muted_) events_.push_back(Describe(*contact, ContactEvent::Kind::Enter));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    if (!muted_) events_.push_back(Describe(*contact, ContactEvent::Kind::Exit));
}

void ContactRecorder::TakeInto(std::vector<ContactEvent>& out) {
    // Without this clear, the swap would put old events back in the queue.
    out.clear();
    out.swap(events_);
}

}  // namespace engine

// Helpers for the physics tests: an engine, collider makers and a component that records contacts.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace physics_test {

/// Writes every contact callback it gets as "Hook:otherObjectName".
class ContactLog : public engine::Component {
public:
    // Entries stay in arrival order across the different hooks, so a test can compare positions as
    // well as count entries.
    std::vector<std::string> calls;
    // Filled by the enter hook alone, so collisions[i] belongs to the i-th "CollisionEnter" entry
    // of calls. Stay and exit leave no struct behind.
    std::vector<engine::Collision2D> collisions;

    void OnTriggerEnter2D(engine::Collider2D& other) override { calls.push_back("TriggerEnter:" + other.name()); }
    void OnTriggerStay2D(engine::Collider2D& other) override { calls.push_back("TriggerStay:" + other.name()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { calls.push_back("TriggerExit:" + other.name()); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        calls.push_back("CollisionEnter:" + c.gameObject->name());
        collisions.push_back(c);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override { calls.push_back("CollisionStay:" + c.gameObject->name()); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { calls.push_back("CollisionExit:" + c.gameObject->name()); }

    // Compares the whole string, so "TriggerEnter:cell" does not count an entry for "cell0".
    [[nodiscard]] int Count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    engine::Engine eng;
    // Bound to the world inside eng, so eng must stay declared above it: members are initialised
    // in declaration order.
    engine::PhysicsWorld& physics = eng.physics();

    // Adds no Rigidbody2D, so the result is a static collider until a test adds one. The position
    // is local: with a parent, `at` is relative to that parent.
    engine::GameObject& Box(const std::string& name, engine::Vec2 at, engine::Vec2 size = {1, 1}, int layer = 0,
                            engine::Transform* parent = nullptr) {
        engine::GameObject& o = eng.CreateObject(name, parent);
        o.SetLayer(layer);
        o.transform().SetLocalPosition(at);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return o;
    }
    engine::GameObject& Circle(const std::string& name, engine::Vec2 at, float radius = 0.5F, int layer = 0,
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = eng.CreateObject(name, parent);
        o.SetLayer(layer);
        o.transform().SetLocalPosition(at);
        o.AddComponent<engine::CircleCollider2D>().SetRadius(radius);
        return o;
    }
    /// A dynamic circle without gravity moving at `velocity`.
    engine::GameObject& Shot(const std::string& name, engine::Vec2 at, engine::Vec2 velocity, bool trigger,
                             int layer = 0) {
        engine::GameObject& o = Circle(name, at, 0.3F, layer);
        // Set on the collider before the body and its velocity exist, so the object never moves as
        // a solid one when a trigger was asked for.
        o.GetComponent<engine::CircleCollider2D>()->SetIsTrigger(trigger);
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        // Without gravity the given velocity is the whole motion: {0, 10} covers about 10 units in
        // a second.
        rb.SetGravityScale(0.0F);
        rb.SetVelocity(velocity);
        return o;
    }
    // Keeps the order of the query result, so comparing names also checks order where the query
    // promises one.
    static std::vector<std::string> Names(const std::vector<engine::Collider2D*>& cs) {
        std::vector<std::string> out;
        for (const auto* c : cs) out.push_back(c->name());
        return out;
    }
    // Dereferences the collider of each hit, so pass real hits here and not an empty RaycastHit2D.
    static std::vector<std::string> Names(const std::vector<engine::RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->name());
        return out;
    }
};

}  // namespace physics_test

// The 2D physics of one engine: bodies, colliders, layers, contacts and queries on top of Box2D.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/Bounds2D.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {

class Engine;
class Collider2D;
class Rigidbody2D;
class Transform;

/// Owned by the engine (Engine::physics()). Components register themselves; game code uses the
/// layer table and the queries. Box2D is never exposed outside engine/physics.
class PhysicsWorld {
public:
    static constexpr int kLayerCount = 32;
    /// Every layer: the default mask of the queries.
    static constexpr int kAllLayers = -1;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One fixed step: pushes static colliders and kinematic bodies to the simulation, applies the
    /// one-step forces, steps, writes dynamic bodies back to their transforms, then sends the
    /// trigger and collision callbacks to the components of both objects.
    void Step(float dt);

    [[nodiscard]] Vec2 gravity() const;
    void SetGravity(Vec2 gravity);

    // Layers
    void SetLayerName(int layer, std::string name);
    /// The layer with this name, or -1.
    [[nodiscard]] int NameToLayer(std::string_view name) const;
    /// The name of a layer; empty for an unnamed or invalid one.
    [[nodiscard]] std::string LayerToName(int layer) const;
    /// The mask of the named layers; unknown names are skipped (and logged).
    [[nodiscard]] int GetMask(std::initializer_list<std::string_view> names) const;
    template <class... Names>
    [[nodiscard]] int GetMask(const Names&... names) const {
        return GetMask({std::string_view(names)...});
    }
    /// Stops (or restores) contacts between two layers; both orders are the same pair.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int a, int b) const;

    // Queries: they see every enabled collider on an active object whose layer is in the mask,
    // triggers included, and ignore the collision matrix.
    [[nodiscard]] std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    /// Any collider overlapping the circle, or nullptr.
    [[nodiscard]] Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    /// Colliders containing the point.
    [[nodiscard]] std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    /// Every hit along the ray, nearest first. A collider the ray starts in is hit at distance 0.
    [[nodiscard]] std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                                       float distance = std::numeric_limits<float>::infinity(),
                                                       int layerMask = kAllLayers);
    /// The nearest hit along the ray; a hit with a null collider (false) when nothing is hit.
    [[nodiscard]] RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       int layerMask = kAllLayers);
    /// Every hit on the segment from `start` to `end`, nearest first.
    [[nodiscard]] std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end, int layerMask = kAllLayers);
    [[nodiscard]] RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kAllLayers);

    /// Whether a ray starting inside a collider hits it at distance 0 (on by default).
    [[nodiscard]] bool queriesStartInColliders() const { return queriesStartInColliders_; }
    void SetQueriesStartInColliders(bool value) { queriesStartInColliders_ = value; }

    /// Brings the simulation up to date with moved transforms; queries do this themselves.
    void SyncTransforms();

    /// A root whose static colliders move together nearly every frame (a turning field), or null.
    /// Those colliders are left out of Box2D while no dynamic body can touch their layer; the
    /// queries still find them, after what Box2D finds, nearest first.
    void SetMovingFrame(const Transform* root);

    /// Number of live simulation bodies (diagnostics and tests).
    [[nodiscard]] int bodyCount() const;

    // Called by the physics components themselves.
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    /// Rebuilds a collider's shape (size, offset or trigger flag changed).
    void RebuildCollider(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    /// Applies a body's type, mass and rotation settings.
    void RefreshBody(Rigidbody2D& body);
    /// A registered collider's world bounds and point test, as the queries see it.
    [[nodiscard]] Bounds2D BoundsOf(const Collider2D& collider);
    [[nodiscard]] bool Contains(const Collider2D& collider, Vec2 point);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
    std::array<std::string, kLayerCount> layerNames_;
    std::array<std::uint32_t, kLayerCount> ignoreMatrix_{};  // bit b of row a: a and b do not touch
    bool queriesStartInColliders_ = true;
};

}  // namespace engine

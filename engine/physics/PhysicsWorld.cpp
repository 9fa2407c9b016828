#include "engine/physics/PhysicsWorld.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/FloatBits.hpp"
#include "engine/physics/B2Convert.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Collision2D.hpp"
#include "engine/physics/ContactRecorder.hpp"
#include "engine/physics/LayerFilter.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/physics/StaticShapeGrid.hpp"

namespace engine {

using b2convert::FromB2;
using b2convert::ToB2;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// An endless ray is cut here: far beyond any scene, short enough to keep float precision.
constexpr float kLongestRay = 1000.0F;
// Smallest half-width of a box. A zero size or scale would make a flat polygon, which Box2D cannot
// use.
constexpr float kMinBoxHalf = 0.001F;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Bit n of the mask stands for layer n: layer 3 is in mask 12 (8 + 4), layer 1 is not. Unsigned
// arithmetic lets layer 31, the sign bit, work like the others.
bool InMask(const Collider2D& c, int mask) {
    return (static_cast<std::uint32_t>(mask) & (1U << static_cast<unsigned>(c.gameObject().layer()))) != 0;
}

struct Pose {
    Vec2 position;
    float rotation = 0.0F;
    Vec2 scale;
};

Pose WorldPose(const Transform& t) {
    const Vec3 s = t.lossyScale();
    return {t.position().xy(), t.rotation(), {s.x, s.y}};
}

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// Collects fixtures whose AABB meets a box; the exact test is done afterwards.
class AabbCollector final : public b2QueryCallback {
public:
    explicit AabbCollector(std::vector<b2Fixture*>& out) : out_(&out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_->push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>* out_;
};

/// What Box2D's overlap test of the circle (c, r) with a fixture answers, worked out directly:
/// its distance iterations come within float rounding of the true distance, so a yes or no with
/// a margin far wider than that rounding is Box2D's too. Close calls are left to Box2D.
enum class Verdict : std::uint8_t { No, Yes, Close };

Verdict CircleMeets(Vec2 c, float r, const b2Fixture& f) {
    const b2Shape& shape = *f.GetShape();
    const b2Transform& xf = f.GetBody()->GetTransform();
    // The circle's centre in the body's frame.
    const double dx = static_cast<double>(c.x) - xf.p.x;
    const double dy = static_cast<double>(c.y) - xf.p.y;
    const double lx = xf.q.c * dx + xf.q.s * dy;
    const double ly = -xf.q.s * dx + xf.q.c * dy;
    const double reach = static_cast<double>(r) + shape.m_radius;
    double scale = 1.0 + std::abs(dx) + std::abs(dy) + std::abs(xf.p.x) + std::abs(xf.p.y) + reach;
    // Bounds of the distance from the centre to the shape.
    double lower = 0.0;
    double upper = 0.0;
    if (shape.GetType() == b2Shape::e_circle) {
        const b2Vec2 p = static_cast<const b2CircleShape&>(shape).m_p;
        const double ox = lx - p.x;
        const double oy = ly - p.y;
        scale += std::abs(p.x) + std::abs(p.y);
        lower = upper = std::sqrt(ox * ox + oy * oy);
    } else if (shape.GetType() == b2Shape::e_polygon) {
        // Box2D's polygon is the hull of its vertices. The edge the centre lies farthest outside
        // of gives a lower bound; the nearest point of that edge, an upper one (the distance
        // itself on a box).
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        double farthest = -std::numeric_limits<double>::infinity();
        int edge = 0;
        for (int i = 0; i < poly.m_count; ++i) {
            const b2Vec2 v = poly.m_vertices[i];
            const b2Vec2 n = poly.m_normals[i];
            scale += std::abs(v.x) + std::abs(v.y);
            const double out = n.x * (lx - v.x) + n.y * (ly - v.y);
            if (out > farthest) {
                farthest = out;
                edge = i;
            }
        }
        if (farthest > 0.0) {
            const b2Vec2 a = poly.m_vertices[edge];
            const b2Vec2 b = poly.m_vertices[edge + 1 < poly.m_count ? edge + 1 : 0];
            const double ex = static_cast<double>(b.x) - a.x;
            const double ey = static_cast<double>(b.y) - a.y;
            const double px = lx - a.x;
            const double py = ly - a.y;
            const double ee = ex * ex + ey * ey;
            const double t = ee > 0.0 ? std::clamp((px * ex + py * ey) / ee, 0.0, 1.0) : 0.0;
            const double qx = px - t * ex;
            const double qy = py - t * ey;
            lower = farthest;
            upper = std::sqrt(qx * qx + qy * qy);
        }
    } else {
        return Verdict::Close;
    }
    if (!(scale < std::numeric_limits<double>::infinity())) return Verdict::Close;  // NaN or endless
    const double margin = 1e-5 * scale;
    if (lower - reach > margin) return Verdict::No;
    if (upper - reach < -margin) return Verdict::Yes;
    return Verdict::Close;
}

bool UnderRoot(const Transform& t, const Transform* root) {
    for (const Transform* p = t.parent(); p != nullptr; p = p->parent())
        if (p == root) return true;
    return false;
}

}  // namespace

struct PhysicsWorld::Impl {
    Impl(Engine& e, PhysicsWorld& o) : engine(e), owner(o), world(b2Vec2(0.0F, -9.81F)), filter(o.ignoreMatrix_) {
        world.SetContactListener(&recorder);
        world.SetContactFilter(&filter);
        b2BodyDef def;
        def.type = b2_staticBody;
        contactsCheck = world.CreateBody(&def);
        treeRuleKnown = b2_version.major == 2 && b2_version.minor == 4;
    }

    ~Impl() {
        recorder.SetMuted(true);
        // Normally empty: the engine removes its objects first. Leave nothing pointing at freed bodies.
        for (Collider2D* c : statics) {
            c->world_ = nullptr;
            c->fixture_ = nullptr;
            c->ownBody_ = nullptr;
            c->parked_ = false;
        }
        for (Rigidbody2D* rb : bodies) {
            for (Collider2D* c : rb->colliders_) {
                c->world_ = nullptr;
                c->fixture_ = nullptr;
                c->rigidbody_ = nullptr;
            }
            rb->colliders_.clear();
            rb->world_ = nullptr;
            rb->body_ = nullptr;
        }
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    Engine& engine;
    PhysicsWorld& owner;
    b2World world;
    ContactRecorder recorder;
    LayerFilter filter;
    std::vector<Collider2D*> statics;
    std::vector<const Transform*> staticTransforms;  // beside statics: the sync scans only these
    std::vector<Rigidbody2D*> bodies;
    std::vector<b2Fixture*> scratch;
    StaticShapeGrid grid;          // static colliders, for ray queries (and overlaps of parked ones)
    // Static colliders under the moving frame keep a Box2D fixture only on layers some dynamic body
    // can touch: the others would be moved and paired for nothing each time the frame moves.
    const Transform* movingFrame = nullptr;
    std::uint32_t touchable = 0;
    std::size_t parkedCount = 0;
    // Parked colliders right under the moving frame, in the frame's own coordinates: a turn
    // leaves them where they are, and the queries are turned into the frame instead.
    StaticShapeGrid frameGrid;
    std::uint64_t joined = 0;  // colliders registered so far
    std::size_t lastHitCount = 0;  // sizes the next ray query's result
    bool refilterAll = false;
    std::uint64_t syncedChanges = 0;
    std::vector<std::uint64_t> begunPairs;  // CollectEvents' scratch
    std::vector<Rigidbody2D*> settled;      // WriteBack's scratch
    std::vector<ContactEvent> spareEvents;  // Dispatch's, kept for its storage
    Collision2D collision;                  // Deliver's, likewise
    bool delivering = false;

    // Shapes

    /// Where a collider's shape lies in its body's frame: the body of a Rigidbody2D, or the world
    /// for a static collider (`at` and `angleDeg` being its transform's).
    struct Placement {
        bool circle = false;
        b2Vec2 center{0.0F, 0.0F};
        float angle = 0.0F;  // radians
        b2Rot rot{0.0F};     // of `angle`
        float hx = 0.0F;
        float hy = 0.0F;
        float radius = 0.0F;
    };

    /// The sine and cosine of the last angle asked for: the colliders of a turning field share one
    /// angle, and each placing used to work it out three times.
    struct TurnCache {
        std::uint32_t angleBits = 0;  // of 0.0F
        b2Rot rot{0.0F};
        // Returns a reference into the cache, which a call with a different angle overwrites, so
        // Place copies it.
        const b2Rot& Of(float angle) {
            const auto bits = FloatBits(angle);
            if (bits != angleBits) {
                angleBits = bits;
                rot.Set(angle);
            }
            return rot;
        }
    };
    TurnCache turns;

    // Scales the offset first, then turns it, then moves it. With offset (1, 0), scale (2, 1), a
    // 90 degree turn and position (5, 3), the offset becomes (2, 0), then about (0, 2), and the
    // centre lands at (5, 5). Colliders on a body leave out position and angle, as Box2D applies
    // the body's own to the shape.
    static Placement Place(const Collider2D& c, Vec2 scale, TurnCache& turns, Vec2 at = {}, float angleDeg = 0.0F) {
        const Collider2D::Shape shape = c.shape();
        Placement p;
        p.angle = angleDeg * math::kDegToRad;
        p.rot = turns.Of(p.angle);
        const b2Vec2 local(c.offset_.x * scale.x, c.offset_.y * scale.y);
        p.center = angleDeg == 0.0F ? local : b2Mul(p.rot, local);
        p.center += ToB2(at);
        p.circle = shape.circle;
        if (shape.circle) {
            // A circle cannot become an ellipse, so the larger scale wins: size 1 at scale (2, 3)
            // gives radius 1.5.
            p.radius = shape.size.x * 0.5F * std::max(std::abs(scale.x), std::abs(scale.y));
        } else {
            p.hx = std::max(kMinBoxHalf, shape.size.x * 0.5F * std::abs(scale.x));
            p.hy = std::max(kMinBoxHalf, shape.size.y * 0.5F * std::abs(scale.y));
        }
        return p;
    }

    Placement PlaceStatic(const Collider2D& c) {
        return Place(c, c.syncedScale_, turns, c.syncedPosition_, c.syncedRotation_);
    }

    /// The box SetAsBox makes, from the placing's own sine and cosine. An unturned box is only shifted.
    static void SetBox(b2PolygonShape& box, const Placement& place) {
        box.SetAsBox(place.hx, place.hy);
        if (place.angle != 0.0F) {
            b2Transform xf;
            xf.p = place.center;
            xf.q = place.rot;
            for (int i = 0; i < box.m_count; ++i) {
                box.m_vertices[i] = b2Mul(xf, box.m_vertices[i]);
                box.m_normals[i] = b2Mul(xf.q, box.m_normals[i]);
            }
        } else {
            for (int i = 0; i < box.m_count; ++i) box.m_vertices[i] += place.center;
        }
        box.m_centroid = place.center;
    }

    void CreateFixture(Collider2D& c, b2Body& body, const Placement& place) {
        b2CircleShape circle;
        b2PolygonShape box;
        b2FixtureDef def;
        if (place.circle) {
            circle.m_p = place.center;
            circle.m_radius = place.radius;
            def.shape = &circle;
        } else {
            SetBox(box, place);
            def.shape = &box;
        }
        def.isSensor = c.isTrigger_;
        def.density = c.density_;
        def.friction = c.friction_;
        def.restitution = c.bounciness_;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
        c.fixture_ = body.CreateFixture(&def);
        c.proxyId_ = -1;
        c.syncedLayer_ = c.gameObject().layer();
    }

    void CreateFixture(Collider2D& c, b2Body& body, Vec2 scale) { CreateFixture(c, body, Place(c, scale, turns)); }

    // Static colliders share a few static bodies, their shapes placed in world space: Box2D walks
    // every body several times a step, and one body per cell of a full field made an idle step
    // cost more than all the queries of a frame. Small chunks keep removing a fixture cheap.
    // Colliders under one root share chunks: they tend to move together, and a moved chunk
    // re-fits all its proxies.
    static constexpr int kChunkFixtures = 64;
    struct Chunk {
        b2Body* body = nullptr;
        const Transform* root = nullptr;  // only compared, never followed: it may be gone
        int fixtures = 0;
        bool moved = false;
        bool treeKept = false;  // every shape moved since the last sync stays in its tree entry
    };
    std::vector<Chunk> chunks;
    static constexpr std::size_t kNoChunk = std::numeric_limits<std::size_t>::max();
    std::size_t chunkHint = kNoChunk;  // OpenChunk's last find: no earlier chunk of its root has room
    std::vector<std::uintptr_t> movedChunks;
    struct MovedShape {
        Collider2D* collider;
        const b2Fixture* fixture;
        std::uintptr_t chunk;
    };
    std::vector<MovedShape> movedShapes;
    // Setting a body in place also tells Box2D to look for new contacts at the next step; this
    // empty body does only that.
    b2Body* contactsCheck = nullptr;
    bool treeRuleKnown = false;  // the tree's keep rule below is that of this Box2D

    b2Body& OpenChunk(const Transform& t) {
        // Colliders on root objects all go together.
        const Transform* root = t.parent();
        while (root != nullptr && root->parent() != nullptr) root = root->parent();
        // A field's cells come one after another into the same chunk: the last one found is
        // still the first of its root with room while no chunk before it has lost a fixture.
        if (chunkHint < chunks.size() && chunks[chunkHint].root == root &&
            chunks[chunkHint].fixtures < kChunkFixtures) {
            assert(std::find_if(chunks.begin(), chunks.end(), [root](const Chunk& ch) {
                       return ch.root == root && ch.fixtures < kChunkFixtures;
                   }) - chunks.begin() == static_cast<std::ptrdiff_t>(chunkHint) && "not the first chunk with room");
            ++chunks[chunkHint].fixtures;
            return *chunks[chunkHint].body;
        }
        Chunk* empty = nullptr;
        for (Chunk& ch : chunks) {
            if (ch.root == root && ch.fixtures < kChunkFixtures) {
                ++ch.fixtures;
                chunkHint = static_cast<std::size_t>(&ch - chunks.data());
                return *ch.body;
            }
            if (ch.fixtures == 0 && empty == nullptr) empty = &ch;
        }
        if (empty == nullptr) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.userData.pointer = chunks.size();
            chunks.push_back({world.CreateBody(&def), nullptr, 0, false});
            empty = &chunks.back();
        }
        empty->root = root;
        empty->fixtures = 1;
        chunkHint = static_cast<std::size_t>(empty - chunks.data());
        return *empty->body;
    }

    /// Moves a static collider's shape to its synced pose; its chunk updates the proxies later.
    void MoveStaticShape(Collider2D& c, const Placement& place) {
        b2Shape* shape = c.fixture_->GetShape();
        if (place.circle) {
            static_cast<b2CircleShape*>(shape)->m_p = place.center;
        } else {
            SetBox(*static_cast<b2PolygonShape*>(shape), place);
        }
        const std::uintptr_t i = c.ownBody_->GetUserData().pointer;
        if (!chunks[i].moved) {
            chunks[i].moved = true;
            chunks[i].treeKept = treeRuleKnown && InPlace(*chunks[i].body);
            movedChunks.push_back(i);
        }
        movedShapes.push_back({&c, c.fixture_, i});
    }

    /// The tree entry of a static collider's fixture, looked up once per fixture.
    int ProxyOf(Collider2D& c) {
        if (c.proxyId_ < 0) {
            struct Finder {
                const b2BroadPhase* broadPhase;
                const b2Fixture* fixture;
                int found = -1;
                bool QueryCallback(int proxyId) {
                    if (static_cast<const b2FixtureProxy*>(broadPhase->GetUserData(proxyId))->fixture != fixture)
                        return true;
                    found = proxyId;
                    return false;
                }
            };
            const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
            Finder finder{&broadPhase, c.fixture_};
            broadPhase.Query(&finder, c.fixture_->GetAABB(0));  // the entry holds the box last fitted
            c.proxyId_ = finder.found;
        }
        return c.proxyId_;
    }

    /// Whether Box2D, re-fitting a static fixture, would leave its tree entry as it is. Its rule
    /// (2.4): an entry still holding the new box stays unless it is wider than the box by more
    /// than the entry margin and the reach a moving box is given (a static one moves by nothing).
    bool TreeKeeps(Collider2D& c) {
        const b2AABB box = BoxInPlace(*c.fixture_->GetShape());
        if (!std::isfinite(box.lowerBound.x) || !std::isfinite(box.lowerBound.y) ||
            !std::isfinite(box.upperBound.x) || !std::isfinite(box.upperBound.y))
            return false;
        const int proxy = ProxyOf(c);
        if (proxy < 0) return false;
        const b2AABB& entry = world.GetContactManager().m_broadPhase.GetFatAABB(proxy);
        if (!entry.Contains(box)) return false;
        const b2Vec2 margin(b2_aabbExtension, b2_aabbExtension);
        b2AABB widest;
        widest.lowerBound = (box.lowerBound - margin) - 4.0F * margin;
        widest.upperBound = (box.upperBound + margin) + 4.0F * margin;
        return widest.Contains(entry);
    }

    /// Setting a chunk's body in place makes Box2D re-fit its proxies and look for new contacts,
    /// as it does for any moved body; the contacts it has stay. When every shape moved in it still
    /// fits its tree entry (the usual small shake), re-fitting changes nothing Box2D reads again:
    /// only the empty body is set, for the contact search.
    void SyncMovedChunks() {
        for (const MovedShape& m : movedShapes) {
            Chunk& ch = chunks[m.chunk];
            if (!ch.treeKept || m.collider->fixture_ != m.fixture) continue;  // decided, or gone since
            ch.treeKept = TreeKeeps(*m.collider);
        }
        for (const std::uintptr_t i : movedChunks) {
            Chunk& ch = chunks[i];
            ch.moved = false;
            if (!ch.treeKept) {
                ch.body->SetTransform(b2Vec2_zero, 0.0F);
                continue;
            }
#ifndef NDEBUG
            // Check the rule: fitting the chunk anyway must leave the tree as it was.
            const b2BroadPhase& broadPhase = world.GetContactManager().m_broadPhase;
            std::vector<std::pair<int, b2AABB>> entries;
            for (const MovedShape& m : movedShapes)
                if (m.chunk == i && m.collider->fixture_ == m.fixture)
                    entries.emplace_back(m.collider->proxyId_, broadPhase.GetFatAABB(m.collider->proxyId_));
            const float quality = broadPhase.GetTreeQuality();
            ch.body->SetTransform(b2Vec2_zero, 0.0F);
            for (const auto& [proxy, entry] : entries) {
                const b2AABB& now = broadPhase.GetFatAABB(proxy);
                assert(now.lowerBound == entry.lowerBound && now.upperBound == entry.upperBound &&
                       "a static fixture's tree entry moved");
            }
            assert(broadPhase.GetTreeQuality() == quality && "the tree changed");
#endif
            contactsCheck->SetTransform(b2Vec2_zero, 0.0F);
        }
        movedChunks.clear();
        movedShapes.clear();
    }

    /// The box Box2D fits around a shape on a body in place (the body's frame is the world's; a
    /// zero may come out with the other sign, which no comparison tells apart).
    static b2AABB BoxInPlace(const b2Shape& shape) {
        b2AABB box;
        const b2Vec2 skin(shape.m_radius, shape.m_radius);
        if (shape.GetType() == b2Shape::e_polygon) {
            const auto& poly = static_cast<const b2PolygonShape&>(shape);
            b2Vec2 lo = poly.m_vertices[0];
            b2Vec2 hi = lo;
            for (int i = 1; i < poly.m_count; ++i) {
                lo = b2Min(lo, poly.m_vertices[i]);
                hi = b2Max(hi, poly.m_vertices[i]);
            }
            box.lowerBound = lo - skin;
            box.upperBound = hi + skin;
        } else if (shape.GetType() == b2Shape::e_circle) {
            const b2Vec2 p = static_cast<const b2CircleShape&>(shape).m_p;
            box.lowerBound = p - skin;
            box.upperBound = p + skin;
        } else {
            b2Transform xf;
            xf.SetIdentity();
            shape.ComputeAABB(&box, xf, 0);
        }
#ifndef NDEBUG
        b2AABB reference;
        b2Transform xf;
        xf.Set(b2Vec2_zero, 0.0F);
        shape.ComputeAABB(&reference, xf, 0);
        assert(reference.lowerBound == box.lowerBound && reference.upperBound == box.upperBound &&
               "a shape's box differs from Box2D's");
#endif
        return box;
    }

    /// A chunk body where setting it in place writes the values it already has.
    static bool InPlace(const b2Body& body) {
        const b2Transform& xf = body.GetTransform();
        return xf.p.x == 0.0F && xf.p.y == 0.0F && xf.q.s == 0.0F && xf.q.c == 1.0F &&
               body.GetWorldCenter() == b2Vec2_zero && body.GetAngle() == 0.0F;
    }

    [[nodiscard]] bool Touchable(int layer) const {
        return (touchable & (1U << static_cast<unsigned>(layer))) != 0;
    }

    [[nodiscard]] bool WantsFixture(const Collider2D& c, int layer) const {
        return !c.inMovingFrame_ || Touchable(layer);
    }

    void GiveFixture(Collider2D& c, const Placement& place) {
        if (c.parked_) --parkedCount;
        c.parked_ = false;
        c.ownBody_ = &OpenChunk(c.transform());
        CreateFixture(c, *c.ownBody_, place);
    }

    void TakeFixture(Collider2D& c) {
        const std::uintptr_t chunk = c.ownBody_->GetUserData().pointer;
        --chunks[chunk].fixtures;
        if (chunk < chunkHint) chunkHint = kNoChunk;  // it may now come first
        c.ownBody_->DestroyFixture(c.fixture_);
        c.ownBody_ = nullptr;
        c.fixture_ = nullptr;
        c.parked_ = true;
        ++parkedCount;
    }

    void AttachStatic(Collider2D& c) {
        const Pose pose = WorldPose(c.transform());
        c.syncedPosition_ = pose.position;
        c.syncedRotation_ = pose.rotation;
        c.syncedScale_ = pose.scale;
        c.syncedLayer_ = c.gameObject().layer();
        c.inMovingFrame_ = movingFrame != nullptr && UnderRoot(c.transform(), movingFrame);
        const Placement place = PlaceStatic(c);
        if (WantsFixture(c, c.syncedLayer_)) {
            GiveFixture(c, place);
        } else {
            c.parked_ = true;
            ++parkedCount;
        }
        c.staticIndex_ = statics.size();
        statics.push_back(&c);
        staticTransforms.push_back(&c.transform());
        c.gridSlot_ = grid.Add(ShapeOf(c, place));
        c.inFrameGrid_ = false;
        PlaceInGrid(c);
    }

    // The moving frame's grid

    [[nodiscard]] bool BelongsInFrameGrid(const Collider2D& c) const {
        return c.parked_ && movingFrame != nullptr && c.transform().parent() == movingFrame;
    }

    /// The shape in the frame's coordinates, from the collider's own local pose.
    StaticShape LocalShapeOf(Collider2D& c) {
        const Transform& t = c.transform();
        const Vec3 scale = t.localScale();
        return ShapeOf(c, Place(c, {scale.x, scale.y}, turns, t.localPosition().xy(), t.localRotation()));
    }

    /// A parked collider's shape in the world, wherever it is filed.
    StaticShape WorldShapeOf(const Collider2D& c) {
        if (!c.inFrameGrid_) return grid.shape(c.gridSlot_);
        const Pose pose = WorldPose(c.transform());
        StaticShape s = frameGrid.shape(c.gridSlot_);
        const Placement place = Place(c, pose.scale, turns, pose.position, pose.rotation);
        s.position = FromB2(place.center);
        s.radius = place.radius;
        s.rotation = place.angle != 0.0F ? Vec2{place.rot.c, place.rot.s} : Vec2{1, 0};
        s.aligned = s.rotation == Vec2{1, 0};
        s.half = {place.hx, place.hy};
        return s;
    }

    void MoveToFrameGrid(Collider2D& c) {
        grid.Remove(c.gridSlot_);
        c.gridSlot_ = frameGrid.Add(LocalShapeOf(c));
        c.inFrameGrid_ = true;
    }

    /// Back to the world grid, with the world pose as it is now (it was not followed meanwhile).
    void MoveToWorldGrid(Collider2D& c) {
        const Pose pose = WorldPose(c.transform());
        c.syncedPosition_ = pose.position;
        c.syncedRotation_ = pose.rotation;
        c.syncedScale_ = pose.scale;
        frameGrid.Remove(c.gridSlot_);
        c.gridSlot_ = grid.Add(ShapeOf(c, PlaceStatic(c)));
        c.inFrameGrid_ = false;
    }

    void PlaceInGrid(Collider2D& c) {
        const bool wanted = BelongsInFrameGrid(c);
        if (wanted && !c.inFrameGrid_) {
            MoveToFrameGrid(c);
        } else if (!wanted && c.inFrameGrid_) {
            MoveToWorldGrid(c);
        }
    }

    /// Where the moving frame is: world = at + turn(scale * local).
    struct FramePose {
        Vec2 at;
        Vec2 turn{1, 0};  // cosine, sine
        float scale = 1.0F;
        [[nodiscard]] Vec2 ToLocal(Vec2 w) const {
            const Vec2 d = w - at;
            return Vec2{turn.x * d.x + turn.y * d.y, -turn.y * d.x + turn.x * d.y} * (1.0F / scale);
        }
        [[nodiscard]] Vec2 TurnOut(Vec2 v) const { return {turn.x * v.x - turn.y * v.y, turn.y * v.x + turn.x * v.y}; }
    };
    [[nodiscard]] FramePose Frame() const {
        const Pose p = WorldPose(*movingFrame);
        const float angle = p.rotation * math::kDegToRad;
        const float scale = std::abs(p.scale.x);
        return {p.position, {std::cos(angle), std::sin(angle)}, scale > 1e-6F ? scale : 1.0F};
    }

    /// The static collider's shape as its fixture has it, for the query grid.
    static StaticShape ShapeOf(Collider2D& c, const Placement& place) {
        StaticShape s;
        s.collider = &c;
        s.owner = &c.gameObject();
        s.circle = place.circle;
        s.position = FromB2(place.center);
        s.radius = place.radius;
        b2Rot q;
        q.SetIdentity();
        if (place.angle != 0.0F) q = place.rot;
        s.rotation = {q.c, q.s};
        s.aligned = q.s == 0.0F && q.c == 1.0F;
        s.half = {place.hx, place.hy};
        return s;
    }

    void DetachStatic(Collider2D& c) {
        if (c.ownBody_ == nullptr && !c.parked_) return;
        if (c.ownBody_ != nullptr) TakeFixture(c);
        if (c.parked_) --parkedCount;
        c.parked_ = false;
        if (c.inFrameGrid_) {
            frameGrid.Remove(c.gridSlot_);
        } else {
            grid.Remove(c.gridSlot_);
        }
        c.inFrameGrid_ = false;
        const std::size_t i = c.staticIndex_;
        statics[i] = statics.back();
        statics[i]->staticIndex_ = i;
        statics.pop_back();
        staticTransforms[i] = staticTransforms.back();
        staticTransforms.pop_back();
    }

    void AttachToBody(Collider2D& c, Rigidbody2D& rb) {
        c.rigidbody_ = &rb;
        rb.colliders_.push_back(&c);
        CreateFixture(c, *rb.body_, rb.syncedScale_);
    }

    // Clears rigidbody_, so callers that still need the body must save it first. They must not be
    // looping over rb.colliders_ either, since it shrinks here.
    void DetachFromBody(Collider2D& c) {
        Rigidbody2D& rb = *c.rigidbody_;
        if (c.fixture_ != nullptr) rb.body_->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        c.rigidbody_ = nullptr;
        std::erase(rb.colliders_, &c);
    }

    /// The object's first body in the simulation, by its component order. Bodies are few and most
    /// colliders have none, so the list of bodies is asked before any component is cast.
    [[nodiscard]] Rigidbody2D* BodyOn(const GameObject& o) const {
        Rigidbody2D* found = nullptr;
        int count = 0;
        for (Rigidbody2D* rb : bodies)
            if (&rb->gameObject() == &o) {
                found = rb;
                ++count;
            }
        if (count < 2) return found;
        for (const auto& comp : o.components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb != nullptr && rb->body_ != nullptr) return rb;
        return nullptr;
    }

    // Bodies

    static void ApplyMass(Rigidbody2D& rb) {
        b2Body& body = *rb.body_;
        body.SetFixedRotation(rb.freezeRotation_);  // also recomputes the mass from the fixtures
        // Box2D still turns a fixed-rotation body by its angular velocity.
        if (rb.freezeRotation_) body.SetAngularVelocity(0.0F);
        if (body.GetType() != b2_dynamicBody) return;
        b2MassData md;
        body.GetMassData(&md);
        // Gives the body rb.mass_ but keeps how the mass is spread by scaling the inertia alike:
        // mass 2 and inertia 0.5 with mass_ 6 give inertia 1.5. Without any mass there is nothing
        // to scale, so the centre goes to the body's origin.
        if (md.mass > 0.0F) {
            md.I *= rb.mass_ / md.mass;
        } else {
            md.center = b2Vec2_zero;
            md.I = 0.0F;
        }
        md.mass = rb.mass_;
        body.SetMassData(&md);
    }

    void CreateBody(Rigidbody2D& rb) {
        const Pose pose = WorldPose(rb.transform());
        b2BodyDef def;
        def.type = ToB2(rb.type_);
        def.position = ToB2(pose.position);
        def.angle = pose.rotation * math::kDegToRad;
        def.linearVelocity = ToB2(rb.velocity_);
        def.angularVelocity = rb.freezeRotation_ ? 0.0F : rb.angularVelocity_ * math::kDegToRad;
        def.gravityScale = rb.gravityScale_;
        def.fixedRotation = rb.freezeRotation_;
        def.bullet = rb.continuous_;
        def.linearDamping = rb.drag_;
        def.angularDamping = rb.angularDrag_;
        def.enabled = rb.simulated_;
        rb.body_ = world.CreateBody(&def);
        rb.writtenPosition_ = pose.position;
        rb.writtenRotation_ = pose.rotation;
        rb.syncedScale_ = pose.scale;
        rb.steady_ = false;
        bodies.push_back(&rb);
    }

    // Fixtures are remade at the new scale, which ends their contacts. ApplyMass comes last
    // because the fixture changes reset the mass.
    void RebuildFixtures(Rigidbody2D& rb) {
        for (Collider2D* c : rb.colliders_) {
            if (c->fixture_ != nullptr) rb.body_->DestroyFixture(c->fixture_);
            CreateFixture(*c, *rb.body_, rb.syncedScale_);
        }
        ApplyMass(rb);
    }

    // Sync

    void Refilter() {
        for (Collider2D* c : statics)
            if (c->fixture_ != nullptr) c->fixture_->Refilter();
        for (Rigidbody2D* rb : bodies)
            for (Collider2D* c : rb->colliders_)
                if (c->fixture_ != nullptr) c->fixture_->Refilter();
    }

    static void CheckLayer(Collider2D& c) {
        const int layer = c.gameObject().layer();
        if (layer != c.syncedLayer_) {
            c.syncedLayer_ = layer;
            c.fixture_->Refilter();
        }
    }

    void SyncStatic(Collider2D& c) {
        if (c.inFrameGrid_) {
            if (BelongsInFrameGrid(c)) {
                frameGrid.Update(c.gridSlot_, LocalShapeOf(c));
                return;
            }
            MoveToWorldGrid(c);
        } else {
            SyncWorldStatic(c);
        }
        if (movingFrame == nullptr) return;
        if (const bool in = UnderRoot(c.transform(), movingFrame); in != c.inMovingFrame_) {
            c.inMovingFrame_ = in;
            CheckStatic(c, c.gameObject().layer());
        } else {
            PlaceInGrid(c);
        }
    }

    void SyncWorldStatic(Collider2D& c) {
        const Pose pose = WorldPose(c.transform());
        if (pose.scale != c.syncedScale_) {
            c.syncedPosition_ = pose.position;
            c.syncedRotation_ = pose.rotation;
            c.syncedScale_ = pose.scale;
            const Placement place = PlaceStatic(c);
            if (c.fixture_ != nullptr) {
                c.ownBody_->DestroyFixture(c.fixture_);
                CreateFixture(c, *c.ownBody_, place);
            }
            grid.Update(c.gridSlot_, ShapeOf(c, place));
        } else if (pose.position != c.syncedPosition_ || pose.rotation != c.syncedRotation_) {
            c.syncedPosition_ = pose.position;
            c.syncedRotation_ = pose.rotation;
            const Placement place = PlaceStatic(c);
            if (c.fixture_ != nullptr) MoveStaticShape(c, place);
            grid.Update(c.gridSlot_, ShapeOf(c, place));
        }
    }

    void SyncBody(Rigidbody2D& rb) {
        // Nothing to push when the transform is as the last sync left it and no move is asked for.
        if (rb.steady_ && !rb.hasMoveTarget_ && !rb.hasMoveRotation_ && !rb.transform().ChangedSince(rb.syncedAt_)) {
            for (Collider2D* c : rb.colliders_) CheckLayer(*c);
            return;
        }
        const Pose pose = WorldPose(rb.transform());
        if (pose.scale != rb.syncedScale_) {
            rb.syncedScale_ = pose.scale;
            RebuildFixtures(rb);
        }
        Vec2 target = pose.position;
        float angle = pose.rotation;
        const bool moved = pose.position != rb.writtenPosition_ || pose.rotation != rb.writtenRotation_;
        if (!moved) {
            target = FromB2(rb.body_->GetPosition());
            angle = rb.body_->GetAngle() * math::kRadToDeg;
        }
        if (rb.hasMoveTarget_) target = rb.movePosition_;
        if (rb.hasMoveRotation_) angle = rb.moveRotation_;
        if (moved || rb.hasMoveTarget_ || rb.hasMoveRotation_) {
            rb.body_->SetTransform(ToB2(target), angle * math::kDegToRad);
            rb.writtenPosition_ = pose.position;
            rb.writtenRotation_ = pose.rotation;
        }
        rb.hasMoveTarget_ = false;
        rb.hasMoveRotation_ = false;
        for (Collider2D* c : rb.colliders_) CheckLayer(*c);
        // Whether the same pose would find nothing to do next time (not so for a NaN pose).
        rb.steady_ = !(pose.position != rb.writtenPosition_ || pose.rotation != rb.writtenRotation_ ||
                       pose.scale != rb.syncedScale_);
        rb.syncedAt_ = engine.transformChanges();
    }

    /// Re-reads the poses of static colliders only when some transform changed since last time.
    void Sync() {
        if (refilterAll) {
            refilterAll = false;
            Refilter();
        }
        if (engine.transformChanges() != syncedChanges) {
            // Only colliders whose transform or an ancestor changed since the last sync. Siblings
            // share the answer for their parent's chain: a field is a few parents of many.
            std::array<std::pair<const Transform*, bool>, 4> parents{};
            std::size_t nextParent = 0;
            const auto parentChanged = [&](const Transform* p) {
                if (p == nullptr) return false;
                for (const auto& [t, changed] : parents)
                    if (t == p) return changed;
                const bool changed = p->ChangedSince(syncedChanges);
                parents[nextParent++ % parents.size()] = {p, changed};
                return changed;
            };
            // Neighbours in the list mostly share their parent. Syncing a static leaves the lists
            // and the stamp as they are: both are read once.
            const Transform* lastParent = nullptr;
            bool lastChanged = false;
            const std::uint64_t since = syncedChanges;
            const std::size_t count = staticTransforms.size();
            const Transform* const* transforms = staticTransforms.data();
            Collider2D* const* colliders = statics.data();
            for (std::size_t i = 0; i < count; ++i) {
                const Transform& t = *transforms[i];
                if (t.changeStamp() > since) {
                    SyncStatic(*colliders[i]);
                    continue;
                }
                if (const Transform* p = t.parent(); p != lastParent) {
                    lastParent = p;
                    lastChanged = parentChanged(p);
                }
                // A move of the frame alone leaves its grid as it is.
                if (lastChanged && !colliders[i]->inFrameGrid_) SyncStatic(*colliders[i]);
            }
            assert(staticTransforms.size() == count && syncedChanges == since);
            syncedChanges = engine.transformChanges();
            SyncMovedChunks();
        }
        for (Rigidbody2D* rb : bodies) SyncBody(*rb);
        if (movingFrame != nullptr) SyncTouchable();
    }

    /// Gives fixtures to the static colliders a dynamic body may now touch, and takes them from
    /// those none can any more.
    void SyncTouchable(bool always = false) {
        std::uint32_t layers = 0;
        for (const Rigidbody2D* rb : bodies) {
            if (rb->body_ == nullptr || rb->body_->GetType() != b2_dynamicBody || !rb->body_->IsEnabled()) continue;
            layers |= ~owner.ignoreMatrix_[static_cast<std::size_t>(rb->gameObject().layer())];
        }
        if (layers == touchable && !always) return;
        touchable = layers;
        for (Collider2D* c : statics) CheckStatic(*c, c->gameObject().layer());
        SyncMovedChunks();
    }

    void CheckStatic(Collider2D& c, int layer) {
        const bool wanted = WantsFixture(c, layer);
        if (c.fixture_ != nullptr && !wanted) {
            TakeFixture(c);
        } else if (c.fixture_ == nullptr && wanted) {
            if (c.inFrameGrid_) MoveToWorldGrid(c);
            GiveFixture(c, PlaceStatic(c));
        } else if (c.fixture_ != nullptr && layer != c.syncedLayer_) {
            c.fixture_->Refilter();
        }
        c.syncedLayer_ = layer;
        PlaceInGrid(c);
    }

    /// Layers may change at any time without notice; contacts must follow them.
    void SyncLayers() {
        for (Collider2D* c : statics)
            if (const int layer = c->gameObject().layer(); layer != c->syncedLayer_) CheckStatic(*c, layer);
    }

    void WriteBack() {
        // Statics were synced just before the step. If the bodies' transforms written now have no
        // children, no static collider follows them (one on a body's own object is the body's), so
        // the statics stay synced; and a body whose transform had not changed since its last sync
        // has only its own write-back since, which the next sync would read back and leave.
        bool childless = true;
        const bool staticsSynced = engine.transformChanges() == syncedChanges;
        settled.clear();
        for (Rigidbody2D* rb : bodies) {
            const b2Body& body = *rb->body_;
            if (body.GetType() == b2_staticBody || !body.IsEnabled()) continue;
            Transform& t = rb->transform();
            childless = childless && t.childCount() == 0;
            const bool unchanged =
                rb->steady_ && !rb->hasMoveTarget_ && !rb->hasMoveRotation_ && !t.ChangedSince(rb->syncedAt_);
            const Vec3 old = t.position();
            t.SetPosition({FromB2(body.GetPosition()), old.z});
            t.SetRotation(body.GetAngle() * math::kRadToDeg);
            rb->writtenPosition_ = t.position().xy();
            rb->writtenRotation_ = t.rotation();
            // A NaN pose never reads back as written.
            if (unchanged && rb->writtenPosition_ == rb->writtenPosition_ && rb->writtenRotation_ == rb->writtenRotation_)
                settled.push_back(rb);
        }
        if (!childless) return;
        const std::uint64_t now = engine.transformChanges();
        for (Rigidbody2D* rb : settled) rb->syncedAt_ = now;
        if (staticsSynced) syncedChanges = now;
    }

    // Contacts

    void CollectEvents(std::vector<ContactEvent>& events) {
        recorder.TakeInto(events);
        // A pair that began this step has its enter and no stay. Few begin in a step: a sorted
        // list of their keys.
        const auto key = [](const Collider2D* a, const Collider2D* b) {
            return (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(a)) * 0x9E3779B97F4A7C15ULL) ^
                   static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(b));
        };
        begunPairs.clear();
        for (const ContactEvent& e : events)
            if (e.kind == ContactEvent::Kind::Enter) begunPairs.push_back(key(e.a.get(), e.b.get()));
        std::sort(begunPairs.begin(), begunPairs.end());
        for (b2Contact* c = world.GetContactList(); c != nullptr; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) continue;
            if (!begunPairs.empty() &&
                std::binary_search(begunPairs.begin(), begunPairs.end(),
                                   key(ColliderOf(c->GetFixtureA()), ColliderOf(c->GetFixtureB()))))
                continue;
            events.push_back(ContactRecorder::Describe(*c, ContactEvent::Kind::Stay));
        }
    }

    static Rigidbody2D* LiveBody(Collider2D* c) { return c != nullptr ? c->attachedRigidbody() : nullptr; }

    /// The receiver's components to call, picked before any is called: a call may add or remove
    /// components. Components whose class has no contact hooks are passed over (their call does
    /// nothing). The first is called before any game code runs, so it needs no check that it
    /// still lives; a second is common enough to be kept off the heap.
    class Takers {
    public:
        /// Where the receiver's first taker is, or npos: most contacts reach nobody on one side.
        static std::size_t First(const GameObject& receiver) {
            const auto& comps = receiver.components();
            for (std::size_t i = 0; i < comps.size(); ++i)
                if (comps[i]->TakesContacts()) return i;
            return std::string::npos;
        }
        Takers(const GameObject& receiver, std::size_t first) {
            const auto& comps = receiver.components();
            first_ = comps[first].get();
            for (std::size_t i = first + 1; i < comps.size(); ++i) {
                Component* comp = comps[i].get();
                if (!comp->TakesContacts()) continue;
                if (!second_) {
                    second_ = Ref<Component>(comp);
                } else {
                    more_.emplace_back(comp);
                }
            }
        }

        template <class F>
        void Send(Engine& guard, const char* hook, F&& call) {
            const auto send = [&](Component* comp) {
                if (comp == nullptr || !comp->isActiveAndEnabled()) return;
                guard.Guard(*comp, hook, [&] { call(*comp); });
            };
            send(first_);
            send(second_.get());  // null when none, or gone since
            for (const Ref<Component>& t : more_) send(t.get());
        }

    private:
        Component* first_;
        Ref<Component> second_;
        std::vector<Ref<Component>> more_;
    };

    template <class F>
    void Notify(GameObject& receiver, const char* hook, F&& call) {
        const std::size_t first = Takers::First(receiver);
        if (first == std::string::npos) return;
        Takers(receiver, first).Send(engine, hook, call);
    }

    void Deliver(const ContactEvent& e, bool sideA) {
        Collider2D* self = sideA ? e.a.get() : e.b.get();
        Collider2D* other = sideA ? e.b.get() : e.a.get();
        if (self == nullptr || other == nullptr) return;
        // Enter and stay need both colliders still in the simulation; exit is news of the opposite.
        if (e.kind != ContactEvent::Kind::Exit && (!self->inSimulation() || !other->inSimulation())) return;
        GameObject& receiver = self->gameObject();
        if (e.trigger) {
            switch (e.kind) {
                case ContactEvent::Kind::Enter:
                    Notify(receiver, "OnTriggerEnter2D", [other](Component& c) { c.OnTriggerEnter2D(*other); });
                    break;
                case ContactEvent::Kind::Stay:
                    Notify(receiver, "OnTriggerStay2D", [other](Component& c) { c.OnTriggerStay2D(*other); });
                    break;
                case ContactEvent::Kind::Exit:
                    Notify(receiver, "OnTriggerExit2D", [other](Component& c) { c.OnTriggerExit2D(*other); });
                    break;
            }
            return;
        }
        const std::size_t first = Takers::First(receiver);
        if (first == std::string::npos) return;
        Takers takers(receiver, first);
        // The collision handed over is only valid during the calls: one is reused, its points
        // keeping their storage, unless a call delivers contacts again meanwhile.
        Collision2D nested;
        Collision2D& col = delivering ? nested : collision;
        const bool outer = !delivering;
        delivering = true;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = LiveBody(other);
        col.otherRigidbody = LiveBody(self);
        col.gameObject = &other->gameObject();
        col.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        col.contacts.assign(e.points.begin(), e.points.begin() + e.pointCount);
        if (sideA)
            for (ContactPoint2D& p : col.contacts) p.normal = -p.normal;
        switch (e.kind) {
            case ContactEvent::Kind::Enter:
                takers.Send(engine, "OnCollisionEnter2D", [&col](Component& c) { c.OnCollisionEnter2D(col); });
                break;
            case ContactEvent::Kind::Stay:
                takers.Send(engine, "OnCollisionStay2D", [&col](Component& c) { c.OnCollisionStay2D(col); });
                break;
            case ContactEvent::Kind::Exit:
                takers.Send(engine, "OnCollisionExit2D", [&col](Component& c) { c.OnCollisionExit2D(col); });
                break;
        }
        if (outer) delivering = false;
    }

    void Dispatch() {
        // The events' storage is kept from step to step (a nested step finds it taken and makes its own).
        std::vector<ContactEvent> events = std::move(spareEvents);
        CollectEvents(events);
        for (const ContactEvent& e : events) {
            Deliver(e, true);
            Deliver(e, false);
        }
        events.clear();
        spareEvents = std::move(events);
    }

    // Queries

    /// Query results nearest to `from` first (by their objects' positions), of equally near ones
    /// the latest to join the physics first: an order that does not hang on how they are stored.
    static void SortByNearness(std::vector<Collider2D*>& found, Vec2 from) {
        if (found.size() < 2) return;
        std::vector<std::pair<float, Collider2D*>> keyed;
        keyed.reserve(found.size());
        for (Collider2D* c : found) keyed.emplace_back((c->transform().position().xy() - from).SqrLength(), c);
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->serial_ > b.second->serial_;
        });
        for (std::size_t i = 0; i < found.size(); ++i) found[i] = keyed[i].second;
    }

    void ExactOverlaps(const b2Shape& probe, const b2Transform& probeXf, int mask, std::vector<Collider2D*>& out) {
        // Box2D's tree holds slightly enlarged boxes, so scratch can contain near misses; the
        // exact shape test drops them. The results keep the tree's order, not order of distance.
        for (b2Fixture* f : scratch) {
            Collider2D* c = ColliderOf(f);
            if (c == nullptr || !InMask(*c, mask)) continue;
            if (b2TestOverlap(&probe, 0, f->GetShape(), 0, probeXf, f->GetBody()->GetTransform())) out.push_back(c);
        }
    }

    /// The same for a circle, most fixtures decided without Box2D's distance iterations.
    void CircleOverlaps(const b2CircleShape& probe, const b2Transform& probeXf, int mask,
                        std::vector<Collider2D*>& out) {
        const Vec2 c = FromB2(probeXf.p);
        const float r = probe.m_radius;
        for (b2Fixture* f : scratch) {
            Collider2D* col = ColliderOf(f);
            if (col == nullptr || !InMask(*col, mask)) continue;
            bool meets = false;
            switch (CircleMeets(c, r, *f)) {
                case Verdict::No:
                    break;
                case Verdict::Yes:
                    meets = true;
                    break;
                case Verdict::Close:
                    meets = b2TestOverlap(&probe, 0, f->GetShape(), 0, probeXf, f->GetBody()->GetTransform());
                    break;
            }
            assert(meets == b2TestOverlap(&probe, 0, f->GetShape(), 0, probeXf, f->GetBody()->GetTransform()) &&
                   "circle overlap differs from Box2D's");
            if (!meets) continue;
            if (out.capacity() == 0) out.reserve(8);  // most finds are a handful
            out.push_back(col);
        }
    }

    void QueryBox(Vec2 lo, Vec2 hi) {
        scratch.clear();
        AabbCollector collector(scratch);
        b2AABB box;
        box.lowerBound = ToB2(lo);
        box.upperBound = ToB2(hi);
        world.QueryAABB(&collector, box);
    }

    /// After what Box2D found: the parked colliders meeting the box for which `test(shape)` holds.
    /// `test(shape, frame)` tests a shape of the frame's grid in its coordinates.
    template <class Test>
    void AddParked(Vec2 lo, Vec2 hi, int mask, std::vector<Collider2D*>& out, Test&& test) {
        if (parkedCount == 0) return;
        std::vector<Collider2D*> parked;
        const auto bits = static_cast<std::uint32_t>(mask);
        const auto inMask = [bits](const StaticShape& s) {
            return (bits & (1U << static_cast<unsigned>(s.owner->layer()))) != 0;
        };
        grid.Query(lo, hi, [&](const StaticShape& s) {
            if (s.collider->parked_ && inMask(s) && test(s, static_cast<const FramePose*>(nullptr)))
                parked.push_back(s.collider);
        });
        if (frameGrid.size() > 0) {
            const FramePose f = Frame();
            // The box turned into the frame, and boxed again.
            const Vec2 c = f.ToLocal((lo + hi) * 0.5F);
            const float reach = (hi - lo).Length() * 0.5F / f.scale;
            frameGrid.Query(c - Vec2{reach, reach}, c + Vec2{reach, reach}, [&](const StaticShape& s) {
                if (inMask(s) && test(s, &f)) parked.push_back(s.collider);
            });
        }
        SortByNearness(parked, (lo + hi) * 0.5F);
        out.insert(out.end(), parked.begin(), parked.end());
    }

    // Rays: static colliders through the grid, colliders on bodies one by one against their
    // Box2D bounds (there are few). Each collider is tested exactly once per ray.

    /// Calls `visit(collider, fraction, normal, inside)` for each collider in the mask that the
    /// segment enters or, with `startInside`, starts in (fraction 0). `visit` returns the fraction
    /// still wanted.
    template <class Visit>
    void CastSegment(Vec2 p1, Vec2 p2, int mask, bool startInside, Visit&& visit) {
        float clip = 1.0F;
        const Segment seg(p1, p2);
        const auto bits = static_cast<std::uint32_t>(mask);
        if (bits == 0) return;
        const bool allLayers = bits == ~0U;
        const auto cast = [&](const Segment& along, const FramePose* frame) {
            return [&, frame](const StaticShape& s) {
                if (!allLayers && (bits & (1U << static_cast<unsigned>(s.owner->layer()))) == 0) return clip;
                float fraction = 0.0F;
                Vec2 normal;
                switch (s.RayCast(along, clip, startInside, fraction, normal)) {
                    case StaticShape::Cast::Miss:
                        break;
                    case StaticShape::Cast::Hit:
                        clip = visit(s.collider, fraction, frame != nullptr ? frame->TurnOut(normal) : normal, false);
                        break;
                    case StaticShape::Cast::Inside:
                        clip = visit(s.collider, 0.0F, Vec2{}, true);
                        break;
                }
                return clip;
            };
        };
        grid.Walk(p1, p2, cast(seg, nullptr));
        if (frameGrid.size() > 0) {
            // Fractions along the segment are the same in the frame's coordinates.
            const FramePose f = Frame();
            const Segment local(f.ToLocal(p1), f.ToLocal(p2));
            frameGrid.Walk(local.p1, local.p2, cast(local, &f));
        }
        const Vec2 d = p2 - p1;
        for (Rigidbody2D* rb : bodies) {
            if (rb->body_ == nullptr || !rb->body_->IsEnabled()) continue;
            for (Collider2D* c : rb->colliders_) {
                b2Fixture* f = c->fixture_;
                if (f == nullptr || !InMask(*c, mask)) continue;
                const b2AABB& box = f->GetAABB(0);
                float t0 = 0.0F;
                float t1 = 0.0F;
                if (!SegmentMeetsBox(p1, d, clip, FromB2(box.lowerBound), FromB2(box.upperBound), t0, t1)) continue;
                if (startInside && f->TestPoint(ToB2(p1))) {
                    clip = visit(c, 0.0F, Vec2{}, true);
                    continue;
                }
                b2RayCastInput input;
                input.p1 = ToB2(p1);
                input.p2 = ToB2(p2);
                input.maxFraction = clip;
                b2RayCastOutput output;
                if (f->RayCast(&output, input, 0)) clip = visit(c, output.fraction, FromB2(output.normal), false);
            }
        }
    }

    static RaycastHit2D MakeHit(Collider2D* c, Vec2 p1, Vec2 p2, Vec2 dir, float length, float fraction, Vec2 normal,
                                bool inside) {
        if (inside) return {c, p1, -dir, 0.0F, 0.0F};
        // A quarter of the way along a ray of length 10 from (0, 0) to the right gives point (2.5,
        // 0) and distance 2.5.
        return {c, p1 * (1.0F - fraction) + p2 * fraction, normal, fraction * length, fraction};
    }

    RaycastHit2D Nearest(Vec2 origin, Vec2 dir, float length, int mask, bool startInside) {
        // Written as a negation so that a NaN length fails too. An endless or overlong ray is cut
        // to kLongestRay, and fractions then count along the cut segment.
        if (!(length > 0.0F) || dir.SqrLength() < 1e-12F) return {};
        dir = dir.Normalized();
        length = std::min(length, kLongestRay);
        const Vec2 end = origin + dir * length;
        RaycastHit2D best;
        bool inside = false;
        CastSegment(origin, end, mask, startInside, [&](Collider2D* c, float fraction, Vec2 normal, bool in) {
            // A collider around the origin cannot be beaten, so the first one found stays.
            // Otherwise each hit shortens the search to its own fraction, which is why a later hit
            // may replace best without a comparison.
            if (inside) return 0.0F;
            if (in) inside = true;
            best = MakeHit(c, origin, end, dir, length, fraction, normal, in);
            return best.fraction;
        });
        return best;
    }

    std::vector<RaycastHit2D> Ray(Vec2 origin, Vec2 dir, float length, int mask, bool startInside) {
        if (!(length > 0.0F) || dir.SqrLength() < 1e-12F) return {};
        dir = dir.Normalized();
        length = std::min(length, kLongestRay);
        const Vec2 end = origin + dir * length;
        std::vector<RaycastHit2D> hits;
        hits.reserve(lastHitCount + lastHitCount / 2 + 8);  // rays of a frame tend to find alike
        CastSegment(origin, end, mask, startInside, [&](Collider2D* c, float fraction, Vec2 normal, bool in) {
            hits.push_back(MakeHit(c, origin, end, dir, length, fraction, normal, in));
            // Keeps the whole segment wanted, so that colliders behind a hit are found too.
            return 1.0F;
        });
        SortByFraction(hits);
        lastHitCount = hits.size();
        return hits;
    }

    /// Stable; the grid hands hits over nearly in order, so insertion is cheap unless it is not.
    static void SortByFraction(std::vector<RaycastHit2D>& hits) {
        const auto nearer = [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; };
        std::size_t moves = 0;
        // Shifts allowed before insertion gives up: 144 for 10 hits. Beyond that stable_sort takes
        // over from the partly sorted list; equal fractions keep their order either way.
        const std::size_t budget = 8 * hits.size() + 64;
        for (std::size_t i = 1; i < hits.size(); ++i) {
            const RaycastHit2D h = hits[i];
            std::size_t j = i;
            for (; j > 0 && nearer(h, hits[j - 1]); --j) hits[j] = hits[j - 1];
            hits[j] = h;
            moves += i - j;
            if (moves > budget) {
                std::stable_sort(hits.begin(), hits.end(), nearer);
                return;
            }
        }
    }
};

PhysicsWorld::PhysicsWorld(Engine& engine) {
    layerNames_[0] = "Default";
    layerNames_[1] = "TransparentFX";
    layerNames_[2] = "Ignore Raycast";
    layerNames_[4] = "Water";
    layerNames_[5] = "UI";
    impl_ = std::make_unique<Impl>(engine, *this);
}

PhysicsWorld::~PhysicsWorld() = default;

// The order matters: transforms and layers go in before Box2D steps, poses come out after it, and
// hooks run last so that they see the new poses and may change the world.
void PhysicsWorld::Step(float dt) {
    Impl& im = *impl_;
    im.Sync();
    im.SyncLayers();
    im.world.Step(dt, kVelocityIterations, kPositionIterations);
    im.WriteBack();
    for (Rigidbody2D* rb : im.bodies) {
        // The stored force must go once it has been stepped, or AddBody would apply it again if
        // the body were removed and added back. Clearing before Dispatch lets forces stored by
        // hooks survive.
        rb->force_ = {};
    }
    im.Dispatch();
}

Vec2 PhysicsWorld::gravity() const { return FromB2(impl_->world.GetGravity()); }
void PhysicsWorld::SetGravity(Vec2 gravity) { impl_->world.SetGravity(ToB2(gravity)); }

void PhysicsWorld::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        impl_->engine.log().Error("SetLayerName: layer " + std::to_string(layer) + " is not in 0..31");
        return;
    }
    layerNames_[static_cast<std::size_t>(layer)] = std::move(name);
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
    // An empty name must not match a layer that has no name. If two layers share a name, the lower
    // one is found.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (layerNames_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string PhysicsWorld::LayerToName(int layer) const {
    if (layer < 0 || layer >= kLayerCount) return {};
    return layerNames_[static_cast<std::size_t>(layer)];
}

// With the starting names, Default and Water give 1 + 16 = 17. Unknown names are logged and left
// out. Layer 31 makes the result negative, which InMask undoes by casting back to unsigned.
int PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        if (layer < 0) {
            impl_->engine.log().Warning("GetMask: no layer is named '" + std::string(n) + "'");
            continue;
        }
        mask |= 1U << static_cast<unsigned>(layer);
    }
    return static_cast<int>(mask);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) {
        impl_->engine.log().Error("IgnoreLayerCollision: layers must be in 0..31");
        return;
    }
    const auto ua = static_cast<std::size_t>(a);
    const auto ub = static_cast<std::size_t>(b);
    // Both rows are written because LayerFilter reads only the row of the first fixture's layer:
    // ignoring 8 and 9 sets bit 9 in row 8 and bit 8 in row 9.
    if (ignore) {
        ignoreMatrix_[ua] |= 1U << ub;
        ignoreMatrix_[ub] |= 1U << ua;
    } else {
        ignoreMatrix_[ua] &= ~(1U << ub);
        ignoreMatrix_[ub] &= ~(1U << ua);
    }
    // The filter sees the new matrix at once, but existing contacts are asked again only after
    // Refilter, which the next Sync runs.
    impl_->refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (ignoreMatrix_[static_cast<std::size_t>(a)] & (1U << static_cast<unsigned>(b))) != 0;
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

void PhysicsWorld::SetMovingFrame(const Transform* root) {
    Impl& im = *impl_;
    if (root == im.movingFrame) return;
    for (Collider2D* c : im.statics)
        if (c->inFrameGrid_) im.MoveToWorldGrid(*c);
    im.movingFrame = root;
    for (Collider2D* c : im.statics) c->inMovingFrame_ = root != nullptr && UnderRoot(c->transform(), root);
    im.SyncTouchable(true);
}

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    std::vector<Collider2D*> out;
    if (!(radius >= 0.0F)) return out;
    Impl& im = *impl_;
    im.Sync();
    const Vec2 lo = center - Vec2{radius, radius};
    const Vec2 hi = center + Vec2{radius, radius};
    im.QueryBox(lo, hi);
    b2CircleShape probe;
    probe.m_radius = radius;
    b2Transform xf;
    xf.Set(ToB2(center), 0.0F);
    im.CircleOverlaps(probe, xf, layerMask, out);
    im.AddParked(lo, hi, layerMask, out, [&](const StaticShape& s, const Impl::FramePose* f) {
        if (f == nullptr) return s.OverlapsCircle(center, radius, b2_polygonRadius);
        return s.OverlapsCircle(f->ToLocal(center), radius / f->scale, b2_polygonRadius / f->scale);
    });
    return out;
}

Collider2D* PhysicsWorld::OverlapCircle(Vec2 center, float radius, int layerMask) {
    const std::vector<Collider2D*> all = OverlapCircleAll(center, radius, layerMask);
    // The first in Box2D's order, not the nearest to the centre.
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, int layerMask) {
    std::vector<Collider2D*> out;
    Impl& im = *impl_;
    im.Sync();
    im.QueryBox(point, point);
    for (b2Fixture* f : im.scratch) {
        Collider2D* c = ColliderOf(f);
        if (c == nullptr || !InMask(*c, layerMask) || !f->TestPoint(ToB2(point))) continue;
        if (out.capacity() == 0) out.reserve(8);
        out.push_back(c);
    }
    im.AddParked(point, point, layerMask, out, [&](const StaticShape& s, const Impl::FramePose* f) {
        return s.Contains(f != nullptr ? f->ToLocal(point) : point);
    });
    return out;
}

Bounds2D PhysicsWorld::BoundsOf(const Collider2D& collider) {
    if (collider.world_ != this) return {};
    Impl& im = *impl_;
    im.Sync();
    Vec2 lo;
    Vec2 hi;
    if (collider.parked_) {
        im.WorldShapeOf(collider).Bounds(lo, hi);
    } else {
        const b2Fixture* f = collider.fixture_;
        if (f == nullptr) return {};
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // Box2D pads polygons with a thin skin; the bounds are of the box itself.
        const float skin = f->GetType() == b2Shape::e_polygon ? f->GetShape()->m_radius : 0.0F;
        lo = FromB2(box.lowerBound) + Vec2{skin, skin};
        hi = FromB2(box.upperBound) - Vec2{skin, skin};
    }
    return {(lo + hi) * 0.5F, hi - lo};
}

bool PhysicsWorld::Contains(const Collider2D& collider, Vec2 point) {
    if (collider.world_ != this) return false;
    Impl& im = *impl_;
    im.Sync();
    if (collider.parked_) return im.WorldShapeOf(collider).Contains(point);
    return collider.fixture_ != nullptr && collider.fixture_->TestPoint(ToB2(point));
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    impl_->Sync();
    return impl_->Ray(origin, direction, distance, layerMask, queriesStartInColliders_);
}

// Asks for the nearest hit only, which lets the search shrink as it goes and avoids a list and a
// sort.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    impl_->Sync();
    return impl_->Nearest(origin, direction, distance, layerMask, queriesStartInColliders_);
}

std::vector<RaycastHit2D> PhysicsWorld::LinecastAll(Vec2 start, Vec2 end, int layerMask) {
    const Vec2 d = end - start;
    const float length = d.Length();
    impl_->Sync();
    // Too short to have a direction, so it becomes a point test. It reports colliders around the
    // point whatever queriesStartInColliders_ says, with a zero normal and distance.
    if (length < 1e-6F) {
        std::vector<RaycastHit2D> hits;
        for (Collider2D* c : OverlapPointAll(start, layerMask)) hits.push_back({c, start, {}, 0.0F, 0.0F});
        return hits;
    }
    return impl_->Ray(start, d, length, layerMask, queriesStartInColliders_);
}

RaycastHit2D PhysicsWorld::Linecast(Vec2 start, Vec2 end, int layerMask) {
    const Vec2 d = end - start;
    if (d.Length() < 1e-6F) {
        const std::vector<RaycastHit2D> hits = LinecastAll(start, end, layerMask);
        return hits.empty() ? RaycastHit2D{} : hits.front();
    }
    impl_->Sync();
    return impl_->Nearest(start, d, d.Length(), layerMask, queriesStartInColliders_);
}

// Counts static colliders singly, not the chunk bodies they share: 3 static colliders and 2 bodies
// give 5.
int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->statics.size() + impl_->bodies.size()); }

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.world_ != nullptr) return;
    Impl& im = *impl_;
    collider.world_ = this;
    if (collider.serial_ == 0) collider.serial_ = ++im.joined;
    if (Rigidbody2D* rb = im.BodyOn(collider.gameObject())) {
        im.AttachToBody(collider, *rb);
        Impl::ApplyMass(*rb);
    } else {
        im.AttachStatic(collider);
    }
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (collider.world_ != this) return;
    Impl& im = *impl_;
    // Read before DetachFromBody clears rigidbody_, as the body's mass must be set again without
    // this fixture.
    if (Rigidbody2D* rb = collider.rigidbody_) {
        im.DetachFromBody(collider);
        Impl::ApplyMass(*rb);
    } else {
        im.DetachStatic(collider);
    }
    collider.world_ = nullptr;
}

// Makes the fixture anew from the collider's current settings, which ends its old contacts. On a
// body the collider keeps its place in colliders_; a static one is attached afresh and may land in
// another chunk.
void PhysicsWorld::RebuildCollider(Collider2D& collider) {
    if (collider.world_ != this) return;
    Impl& im = *impl_;
    if (Rigidbody2D* rb = collider.rigidbody_) {
        if (collider.fixture_ != nullptr) rb->body_->DestroyFixture(collider.fixture_);
        im.CreateFixture(collider, *rb->body_, rb->syncedScale_);
        Impl::ApplyMass(*rb);
    } else {
        im.DetachStatic(collider);
        im.AttachStatic(collider);
    }
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (body.world_ != nullptr) return;
    Impl& im = *impl_;
    body.world_ = this;
    im.CreateBody(body);
    // The object's static colliders join the new body.
    for (const auto& comp : body.gameObject().components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        // Takes only this world's colliders that have no body yet, so colliders and body can be
        // added in either order.
        if (c == nullptr || c->world_ != this || c->rigidbody_ != nullptr) continue;
        im.DetachStatic(*c);
        im.AttachToBody(*c, body);
    }
    // Mass first: an impulse changes velocity by impulse over mass, so 6 on a mass of 2 adds 3.
    // The force and impulse stored before the body existed are used here once and then cleared.
    Impl::ApplyMass(body);
    if (body.force_ != Vec2{}) body.body_->ApplyForceToCenter(ToB2(body.force_), true);
    if (body.impulse_ != Vec2{}) body.body_->ApplyLinearImpulseToCenter(ToB2(body.impulse_), true);
    body.force_ = {};
    body.impulse_ = {};
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    if (body.world_ != this || body.body_ == nullptr) return;
    Impl& im = *impl_;
    // Saved so that CreateBody can restore the motion if the body is added again.
    body.velocity_ = FromB2(body.body_->GetLinearVelocity());
    body.angularVelocity_ = body.body_->GetAngularVelocity() * math::kRadToDeg;
    // A copy, because DetachFromBody erases from colliders_ during the loop and the list is needed
    // again for AttachStatic.
    const std::vector<Collider2D*> colliders = body.colliders_;
    for (Collider2D* c : colliders) im.DetachFromBody(*c);
    im.world.DestroyBody(body.body_);
    body.body_ = nullptr;
    body.world_ = nullptr;
    std::erase(im.bodies, &body);
    // Its colliders stay in the physics as static ones.
    for (Collider2D* c : colliders) im.AttachStatic(*c);
}

// Passes on a changed type and the mass settings. SetType resets the mass from the fixtures, so
// ApplyMass must follow it. A body not yet made needs nothing, as CreateBody reads the type when
// it is added.
void PhysicsWorld::RefreshBody(Rigidbody2D& body) {
    if (body.body_ == nullptr) return;
    const b2BodyType type = ToB2(body.type_);
    if (body.body_->GetType() != type) body.body_->SetType(type);
    Impl::ApplyMass(body);
}

}  // namespace engine

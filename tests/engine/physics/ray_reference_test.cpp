// Ray and circle-overlap queries against a brute-force reference over random fields: statics,
// bodies, rotated and scaled parents, triggers, layers, disabled ones, moves, removals.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Random.hpp"
#include "engine/physics/PhysicsFixture.hpp"

namespace physics_test {
namespace {

using engine::Vec2;

/// A collider's world shape as the physics is meant to see it.
struct RefShape {
    engine::Collider2D* collider = nullptr;
    bool circle = false;
    Vec2 center{};
    double angle = 0.0;  // radians
    // Half extents along the box's own axes, before rotation. Left at zero for circles, just as
    // radius is for boxes.
    Vec2 half{};
    float radius = 0.0F;
};

// One expected hit on a segment. A start inside the shape leaves fraction and normal at zero, and
// so does a near miss that is reported as marginal.
struct RefHit {
    engine::Collider2D* collider = nullptr;
    double fraction = 0.0;
    Vec2 point{};
    Vec2 normal{};
    bool marginal = false;    // grazing or on the edge: either answer is right
    double tolerance = 1e-4;  // float error of the hit point
};

// Reads the transform afresh on each call, so a reference made after a move needs no update step.
RefShape ShapeOf(engine::Collider2D& c) {
    const engine::Transform& t = c.transform();
    const engine::Vec3 s = t.lossyScale();
    const double a = static_cast<double>(t.rotation()) * 3.14159265358979323846 / 180.0;
    const Vec2 off{c.offset().x * s.x, c.offset().y * s.y};
    const Vec2 pos = t.position().xy();
    RefShape r;
    r.collider = &c;
    r.angle = a;
    // The offset is scaled first, then turned, then added to the position. At position (2, 0),
    // rotation 90 and scale 1.5, an offset of (1, 0) becomes (1.5, 0), turns into (0, 1.5) and
    // gives a centre of (2, 1.5).
    r.center = {static_cast<float>(pos.x + std::cos(a) * off.x - std::sin(a) * off.y),
                static_cast<float>(pos.y + std::sin(a) * off.x + std::cos(a) * off.y)};
    const engine::Collider2D::Shape shape = c.shape();
    if (shape.circle) {
        r.circle = true;
        // A circle stays round under uneven scale by taking the larger axis; the sign of a
        // mirrored scale is dropped. Here size.x is the diameter: 0.8 at scale 1.5 gives a radius
        // of 0.6.
        r.radius = shape.size.x * 0.5F * std::max(std::abs(s.x), std::abs(s.y));
    } else {
        // The lower bound keeps a box from collapsing to zero thickness.
        r.half = {std::max(0.001F, shape.size.x * 0.5F * std::abs(s.x)),
                  std::max(0.001F, shape.size.y * 0.5F * std::abs(s.y))};
    }
    return r;
}

/// Exact test in doubles. A hit within this of the shape's edge is marginal.
constexpr double kEdge = 2e-4;

// Intersects the segment p1 to p2 with one shape. It returns nothing for a clear miss, and a
// marginal hit where rounding could tip the answer. The two points must differ, since the maths
// divides by the segment's length.
std::optional<RefHit> Cast(const RefShape& s, Vec2 p1, Vec2 p2, bool startInside) {
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    const double len = std::sqrt(dx * dx + dy * dy);
    RefHit h;
    h.collider = s.collider;
    if (s.circle) {
        const double sx = static_cast<double>(p1.x) - s.center.x;
        const double sy = static_cast<double>(p1.y) - s.center.y;
        const double r = s.radius;
        const double dist0 = std::sqrt(sx * sx + sy * sy);
        // A start inside is decided before the equation is solved: a hit at p1 with fraction 0, or
        // no hit when startInside is off.
        if (dist0 <= r) {
            if (!startInside) return std::nullopt;
            h.point = p1;
            h.marginal = r - dist0 < kEdge;
            return h;
        }
        // Solves |s + a*d| = r for a, the fraction along the segment. From (0, 0) to (0, 10) with
        // a circle of radius 0.5 at (0, 3): c = -30, rr = 100, sigma = 900 - 875 = 25, so a = (30
        // - 5) / 100 = 0.25 and the hit is at y = 2.5.
        const double c = sx * dx + sy * dy;
        const double rr = dx * dx + dy * dy;
        const double sigma = c * c - rr * (sx * sx + sy * sy - r * r);
        const double miss = std::abs(sx * dy - sy * dx) / len - r;  // line's distance to the centre minus r
        if (sigma < 0.0) {
            // The line passes outside by less than kEdge. The hit is returned as marginal so that
            // the caller accepts either answer.
            if (miss < kEdge) {
                h.marginal = true;
                return h;
            }
            return std::nullopt;
        }
        // The smaller root is where the line enters. The start is outside, so a negative value
        // means the circle lies behind it.
        const double a = -(c + std::sqrt(sigma)) / rr;
        if (a < 0.0 || a > 1.0) {
            // The entry is just past the segment's end, close enough for rounding to decide.
            if (std::abs(a - 1.0) * len < kEdge) {
                h.marginal = true;
                return h;
            }
            return std::nullopt;
        }
        h.fraction = a;
        h.point = {static_cast<float>(p1.x + a * dx), static_cast<float>(p1.y + a * dy)};
        // The point lies on the circle, so dividing its offset from the centre by r gives a unit
        // normal.
        h.normal = {static_cast<float>((sx + a * dx) / r), static_cast<float>((sy + a * dy) / r)};
        // -miss is how deep the line cuts into the circle; a tiny value is a graze.
        h.marginal = -miss < kEdge || std::abs(a - 1.0) * len < kEdge;
        // Box2D's own circle test (bodies) loses precision for a short chord far from the start.
        const double halfChord = std::sqrt(sigma) / len;
        // The allowance grows with the squared distance from the start and shrinks with the chord.
        // From 30 units away with a half chord of 0.1 it is 1e-4 + 1e-6 * 900 / 0.1 = 0.0091. The
        // floor of 1e-3 keeps a vanishing chord from blowing it up.
        h.tolerance = 1e-4 + 1e-6 * (sx * sx + sy * sy) / std::max(halfChord, 1e-3);
        return h;
    }
    const double ca = std::cos(s.angle);
    const double sa = std::sin(s.angle);
    const double rx = static_cast<double>(p1.x) - s.center.x;
    const double ry = static_cast<double>(p1.y) - s.center.y;
    // Turns start and direction by minus the box's angle, so the box becomes axis-aligned. Lengths
    // and fractions are unchanged by this.
    const double lx = ca * rx + sa * ry;
    const double ly = -sa * rx + ca * ry;
    const double ldx = ca * dx + sa * dy;
    const double ldy = -sa * dx + ca * dy;
    const double hx = s.half.x;
    const double hy = s.half.y;
    if (std::abs(lx) <= hx && std::abs(ly) <= hy) {
        if (!startInside) return std::nullopt;
        h.point = p1;
        // Distance from the start to the nearest face; close to zero means the start is
        // practically on the edge.
        h.marginal = std::min(hx - std::abs(lx), hy - std::abs(ly)) < kEdge;
        return h;
    }
    double enter = -1e300;
    double exit = 1e300;
    int axis = -1;
    const double p[2] = {lx, ly};
    const double d[2] = {ldx, ldy};
    const double hh[2] = {hx, hy};
    // Narrows the range of fractions that lie between both pairs of faces. With p = (-2, 0), d =
    // (4, 1) and half extents 0.5, x gives 0.375 to 0.625 and y gives -0.5 to 0.5. The range is
    // 0.375 to 0.5, entered through axis 0.
    for (int i = 0; i < 2; ++i) {
        // Parallel to these faces: dividing would fail, and the segment is either outside them all
        // the way or not limited by them.
        if (d[i] == 0.0) {
            if (std::abs(p[i]) > hh[i]) return std::nullopt;
            continue;
        }
        double t0 = (-hh[i] - p[i]) / d[i];
        double t1 = (hh[i] - p[i]) / d[i];
        // A negative direction meets the far face first, so the two are put in order.
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            // The axis entered last is the one whose face is hit; the normal is derived from it.
            axis = i;
        }
        exit = std::min(exit, t1);
    }
    if (axis < 0 || enter > exit || enter < 0.0 || enter > 1.0) {
        // enter - exit, times the length, tells by how much the line slips past a corner.
        const bool nearMiss = axis >= 0 && (enter - exit) * len < kEdge && enter > -kEdge && enter < 1.0 + kEdge / len;
        if (nearMiss || (axis >= 0 && enter <= exit && std::abs(enter - 1.0) * len < kEdge)) {
            h.marginal = true;
            return h;
        }
        return std::nullopt;
    }
    h.fraction = enter;
    h.point = {static_cast<float>(p1.x + enter * dx), static_cast<float>(p1.y + enter * dy)};
    // The normal points against the direction of travel on the entered axis, then the next line
    // turns it back into world space.
    const double nl[2] = {axis == 0 ? (d[0] > 0 ? -1.0 : 1.0) : 0.0, axis == 1 ? (d[1] > 0 ? -1.0 : 1.0) : 0.0};
    h.normal = {static_cast<float>(ca * nl[0] - sa * nl[1]), static_cast<float>(sa * nl[0] + ca * nl[1])};
    // Marginal if the path through the box is very short, as at a clipped corner, or if the hit
    // falls at the segment's end.
    h.marginal = (exit - enter) * len < kEdge || std::abs(enter - 1.0) * len < kEdge;
    return h;
}

class RayReferenceTest : public PhysicsTest {
protected:
    // A fixed seed repeats the same draws on each run, so a failing ray number can be reproduced.
    // Adding or reordering draws changes everything drawn after them.
    engine::Random rng{12345};
    // Must be kept in step by hand: whoever disables or adds a collider updates this list too, or
    // the reference is wrong. It does not own the colliders.
    std::vector<engine::Collider2D*> live;  // what the queries should see
    engine::GameObject* container = nullptr;

    float R(float a, float b) { return rng.Range(a, b); }

    /// A random field: a turned, scaled container of statics, loose statics, and some bodies.
    void BuildField(int statics, int bodies) {
        container = &eng.CreateObject("container");
        container->transform().SetLocalPosition({R(-2, 2), R(-2, 2)});
        container->transform().SetLocalRotation(R(-30, 30));
        // Uniform on x and y, so a box turned inside the turned container stays a rectangle, which
        // RefShape can describe.
        container->transform().SetLocalScale({1.5F, 1.5F, 1});
        for (int i = 0; i < statics; ++i) {
            // Two of three statics go into the container, so moving it later shifts many at once
            // while the rest stay put.
            const bool inContainer = i % 3 != 0;
            const std::string name = "s" + std::to_string(i);
            engine::Transform* parent = inContainer ? &container->transform() : nullptr;
            const Vec2 at{R(-10, 10), R(-10, 10)};
            const int layer = rng.Range(0, 4);
            engine::GameObject& o = rng.Range(0, 2) == 0
                                        ? Circle(name, at, R(0.05F, 1.2F), layer, parent)
                                        : Box(name, at, {R(0.05F, 2.5F), R(0.05F, 2.5F)}, layer, parent);
            auto* c = o.GetComponent<engine::Collider2D>();
            if (rng.Range(0, 4) == 0) o.transform().SetLocalRotation(R(0, 360));
            if (rng.Range(0, 5) == 0) c->SetOffset({R(-0.5F, 0.5F), R(-0.5F, 0.5F)});
            if (rng.Range(0, 3) == 0) c->SetIsTrigger(true);
            // A disabled static stays in the world but out of `live`, so a query that returns it
            // fails the comparison.
            if (rng.Range(0, 10) == 0) {
                c->SetEnabled(false);
                continue;
            }
            live.push_back(c);
        }
        // A wide floor: too big for the grid's cells.
        live.push_back(Box("floor", {0, -12}, {60, 1}, 1).GetComponent<engine::Collider2D>());
        for (int i = 0; i < bodies; ++i) {
            engine::GameObject& o =
                Circle("b" + std::to_string(i), {R(-10, 10), R(-10, 10)}, R(0.1F, 0.8F), rng.Range(0, 4));
            auto& rb = o.AddComponent<engine::Rigidbody2D>();
            rb.SetGravityScale(0.0F);
            // Even indices become kinematic and the others keep the default type, so both kinds
            // are queried.
            if (i % 2 == 0) rb.SetBodyType(engine::RigidbodyType2D::Kinematic);
            // Indices 4, 9, 14 and so on are left out. With 30 bodies that makes 6 unsimulated and
            // 24 expected.
            if (i % 5 == 4) {
                rb.SetSimulated(false);  // out of the simulation: not found
                continue;
            }
            live.push_back(o.GetComponent<engine::Collider2D>());
        }
    }

    // Tests each live collider in turn with no spatial shortcut, then sorts by fraction, which is
    // the order the ray queries must give.
    std::vector<RefHit> Reference(Vec2 p1, Vec2 p2, int mask, bool startInside) {
        std::vector<RefHit> out;
        for (engine::Collider2D* c : live) {
            // Shifting in unsigned avoids the sign bit of int; a mask of -1 has every bit set and
            // lets all layers through.
            if ((static_cast<unsigned>(mask) & (1U << static_cast<unsigned>(c->gameObject().layer()))) == 0) continue;
            if (auto h = Cast(ShapeOf(*c), p1, p2, startInside)) out.push_back(*h);
        }
        std::stable_sort(out.begin(), out.end(),
                         [](const RefHit& a, const RefHit& b) { return a.fraction < b.fraction; });
        return out;
    }

    /// Same colliders in the same order (near-ties may swap), points, normals and fractions close.
    void ExpectSame(const std::vector<engine::RaycastHit2D>& got, std::vector<RefHit> want, float length,
                    const std::string& what) {
        std::vector<engine::RaycastHit2D> g;
        for (const auto& h : got) {
            // A reported hit that the reference calls marginal is dropped here. One that the
            // reference does not know at all is kept, so the size check below catches it.
            const auto m =
                std::find_if(want.begin(), want.end(), [&](const RefHit& r) { return r.collider == h.collider; });
            if (m == want.end() || !m->marginal) g.push_back(h);
        }
        // Has to come after the loop above, which still needs the marginal entries to recognise
        // such hits.
        std::erase_if(want, [](const RefHit& r) { return r.marginal; });
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(g.size(), want.size()) << what;
        for (std::size_t i = 0; i < g.size(); ++i) {
            const RefHit* w = &want[i];
            if (g[i].collider != w->collider) {
                // A tie in distance may come in either order.
                const auto m = std::find_if(want.begin(), want.end(),
                                            [&](const RefHit& r) { return r.collider == g[i].collider; });
                ASSERT_NE(m, want.end()) << what << " hit " << i << " " << g[i].collider->name();
                // Swapped neighbours are accepted only if their reference fractions are
                // practically equal.
                ASSERT_NEAR(m->fraction, w->fraction, 1e-6) << what << " hit " << i << " out of order";
                // From here the hit is compared with its own reference entry and not with the one
                // at the same index.
                w = &*m;
            }
            const std::string at = what + " hit " + std::to_string(i) + " " + g[i].collider->name();
            // The tolerance is a length in world units, so it is divided by the ray length to fit
            // a fraction.
            EXPECT_NEAR(g[i].fraction, w->fraction, w->tolerance / length) << at;
            EXPECT_NEAR(g[i].distance, w->fraction * length, w->tolerance) << at;
            EXPECT_NEAR(g[i].point.x, w->point.x, w->tolerance) << at;
            EXPECT_NEAR(g[i].point.y, w->point.y, w->tolerance) << at;
            // With fraction 0 the ray began inside the shape and the reference has no normal to
            // compare.
            if (w->fraction > 0.0) {
                EXPECT_NEAR(g[i].normal.x, w->normal.x, 1e-3 + w->tolerance) << at;
                EXPECT_NEAR(g[i].normal.y, w->normal.y, 1e-3 + w->tolerance) << at;
            }
        }
    }

    /// Random rays of every kind, through RaycastAll, LinecastAll and Raycast.
    void CompareRandomRays(int count, const std::string& stage) {
        for (int i = 0; i < count; ++i) {
            const Vec2 origin{R(-14, 14), R(-14, 14)};
            // Some rays run along multiples of 90 degrees, where random angles would hardly ever
            // land.
            const float angle = rng.Range(0, 8) == 0 ? static_cast<float>(rng.Range(0, 4)) * 90.0F : R(0, 360);
            const Vec2 dir{std::cos(angle * 0.0174532925F), std::sin(angle * 0.0174532925F)};
            const float length = R(0.5F, 40.0F);
            const int mask = rng.Range(0, 3) == 0 ? (1 << rng.Range(0, 4)) | (1 << rng.Range(0, 4)) : -1;
            const bool inside = rng.Range(0, 4) != 0;
            // The world's setting must match the flag given to Reference, so it is set before any
            // query of this ray.
            physics.SetQueriesStartInColliders(inside);
            const Vec2 end = origin + dir * length;
            const std::string what = stage + " ray " + std::to_string(i);
            // Serves several comparisons: ExpectSame takes its copy by value and may erase from
            // it.
            const auto want = Reference(origin, end, mask, inside);
            // The direction is three times too long on purpose, since only `length` may decide how
            // far the ray goes.
            ExpectSame(physics.RaycastAll(origin, dir * 3.0F, length, mask), want, length, what + " RaycastAll");
            ExpectSame(physics.LinecastAll(origin, end, mask), want, length, what + " LinecastAll");
            const engine::RaycastHit2D first = physics.Raycast(origin, dir, length, mask);
            // The single nearest hit is checked only where it is unambiguous: not marginal, and
            // ahead of the second by more than 1e-5 of the length, which is 0.0004 units on a ray
            // of 40.
            if (!want.empty() && !want.front().marginal &&
                (want.size() < 2 || want[1].fraction - want[0].fraction > 1e-5)) {
                ASSERT_TRUE(first) << what;
                EXPECT_EQ(first.collider, want.front().collider) << what;
                EXPECT_NEAR(first.distance, want.front().fraction * length, 1e-4) << what;
            } else if (want.empty()) {
                // Reached only when the reference has not even a marginal hit, so finding anything
                // is wrong.
                EXPECT_FALSE(first) << what;
            }
        }
        // Leaves the world with starts inside colliders counted, whatever the last ray used.
        physics.SetQueriesStartInColliders(true);
    }
};

TEST_F(RayReferenceTest, RandomRaysMatchTheReferenceThroughMovesAndRemovals) {
    BuildField(400, 30);
    eng.Step();
    CompareRandomRays(300, "built");

    // The whole container moves and turns: every static in it changes place at once.
    container->transform().SetLocalPosition({1.0F, -0.5F});
    container->transform().SetLocalRotation(12.0F);
    // No step since the move: the queries have to pick up the new places themselves.
    CompareRandomRays(150, "moved");

    // A few statics move on their own, a few are removed, a few are added.
    for (int i = 0; i < 5; ++i)
        live[static_cast<std::size_t>(i) * 7]->transform().SetLocalPosition({R(-8, 8), R(-8, 8)});
    // Takes indices 3, 14, 25 and so on up to 58. Each erase shifts later entries down, so these
    // are positions in the shrinking list.
    for (int i = 0; i < 6; ++i) {
        engine::Collider2D* c = live[static_cast<std::size_t>(i) * 11 + 3];
        c->SetEnabled(false);
        std::erase(live, c);
    }
    for (int i = 0; i < 4; ++i)
        live.push_back(
            Circle("late" + std::to_string(i), {R(-8, 8), R(-8, 8)}, R(0.2F, 1.0F)).GetComponent<engine::Collider2D>());
    CompareRandomRays(150, "edited");

    // Most statics go: the grid is rebuilt around what is left.
    std::vector<engine::Collider2D*> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        // Keeps every fourth entry and anything with a body, so the thinning hits statics alone.
        if (i % 4 == 0 || live[i]->attachedRigidbody() != nullptr) {
            kept.push_back(live[i]);
        } else {
            live[i]->SetEnabled(false);
        }
    }
    // The list is replaced before the rays run, because the reference must no longer expect the
    // disabled ones.
    live = kept;
    CompareRandomRays(150, "thinned");
}

/// How far a point lies outside a shape (negative inside), in doubles.
double Outside(const RefShape& s, Vec2 p) {
    const double rx = static_cast<double>(p.x) - s.center.x;
    const double ry = static_cast<double>(p.y) - s.center.y;
    // The distance to the centre minus the radius is negative inside the circle.
    if (s.circle) return std::sqrt(rx * rx + ry * ry) - s.radius;
    const double ca = std::cos(s.angle);
    const double sa = std::sin(s.angle);
    const double dx = std::abs(ca * rx + sa * ry) - s.half.x;
    const double dy = std::abs(-sa * rx + ca * ry) - s.half.y;
    // Inside, both values are negative and the larger one belongs to the nearest face. With half
    // extents (1, 0.5) and local point (0.8, 0.1), -0.2 and -0.4 give -0.2.
    if (dx <= 0.0 && dy <= 0.0) return std::max(dx, dy);
    // Only axes on which the point is beyond the face count. For local point (4, 4.5) and the same
    // box the excess is 3 and 4, so the distance is 5.
    return std::sqrt(std::max(dx, 0.0) * std::max(dx, 0.0) + std::max(dy, 0.0) * std::max(dy, 0.0));
}

TEST_F(RayReferenceTest, CircleOverlapsFindExactlyTheShapesTheCircleTouches) {
    BuildField(300, 30);
    eng.Step();
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        const Vec2 center{R(-12, 12), R(-12, 12)};
        // Every fourth circle is tiny, close to a point test; the others can cover several shapes.
        const float radius = i % 4 == 0 ? R(0.01F, 0.2F) : R(0.2F, 3.0F);
        const int mask = rng.Range(0, 3) == 0 ? (1 << rng.Range(0, 4)) | (1 << rng.Range(0, 4)) : -1;
        std::vector<engine::Collider2D*> got = physics.OverlapCircleAll(center, radius, mask);
        for (engine::Collider2D* c : live) {
            if ((static_cast<unsigned>(mask) & (1U << static_cast<unsigned>(c->gameObject().layer()))) == 0) continue;
            // Negative when the circle reaches into the shape, so the sign alone is the expected
            // answer.
            const double gap = Outside(ShapeOf(*c), center) - radius;
            if (std::abs(gap) < 0.02) continue;  // grazing: Box2D's polygon skin decides
            const bool hit = std::find(got.begin(), got.end(), c) != got.end();
            EXPECT_EQ(hit, gap < 0.0) << "query " << i << " at " << center.x << "," << center.y << " r" << radius
                                      << ": " << c->name() << " is " << gap << " away";
            // Counted so that the check after the loop fails if the queries almost never touch
            // anything.
            found += hit ? 1 : 0;
        }
        // The opposite direction: whatever is returned must be live, which catches disabled
        // statics and unsimulated bodies.
        for (engine::Collider2D* c : got) EXPECT_NE(std::find(live.begin(), live.end(), c), live.end()) << c->name();
    }
    EXPECT_GT(found, 200) << "the queries should touch something";
}

TEST_F(RayReferenceTest, LayerChangedWithoutAStepIsSeenAtOnce) {
    engine::GameObject& o = Box("o", {0, 5}, {1, 1}, 2);
    // Queries once on the old layer first, so the change below has to replace something the world
    // has already used.
    EXPECT_EQ(Names(physics.RaycastAll({0, 0}, {0, 1}, 10, 1 << 2)), std::vector<std::string>{"o"});
    o.SetLayer(3);
    EXPECT_TRUE(physics.RaycastAll({0, 0}, {0, 1}, 10, 1 << 2).empty());
    EXPECT_EQ(physics.Raycast({0, 0}, {0, 1}, 10, 1 << 3).collider, o.GetComponent<engine::Collider2D>());
}

TEST_F(RayReferenceTest, RayFromOutsideTheFieldAndAlongCellEdges) {
    // A regular field whose cell edges line up with the rays.
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y)
            Box("c" + std::to_string(x) + "_" + std::to_string(y), {static_cast<float>(x), static_cast<float>(y)});
    struct Case {
        Vec2 from;
        Vec2 to;
        std::size_t hits;
    };
    // The unit boxes sit on whole numbers, so their edges lie on the halves. A ray at 0.5 touches
    // ten boxes below and ten above. The diagonal y = x + 0.1 crosses the ten boxes with x = y and
    // clips nine of those one row higher, 19 together.
    const std::vector<Case> cases = {
        {{-5, 0.5F}, {20, 0.5F}, 20},    // along the seam between two rows: touching counts, both rows
        {{-5, 3.0F}, {20, 3.0F}, 10},    // through the middle of a row
        {{4.5F, -5}, {4.5F, 20}, 20},    // along a column seam
        {{-5, -4.9F}, {20, 20.1F}, 19},  // a diagonal clipping the corners above it
        {{20, 20.1F}, {-5, -4.9F}, 19}, {{-5, 11}, {20, 11}, 0},  // above the field
        {{3, 3}, {3, 3.2F}, 1},                                   // short, inside one box
    };
    for (const Case& c : cases) {
        const auto hits = physics.LinecastAll(c.from, c.to);
        EXPECT_EQ(hits.size(), c.hits) << c.from.x << "," << c.from.y;
        // Equal distances are allowed, since a ray along a seam meets two boxes at the same point.
        for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].distance, hits[i].distance);
    }
}

}  // namespace
}  // namespace physics_test

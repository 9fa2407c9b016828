// The built-in player's sweep asks the grid what a landing would do once per aim, one aim a frame,
// and most aims of a sweep land in the same few cells. The memo keeps each answer while nothing
// the answer reads has changed since it was worked out.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/common/ItemKind.hpp"
#include "game/playfield/creatorBall.hpp"

namespace engine {
class BoxCollider2D;
class CircleCollider2D;
class Collider2D;
class Engine;
class GameObject;
}  // namespace engine

namespace bobblimo {
class Ball;
class Square;
}  // namespace bobblimo

namespace bobblimo::sim {

/// Lives for one sweep. What a landing's outcome reads: the objects tagged as the field's
/// (and "centerball"), everything on the settled bubbles' layer (all its searches ask only that
/// layer), each one's tag, layer, activity, bubble state and colliders, their poses, the cell's
/// pose and the top border's. The outcome hangs on which bubbles each search finds, not on the
/// order they come in. While it stands, the answers also share the field's bubble list and what
/// each settled bubble's neighbour search found.
class LandingMemo {
public:
    LandingMemo();
    LandingMemo(const LandingMemo&) = delete;  // the scan's search refers to this memo
    LandingMemo& operator=(const LandingMemo&) = delete;
    /// The grid's answer for a landing in `cell`, the same as `grid.WhatIfLanded` now.
    creatorBall::LandingOutcome Outcome(const creatorBall& grid, const Square& cell, ItemColor colour, bool anyColour);

private:
    struct Collider {
        bool on = false;
        bool circle = false;
        engine::Vec2 size{};
        engine::Vec2 offset{};
        bool operator==(const Collider&) const = default;
    };
    struct Entry {
        engine::GameObject* object = nullptr;
        // Its parts as GetComponent found them (good while the engine's component changes stand).
        const Ball* ballPart = nullptr;
        const engine::BoxCollider2D* boxPart = nullptr;
        const engine::CircleCollider2D* roundPart = nullptr;
        int tag = 0;
        int layer = 0;
        bool active = false;
        bool pending = false;
        bool bubble = false;
        ItemColor colour{};
        bool matchable = false;
        bool kept = false;
        bool falling = false;
        bool enabled = false;
        Collider box;
        Collider round;
        bool operator==(const Entry&) const = default;
        /// Off the settled layer, and no bubble the fall sweep would start from: no search finds
        /// it and its pose counts only when it is a "Ball" within touch distance of the cell.
        [[nodiscard]] bool Aside() const;
    };
    struct Answer {
        const Square* cell = nullptr;
        ItemColor colour{};
        bool anyColour = false;
        creatorBall::LandingOutcome outcome;
    };

    /// Whether the field is still as it was when the answers were worked out; else forgets them.
    void Refresh(const creatorBall& grid, const Square& cell);
    /// Whether the field's objects differ from field_; if so, `out` gets the new record.
    [[nodiscard]] bool Record(const engine::Engine& engine, std::vector<Entry>& out) const;
    [[nodiscard]] static Entry EntryOf(engine::GameObject& object, int tag);
    /// EntryOf with the parts `old` found.
    [[nodiscard]] static Entry EntryLike(const Entry& old);
    /// The entry's state read off its object and parts.
    static void Read(Entry& e);
    /// Whether EntryLike(e) would equal e.
    [[nodiscard]] static bool StillAs(const Entry& e);
    [[nodiscard]] int TagOf(const engine::GameObject& object) const;
    static Collider ShapeOf(const engine::Collider2D* collider);
    [[nodiscard]] bool Moved(const engine::GameObject& object) const;
    /// Whether an object aside may touch the cell (then its pose counts and nothing is kept).
    [[nodiscard]] bool Touched(const Square& cell) const;

    /// What the search around `ball` finds, kept with the answers for a bubble on the settled
    /// layer; for any other, found afresh and good until the next call.
    const std::vector<engine::Ref<Ball>>& FoundAround(const Ball& ball);

    std::array<std::size_t, 4> tagHashes_{};
    std::vector<Entry> field_;
    creatorBall::FieldScan scan_;
    std::unordered_map<const Ball*, std::vector<engine::Ref<Ball>>> found_;
    std::vector<engine::Ref<Ball>> foundAside_;
    const engine::GameObject* border_ = nullptr;
    std::uint64_t stamp_ = 0;  // the engine's transform change count when field_ was taken
    std::uint64_t objectsStamp_ = ~std::uint64_t{0};  // its object change count then (none yet)
    std::uint64_t partsStamp_ = ~std::uint64_t{0};    // and its component change count
    std::vector<Answer> answers_;
};

}  // namespace bobblimo::sim

// Query and step costs on a full playfield: 71 x 11 trigger cells plus 770 bubbles under containers.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace {

constexpr int kRows = 71;
constexpr int kColumns = 11;
constexpr float kColumnPitch = 0.67F;
constexpr float kRowPitch = 0.58F;
// About half a column. With rows 0.58 apart, a slot's diagonal neighbours end up about 0.67 away,
// the same as its neighbours in the row.
constexpr float kOddRowShift = 0.33F;
constexpr int kCellLayer = 10;
constexpr int kBubbleLayer = 9;

// Slot centre relative to the container, with rows running downwards. Row 3, column 2 gives x 2 *
// 0.67 + 0.33 = 1.67 and y -3 * 0.58 = -1.74.
engine::Vec2 Slot(int row, int column) {
    return {static_cast<float>(column) * kColumnPitch + (row % 2 == 1 ? kOddRowShift : 0.0F),
            -static_cast<float>(row) * kRowPitch};
}

/// One engine with the field, built once for all benchmarks.
struct Field {
    engine::Engine eng;
    engine::GameObject* bubbleRoot = nullptr;
    engine::GameObject* bystander = nullptr;  // moves, but carries no collider
    Field() {
        eng.log().SetEchoToStderr(false);
        engine::GameObject& cells = eng.CreateObject("cells");
        engine::GameObject& bubbles = eng.CreateObject("bubbles");
        bubbleRoot = &bubbles;
        bystander = &eng.CreateObject("bystander");
        // Both containers share one origin, so a cell and the bubble of the same row and column
        // lie on the same point; only their layers tell them apart in a query.
        cells.transform().SetPosition({-3.5F, 20.0F, 0});
        bubbles.transform().SetPosition({-3.5F, 20.0F, 0});
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                engine::GameObject& cell = eng.CreateObject("cell", &cells.transform());
                cell.SetLayer(kCellLayer);
                cell.transform().SetLocalPosition(Slot(r, c));
                auto& box = cell.AddComponent<engine::BoxCollider2D>();
                // As large as the pitch, so neighbouring cells in a row meet without a gap.
                box.SetSize({kColumnPitch, kRowPitch});
                box.SetIsTrigger(true);
                if (r == kRows - 1) continue;  // 70 rows of bubbles: 770
                engine::GameObject& bubble = eng.CreateObject("bubble", &bubbles.transform());
                bubble.SetLayer(kBubbleLayer);
                bubble.transform().SetLocalPosition(Slot(r, c));
                // Every seventh bubble gets a box in place of a circle, so queries meet both
                // shapes: of the 770 bubbles, 110 are boxes and 660 are circles.
                if ((r * kColumns + c) % 7 == 0)
                    bubble.AddComponent<engine::BoxCollider2D>().SetSize({0.6F, 0.6F});
                else
                    bubble.AddComponent<engine::CircleCollider2D>().SetRadius(0.3F);
            }
        }
        // Lets the new objects go through their first frames before a benchmark measures anything.
        eng.RunFrames(3);
    }
};

// Built on the first call and kept until the program ends. The benchmarks share this one field, so
// one that moves colliders has to put them back, or later ones measure a different layout.
Field& TheField() {
    static const std::unique_ptr<Field> field = std::make_unique<Field>();
    return *field;
}

void BM_OverlapCircleAll(benchmark::State& state) {
    engine::PhysicsWorld& physics = TheField().eng.physics();
    std::size_t found = 0;
    for (auto _ : state) {
        // The point lies well inside the field: the nearest slot is row 17, column 5, at about
        // (0.18, 10.14). The circle therefore touches several cells and bubbles.
        const auto hits = physics.OverlapCircleAll({0.1F, 10.0F}, 0.5F);
        found = hits.size();
        // Uses the result as far as the compiler can tell, so the query is not optimised away.
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapCircleAll);

void BM_OverlapCircleAll_BubblesOnly(benchmark::State& state) {
    engine::PhysicsWorld& physics = TheField().eng.physics();
    std::size_t found = 0;
    for (auto _ : state) {
        // The mask has one bit per layer: 1 << 9 lets bubbles through and leaves out the trigger
        // cells on layer 10.
        const auto hits = physics.OverlapCircleAll({0.1F, 10.0F}, 0.5F, 1 << kBubbleLayer);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_OverlapCircleAll_BubblesOnly);

/// An aiming ray from the launcher below the field, slanted like a player's shot.
void BM_RaycastAll(benchmark::State& state) {
    engine::PhysicsWorld& physics = TheField().eng.physics();
    // Argument 0 asks for hits on every layer, argument 1 for bubbles alone.
    const int mask = state.range(0) == 0 ? engine::PhysicsWorld::kAllLayers : (1 << kBubbleLayer);
    std::size_t found = 0;
    for (auto _ : state) {
        // Starts below the lowest cell row, at y -20.6, and drifts 0.08 to the right per unit of
        // height. At the top row, y 20, it has reached x 3.6, so it crosses nearly the full height
        // of the field.
        const auto hits = physics.RaycastAll({0.0F, -25.0F}, engine::Vec2{0.08F, 1.0F}, 100.0F, mask);
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK(BM_RaycastAll)->Arg(0)->Arg(1)->ArgName("bubblesOnly");

/// The first hit only, as the aiming line asks for it.
void BM_Raycast(benchmark::State& state) {
    engine::PhysicsWorld& physics = TheField().eng.physics();
    for (auto _ : state) {
        const auto hit = physics.Raycast({0.0F, -25.0F}, engine::Vec2{0.08F, 1.0F}, 100.0F, 1 << kBubbleLayer);
        benchmark::DoNotOptimize(hit.collider);
    }
}
BENCHMARK(BM_Raycast);

/// A fixed step with the whole field static (nothing moved).
void BM_StepStill(benchmark::State& state) {
    engine::PhysicsWorld& physics = TheField().eng.physics();
    for (auto _ : state) physics.Step(0.02F);
}
BENCHMARK(BM_StepStill);

/// The first query of a frame after something without a collider moved (a ball's sprite, a tween).
void BM_RaycastAfterUnrelatedMove(benchmark::State& state) {
    Field& field = TheField();
    engine::PhysicsWorld& physics = field.eng.physics();
    float x = 0.0F;
    for (auto _ : state) {
        // Flips between 1 and 0, so every pass gives the bystander a position it did not have
        // before.
        x = x == 0.0F ? 1.0F : 0.0F;
        field.bystander->transform().SetLocalPosition({x, 0, 0});
        const auto hit = physics.Raycast({0.0F, -25.0F}, engine::Vec2{0.08F, 1.0F}, 100.0F, 1 << kBubbleLayer);
        benchmark::DoNotOptimize(hit.collider);
    }
}
BENCHMARK(BM_RaycastAfterUnrelatedMove);

/// The first query after the 770 bubbles' container moved a little (the field sliding down).
void BM_RaycastAfterFieldMove(benchmark::State& state) {
    Field& field = TheField();
    engine::PhysicsWorld& physics = field.eng.physics();
    float y = 20.0F;
    for (auto _ : state) {
        // Starts at the container's real height, so the first pass already moves it, to 19.99. The
        // comparison is exact because y only ever holds one of these two literals.
        y = y == 20.0F ? 19.99F : 20.0F;
        // One call on the container shifts all the bubbles under it, while the cells stay where
        // they are.
        field.bubbleRoot->transform().SetLocalPosition({-3.5F, y, 0});
        const auto hit = physics.Raycast({0.0F, -25.0F}, engine::Vec2{0.08F, 1.0F}, 100.0F, 1 << kBubbleLayer);
        benchmark::DoNotOptimize(hit.collider);
    }
    // After an odd number of passes the container is left at 19.99; this restores the shared
    // field.
    field.bubbleRoot->transform().SetLocalPosition({-3.5F, 20.0F, 0});
}
BENCHMARK(BM_RaycastAfterFieldMove);

}  // namespace

BENCHMARK_MAIN();

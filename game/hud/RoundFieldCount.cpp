/*
 * Keeps a Round goal's progress equal to what is on the field, by counting afresh each frame
 * instead of tracking single pops. Update calls Recount, which takes the number from BubblesLeft
 * and writes it into the goal's record. Both helpers are static and hold nothing; the one flag
 * they need, fieldCounted, sits on the goal.
 */
#include "game/hud/RoundFieldCount.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "game/levels/LevelData.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/FieldLayers.hpp"
#include "game/playfield/creatorBall.hpp"

namespace bobblimo {

int RoundFieldCount::BubblesLeft(engine::Engine& engine) {
    int left = 0;
    for (engine::GameObject* obj : engine.FindGameObjectsWithTag("Ball")) {
        if (obj->layer() != FieldLayers::kBall || obj->destroyPending()) continue;
        const Ball* b = obj->GetComponent<Ball>();
        if (b == nullptr || b->Destroyed() || b->falling || b->itemKind().itemType == ItemTypes::Rotation) continue;
        ++left;
    }
    return left;
}

void RoundFieldCount::Recount(engine::Engine& engine) {
    TargetManager* goal = LevelData::targetManager.get();
    if (goal == nullptr || goal->GetTarget() != TargetType::Round || !goal->target) return;
    // Not before the field is laid out: an empty field would count as cleared.
    if (!creatorBall::Instance || !creatorBall::Instance->levelLoaded) return;
    const int left = BubblesLeft(engine);
    // Zero is believed only after bubbles have been seen once; from then on it means the field is
    // cleared.
    if (!goal->fieldCounted && left == 0) return;  // bubbles not created yet
    goal->fieldCounted = true;
    Target& record = *goal->target;
    // The total never shrinks. With 30 bubbles seen and 12 left the count is 18; should the field
    // then grow to 33, the total becomes 33 and the count 0.
    record.total_target_count = std::max(record.total_target_count, left);
    record.target_count = record.total_target_count - left;
}

void RoundFieldCount::Update() { Recount(engine()); }

}  // namespace bobblimo

#include "game/levels/TargetManager.hpp"

#include "game/levels/CubTarget.hpp"

#include "engine/core/Log.hpp"

namespace bobblimo {

TargetManager::TargetManager(TargetType type) : targetType(type) {
    if (type == TargetType::Top || type == TargetType::RescuePets) {
        target = std::make_unique<CubTarget>();
    } else {
        engine::Log::Current().Error("Please add some cubs to the level!");
    }
}

void TargetManager::AddTargetCount(int inc) {
    if (target) target->AddTargetCount(inc);
}

void TargetManager::subtracTargetCount(int inc) {
    if (target) target->subtracTargetCount(inc);
}

void TargetManager::SetTotalTargetCount(int inc) {
    if (target) target->total_target_count = inc;
}

int TargetManager::GetTargetCount() const { return target ? target->target_count : 0; }

int TargetManager::GetTotalTargetCount() const { return target ? target->total_target_count : 0; }

bool TargetManager::CheckTargetComplete() const { return target && target->CheckTargetComplete(); }

}  // namespace bobblimo

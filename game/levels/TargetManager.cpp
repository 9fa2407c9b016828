#include "game/levels/TargetManager.hpp"

#include "game/levels/CubTarget.hpp"

namespace bobblimo {

// Every goal has a record, Round included: its count of bubbles left arrives with the field.
TargetManager::TargetManager(TargetType type) : target(std::make_unique<CubTarget>()), targetType(type) {}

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

// The goal of the current level with its progress record; the Round goal has no record.
#pragma once

#include "game/levels/Target.hpp"
#include "game/levels/TargetType.hpp"

#include <memory>
#include <utility>

namespace bobblimo {

class TargetManager {
public:
    /// Every goal gets a fresh record at 0 of 0; a Round record's total is the bubbles on the
    /// field once it is laid out.
    explicit TargetManager(TargetType type);

    /// Each forward does nothing, or answers 0 / false, without a record.
    void AddTargetCount(int inc);
    void subtracTargetCount(int inc);
    void SetTotalTargetCount(int inc);
    [[nodiscard]] TargetType GetTarget() const { return targetType; }
    [[nodiscard]] int GetTargetCount() const;
    [[nodiscard]] int GetTotalTargetCount() const;
    [[nodiscard]] bool CheckTargetComplete() const;
    /// Gives a goal its record later: the Round goal gets one once its field is laid out.
    void SetRecord(std::unique_ptr<Target> record) { target = std::move(record); }

    std::unique_ptr<Target> target;
    TargetType targetType;
    /// A Round goal's record has been set from the laid-out field.
    bool fieldCounted = false;
};

}  // namespace bobblimo

// Test hook (tools/kill_soak.sh): a balance saved every frame, and a line for each save that held,
// so a script that kills the game at any moment can tell what had been committed.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

/// Lives across scenes. On its first frame with a profile it prints "start gems=G lifes=L" (what
/// the profile read from the store); then every frame it adds one gem through the profile, which
/// stores and flushes, and prints "committed gems=G" once the store holds no unsaved change.
/// Lines go to stdout, flushed at once.
class SaveSoak : public engine::Behaviour {
public:
    void Update() override;

private:
    bool started_ = false;
};

}  // namespace bobblimo

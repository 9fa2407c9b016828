// The goal of a Round level: clear every bubble but the centre one. Counts the field each frame.
#pragma once

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

/// On a Round level the goal record is made once the field holds bubbles; its total is the most
/// bubbles seen around the centre and its count how many of those are gone, so the record is
/// complete exactly when no bubble but the centre one is left. On other levels it does nothing.
class RoundFieldCount final : public engine::Behaviour {
public:
    /// Settled bubbles other than the centre one.
    [[nodiscard]] static int BubblesLeft(engine::Engine& engine);
    /// Brings the Round record in line with the field once the field is laid out.
    static void Recount(engine::Engine& engine);

    void Update() override;
};

}  // namespace bobblimo

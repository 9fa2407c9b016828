// The friends' leaderboard strip on a level menu: one icon per friend with a score, best first.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class UIImage;
}

namespace bobblimo {

struct LeadboardPlayerData;

/// Its own background picture (a UIImage on the object) shows only with the icons. Icons are
/// copies of the template named `playerIconPrefab`, anchored at the strip's top centre.
class LeadboardManager : public engine::Behaviour {
public:
    static constexpr const char* kIconTemplate = "LeadboardIcon";
    std::string playerIconPrefab = kIconTemplate;
    std::vector<engine::Ref<engine::GameObject>> playerIconsList;

    /// Anchored position of icon i: (-270 + 270 i, -12).
    [[nodiscard]] static engine::Vec2 IconPosition(int index);
    /// Best score first; equal scores keep their order.
    static bool CompareByScore(const LeadboardPlayerData& a, const LeadboardPlayerData& b);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine WaitForRows();
    void Build();
    void ShowBackground(bool shown);
};

}  // namespace bobblimo

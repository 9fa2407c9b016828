/*
 * Builds the row of leaderboard icons when the object is enabled. OnEnable empties the shared
 * NetworkManager::leadboardList and starts WaitForRows, which waits for the list to fill again,
 * gives up when nobody is signed in, and otherwise shows the background and calls Build. Build
 * sorts the shared list in place and makes the icons, which OnDisable destroys.
 */
#include "game/online/display/LeadboardManager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/online/FacebookManager.hpp"
#include "game/online/LeadboardPlayerData.hpp"
#include "game/online/NetworkManager.hpp"
#include "game/online/display/LeadboardObject.hpp"

namespace bobblimo {

engine::Vec2 LeadboardManager::IconPosition(int index) {
    // Indexes 0, 1 and 2 land at x -270, 0 and 270; index 3 goes on to 540.
    return {-270.0F + 270.0F * static_cast<float>(index), -12.0F};
}

bool LeadboardManager::CompareByScore(const LeadboardPlayerData& a, const LeadboardPlayerData& b) {
    // Strictly greater, as std::stable_sort needs: with >= two equal scores would each count as
    // coming before the other.
    return a.score > b.score;
}

void LeadboardManager::ShowBackground(bool shown) {
    if (auto* background = gameObject().GetComponent<engine::UIImage>()) background->SetEnabled(shown);
}

void LeadboardManager::OnEnable() {
    ShowBackground(false);
    engine().log().Info("leadboard enable");
    // Cleared before the wait starts, or rows left from before would end it without new ones.
    NetworkManager::leadboardList.clear();
    StartCoroutine(WaitForRows());
}

void LeadboardManager::OnDisable() {
    for (const auto& icon : playerIconsList)
        if (icon) engine().Destroy(*icon);
    playerIconsList.clear();
}

engine::Routine LeadboardManager::WaitForRows() {
    co_await engine::WaitForSeconds{0.5F};
    co_await engine::WaitUntil{[] { return !NetworkManager::leadboardList.empty(); }};
    const FacebookManager* social = FacebookManager::THIS.get();
    if (social == nullptr || !social->IsLoggedIn()) co_return;
    ShowBackground(true);
    Build();
}

void LeadboardManager::Build() {
    std::vector<LeadboardPlayerData>& rows = NetworkManager::leadboardList;
    std::stable_sort(rows.begin(), rows.end(), CompareByScore);
    engine::Scene scene = engine().scenes().activeScene();
    int i = 0;
    for (LeadboardPlayerData& row : rows) {
        // Rows below 1 take no place: scores 50, 0 and 30 sort to 50, 30, 0, and only the first
        // two get icons, at positions 1 and 2.
        if (row.score < 1) continue;
        // Set before SetPlayerData, which copies the row.
        row.position = i + 1;
        engine::GameObject* icon = engine().templates().Instantiate(playerIconPrefab, scene);
        if (icon == nullptr) return;  // logged by the templates
        icon->transform().SetParent(&transform(), false);
        icon->transform().SetLocalScale({1.0F, 1.0F, 1.0F});
        if (auto* rect = icon->GetComponent<engine::UIRect>()) {
            rect->anchorMin = rect->anchorMax = {0.5F, 1.0F};
            rect->pivot = {0.5F, 1.0F};
            rect->anchoredPosition = IconPosition(i);
        }
        if (auto* entry = icon->GetComponent<LeadboardObject>()) entry->SetPlayerData(row);
        playerIconsList.emplace_back(icon);
        engine().log().Info(std::to_string(row.score));
        ++i;
    }
}

}  // namespace bobblimo

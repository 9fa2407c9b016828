// Mirrors the progress: reached level, stars and best scores go up while signed in; what the
// back-end holds comes down at sign-in and on entering a level. A stored best is never lowered.
#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "game/online/IDataManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

class NetworkDataManager {
public:
    explicit NetworkDataManager(engine::Engine& engine, std::unique_ptr<IDataManager> adapter = {});

    std::unique_ptr<IDataManager> dataManager;
    /// The back-end's reached level, 0 until it reports it.
    static inline int LatestReachedLevel = 0;
    /// The back-end's best score of the level last entered, 0 until reported.
    static inline int LevelScoreCurrentRecord = 0;

    /// Sent while signed in when the score beats the back-end's record of that level.
    void SetPlayerScore(int level, int score);
    /// While signed in: the back-end's best of the level being entered; the higher of it and
    /// the stored best is kept on both sides.
    void GetPlayerScore();
    /// Sent while signed in when the back-end's reached level is below it.
    void SetPlayerLevel(int level);
    void GetPlayerLevel();
    /// The stored stars of the current level go up (signed in or not: the adapter logs a refusal).
    void SetStars();
    /// Stars down from the back-end (the higher count wins on each side), or the full upload when
    /// the device is ahead.
    void GetStars();
    /// The full upload: stars of every open level, the reached level, the best scores, the balance.
    void SyncAllData();
    void SetTotalStars();
    void SetPlayerScoreTotal();
    void SetBoosterData() {}
    void GetBoosterData() {}
    /// The adapter's sign-out, then the listeners go.
    void Logout();

private:
    [[nodiscard]] int CurrentLevel() const;
    void ApplyStars(const std::map<std::string, int>& stars);

    engine::Engine& engine_;
    int recordLevel_ = 0;  // the level LevelScoreCurrentRecord belongs to
    engine::Subscription<> login_;
    engine::Subscription<> enterGame_;
    engine::Subscription<> logout_;
    engine::Subscription<> boosts_;
    engine::Subscription<int, int> won_;
    Lifetime life_;
};

}  // namespace bobblimo

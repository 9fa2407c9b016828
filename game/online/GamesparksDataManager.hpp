// IDataManager on the game back-end's progress events and level leaderboards.
#pragma once

#include <nlohmann/json.hpp>

#include "game/online/IDataManager.hpp"
#include "game/online/Lifetime.hpp"

namespace engine {
class Engine;
}

namespace bobblimo {

// Holds no progress of its own: setters pass values on and getters answer through their callback,
// so a value just set is not readable here until the back-end has it.
class GamesparksDataManager final : public IDataManager {
public:
    explicit GamesparksDataManager(engine::Engine& engine) : engine_(engine) {}

    // Gives no sign of success or failure, not even a log line.
    void SetPlayerScore(int level, int score) override;
    void SetPlayerLevel(int level) override;
    void GetPlayerLevel(std::function<void(int)> callback) override;
    void GetPlayerScore(std::function<void(int)> callback) override;
    void SetStars(int Stars, int Level) override;
    void GetStars(std::function<void(const std::map<std::string, int>&)> callback) override;
    // Does nothing; no total is sent.
    void SetTotalStars() override {}
    // Counts go out as text but come back from GetBoosterData as integers.
    void SetBoosterData(const std::map<std::string, std::string>& boosts) override;
    void GetBoosterData(std::function<void(const std::map<std::string, int>&)> callback) override;
    void Logout() override {}

private:
    /// An event whose reply is only logged: `saved` or `failed`.
    void Logged(const char* eventKey, nlohmann::json attributes, const char* saved, const char* failed);

    // Held by reference, so the engine must outlive this object.
    engine::Engine& engine_;
    Lifetime life_;
};

}  // namespace bobblimo

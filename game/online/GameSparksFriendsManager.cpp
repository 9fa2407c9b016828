/*
 * Asks the back-end's social leaderboards for the player's friends and turns the JSON rows into
 * maps or a row list for the caller. The reply runs later in a lambda wrapped by life_.Guard,
 * which drops it once this object is gone. A reply with errors is logged and the callback stays
 * uncalled, while an error-free reply that is no array still calls back with an empty result. The
 * methods share no results, so no call depends on an earlier one.
 */
#include "game/online/GameSparksFriendsManager.hpp"

#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/online/BackendClient.hpp"
#include "game/online/ReplyFields.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

// Flattens each row's externalIds object into the map. A friend with ids on two networks gets two
// entries that lead to the same back-end player.
void GameSparksFriendsManager::GetFriends(std::function<void(const std::map<std::string, std::string>&)> callback) {
    engine_.Service<BackendClient>().SocialLeaderboard(
        "Level", 100, false, life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            engine::Log& log = engine_.log();
            if (reply.HasErrors) {
                log.Info("Error Retrieving friends Data...");
                return;
            }
            log.Info("Found friends Data..." + reply.Data.dump());
            std::map<std::string, std::string> friends;
            if (reply.Data.is_array())
                for (const auto& row : reply.Data) {
                    const auto user = ReplyFields::Text(row, "userId");
                    log.Info(ReplyFields::Text(row, "userName").value_or(""));
                    // Without a user id there is no value to put in the map; skipping just this
                    // row keeps the other friends.
                    if (!user || !row.is_object()) continue;
                    const auto ids = row.find("externalIds");
                    if (ids == row.end() || !ids->is_object()) continue;
                    for (const auto& [network, id] : ids->items()) {
                        log.Info(network + " " + id.dump());
                        // Only string ids become keys, because get<std::string>() throws on
                        // another JSON type. If an id comes twice, the later row wins.
                        if (id.is_string()) friends[id.get<std::string>()] = *user;
                    }
                }
            if (callback) callback(friends);
        }));
}

void GameSparksFriendsManager::PlaceFriendsPositionsOnMap(std::function<void(const std::map<std::string, int>&)> callback) {
    engine_.log().Info("place friends");
    engine_.Service<BackendClient>().SocialLeaderboard(
        "Level", 100, true, life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Retrieving friends Data...");
                return;
            }
            std::map<std::string, int> levels;
            if (reply.Data.is_array())
                for (const auto& row : reply.Data) {
                    const auto user = ReplyFields::Text(row, "userId");
                    const auto level = ReplyFields::Int(row, "Level");
                    // A friend without a readable level gets no entry, rather than one with level
                    // 0.
                    if (!user || !level) continue;
                    engine_.log().Info(*user + " " + std::to_string(*level));
                    levels[*user] = *level;
                }
            if (callback) callback(levels);
        }));
}

void GameSparksFriendsManager::GetLeadboardOnLevel(int /*LevelNumber*/,
                                                  std::function<void(const std::vector<LeadboardPlayerData>&)> callback) {
    // The board follows the level stored at the moment of the call: with 12 stored it is
    // "LB.Level.12".
    const std::string board = "LB.Level." + std::to_string(engine_.store().GetInt(StoreKeys::OpenLevel));
    engine_.Service<BackendClient>().SocialLeaderboard(
        board, 2, true, life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Retrieving leadboard Data...");
                return;
            }
            std::vector<LeadboardPlayerData> rows;
            if (reply.Data.is_array())
                for (const auto& row : reply.Data) {
                    LeadboardPlayerData data;
                    // Missing fields become an empty string or 0 and the row is kept, unlike in
                    // the two methods above, which skip incomplete rows.
                    data.Name = ReplyFields::Text(row, "userName").value_or("");
                    data.userID = ReplyFields::Text(row, "userId").value_or("");
                    data.position = ReplyFields::Int(row, "rank").value_or(0);
                    data.score = ReplyFields::Int(row, "Score").value_or(0);
                    // Logged before the push_back, since the move leaves the strings of data
                    // unspecified.
                    engine_.log().Info(data.Name + " " + data.userID + " " + std::to_string(data.position) + " " +
                                       std::to_string(data.score));
                    rows.push_back(std::move(data));
                }
            if (callback) callback(rows);
        }));
}

}  // namespace bobblimo

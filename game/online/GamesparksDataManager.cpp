/*
 * Sends the player's scores, reached level, stars and boosts to the back-end as named events and
 * reads them back. The setters pass their values as JSON attributes. The getters check the reply
 * step by step and call back only when the expected part is there, so a caller hears nothing after
 * an error or a malformed reply. Getter replies go through life_.Guard, which drops them once this
 * object is gone. Nothing is cached here; merging with the device's values is left to the caller.
 */
#include "game/online/GamesparksDataManager.hpp"

#include <string>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/online/BackendClient.hpp"
#include "game/online/ReplyFields.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

namespace {

// The score request and the lookup in its reply both build the name here, so the two agree while
// the open level stays the same: 7 gives "LB.Level.7".
std::string LevelBoard(int level) { return "LB.Level." + std::to_string(level); }

}  // namespace

// Shared by the setters that only log their outcome. The lambda keeps saved and failed as bare
// pointers until the reply comes, so pass string literals or other text that lives that long.
void GamesparksDataManager::Logged(const char* eventKey, nlohmann::json attributes, const char* saved,
                                   const char* failed) {
    engine_.Service<BackendClient>().Event(eventKey, std::move(attributes),
                                           life_.Guard([this, saved, failed](const BackendReply& reply) {
                                               engine_.log().Info(reply.HasErrors ? failed : saved);
                                           }));
}

// The empty callback means that neither success nor failure of a score post is logged here.
void GamesparksDataManager::SetPlayerScore(int level, int score) {
    engine_.Service<BackendClient>().Event("ScoreLevel", {{"Level", level}, {"Score", score}}, {});
}

void GamesparksDataManager::GetPlayerScore(std::function<void(int)> callback) {
    const std::string board = LevelBoard(engine_.store().GetInt(StoreKeys::OpenLevel));
    engine_.Service<BackendClient>().LeaderboardEntries(
        {board}, life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Retrieving Score Data...");
                return;
            }
            engine_.log().Info("Found Score Data...");
            // The level is read again: the reply belongs to the level open now.
            const std::string code = LevelBoard(engine_.store().GetInt(StoreKeys::OpenLevel));
            if (!reply.Data.is_object()) return;
            const auto entries = reply.Data.find(code);
            // A reply without a board for the level open now ends here. The array must also hold
            // an entry before [0] is read, because indexing a const JSON array past its end is
            // undefined.
            if (entries == reply.Data.end() || !entries->is_array() || entries->empty()) return;
            const auto score = ReplyFields::Int((*entries)[0], "Score");
            if (score && callback) callback(*score);
        }));
}

void GamesparksDataManager::SetPlayerLevel(int level) {
    Logged("SetReachedLevel", {{"Level", level}}, "Level Saved To GameSparks...", "Error Saving Level Data...");
}

void GamesparksDataManager::GetPlayerLevel(std::function<void(int)> callback) {
    engine_.Service<BackendClient>().Event(
        "GetReachedLevel", nlohmann::json::object(),
        life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Loading Level Data...");
                return;
            }
            // The level sits one step down, inside player_Data. Without a readable number the
            // callback is not run, so the caller is not handed a made-up 0.
            const auto level = ReplyFields::Int(reply.Data, "player_Data", "level");
            if (level && callback) callback(*level);
        }));
}

void GamesparksDataManager::SetStars(int Stars, int Level) {
    engine_.log().Info("set stars  " + std::to_string(Stars) + " level " + std::to_string(Level));
    Logged("SetStars", {{"Level", Level}, {"Stars", Stars}}, "Stars Saved To GameSparks...",
           "Error Saving Stars Data...");
}

void GamesparksDataManager::GetStars(std::function<void(const std::map<std::string, int>&)> callback) {
    engine_.Service<BackendClient>().Event(
        "GetStars", nlohmann::json::object(),
        life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Retrieving Stars Data...");
                return;
            }
            engine_.log().Info("Found Stars Data...");
            if (!reply.Data.is_object()) return;
            const auto items = reply.Data.find("stars_data");
            if (items == reply.Data.end() || !items->is_array()) return;
            std::map<std::string, int> stars;
            for (const auto& item : *items) {
                const auto level = ReplyFields::Text(item, "Level");
                const auto count = ReplyFields::Int(item, "Stars");
                // Incomplete items are skipped, and a level listed twice keeps its last count. The
                // key stays text; NetworkDataManager's LevelOfKey turns it into a number.
                if (level && count) stars[*level] = *count;
            }
            // An empty list still calls back. NetworkDataManager::ApplyStars needs that to send up
            // stars that only the device has.
            if (callback) callback(stars);
        }));
}

void GamesparksDataManager::SetBoosterData(const std::map<std::string, std::string>& boosts) {
    nlohmann::json object = nlohmann::json::object();
    // The counts stay strings and the whole object is then dumped into one string attribute, so
    // the data is wrapped twice: a count of 2 travels as "2" inside the text of Boosts.
    // GetBoosterData undoes both layers.
    for (const auto& [name, count] : boosts) object[name] = count;
    Logged("SetBoosts", {{"Boosts", object.dump()}}, "Boosts Saved To GameSparks...", "Error Saving Boosts Data...");
}

void GamesparksDataManager::GetBoosterData(std::function<void(const std::map<std::string, int>&)> callback) {
    engine_.Service<BackendClient>().Event(
        "GetBoosts", nlohmann::json::object(),
        life_.Guard([this, callback = std::move(callback)](const BackendReply& reply) {
            if (reply.HasErrors) {
                engine_.log().Info("Error Retrieving Boosts Data...");
                return;
            }
            engine_.log().Info("Getting boosts");
            // Both branches give an iterator of reply.Data, so one comparison with end() covers a
            // reply that is no object and one without boosts_Data.
            const auto data = reply.Data.is_object() ? reply.Data.find("boosts_Data") : reply.Data.end();
            if (data == reply.Data.end()) return;
            const auto text = ReplyFields::Text(*data, "Boosts");
            if (!text) return;
            // The false argument turns exceptions off: broken text gives a discarded value, which
            // fails the is_object test instead of throwing out of the reply handler.
            const nlohmann::json object = nlohmann::json::parse(*text, nullptr, false);
            if (!object.is_object()) return;
            std::map<std::string, int> boosts;
            for (const auto& [name, value] : object.items()) {
                // Undoes the inner layer: the string "2" is parsed to the number 2, while a plain
                // number is taken as it is. ReplyFields::Int reads a named field, so the value is
                // put into a small object under "v" first.
                const nlohmann::json one{{"v", value.is_string() ? nlohmann::json::parse(value.get<std::string>(), nullptr, false) : value}};
                if (const auto count = ReplyFields::Int(one, "v")) boosts[name] = *count;
            }
            if (callback) callback(boosts);
        }));
}

}  // namespace bobblimo

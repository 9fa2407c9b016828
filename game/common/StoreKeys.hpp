// Every key the game keeps in the device key-value store, with its type and absent value, in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace bobblimo {

class StoreKeys {
public:
    static constexpr std::string_view Lauched = "Lauched";
    static constexpr std::string_view Gems = "Gems";
    static constexpr std::string_view Lifes = "Lifes";
    static constexpr std::string_view RestLifeTimer = "RestLifeTimer";
    static constexpr std::string_view DateOfExit = "DateOfExit";
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Sound = "Sound";
    static constexpr std::string_view RateUsLaterSequeneNo = "RateUsLaterSequeneNo";
    static constexpr std::string_view TutorialOne = "TutorialOne";
    static constexpr std::string_view OpenLevel = "OpenLevel";
    static constexpr std::string_view Won = "Won";
    static constexpr std::string_view noSound = "noSound";
    static constexpr std::string_view RewardVideo = "RewardVideo";
    static constexpr std::string_view UserID = "UserID";
    static constexpr std::string_view Facebook_Logged = "Facebook_Logged";
    // Kept by the daily/timed reward component.
    static constexpr std::string_view LastRewardTime = "LastRewardTime";
    static constexpr std::string_view LastReward = "LastReward";
    static constexpr std::string_view TimedRewardsTime = "TimedRewardsTime";
    /// A message the level leaves for the next map to show once (a level that could not be loaded).
    static constexpr std::string_view MapNotice = "MapNotice";

    /// Best stars of a level: the number with at least three digits, "Level.007.StarsCount",
    /// "Level.1000.StarsCount".
    static std::string LevelStarsCount(int level);
    /// Best score of a level: "Score7".
    static std::string LevelScore(int level);
    /// A thing the teaching panel has shown this profile: "TaughtCreature", "TaughtLampFIRE".
    static std::string Taught(std::string_view thing);

    enum class Type { Int, Float, String, Component };

    struct Entry {
        std::string_view key;  // a pattern for the per-level keys
        Type type;
        std::string_view absent;  // the value an absent key reads as
        std::string_view writers;  // who writes it
    };

    /// The whole table, for tools and tests.
    static constexpr std::array<Entry, 22> kTable{{
        {Lauched, Type::Int, "0", "profile"},
        {Gems, Type::Int, "0", "profile"},
        {Lifes, Type::Int, "0", "profile"},
        {RestLifeTimer, Type::Float, "0.0", "profile"},
        {DateOfExit, Type::String, "", "profile"},
        {Music, Type::Float, "0.0", "profile, menus"},
        {Sound, Type::Int, "0", "profile, menus"},
        {RateUsLaterSequeneNo, Type::Int, "0", "profile, menus"},
        {TutorialOne, Type::Int, "0", "menus"},
        {"Taught{thing}", Type::Int, "0", "menus"},
        {OpenLevel, Type::Int, "0", "profile, level map"},
        {"Level.{0:000}.StarsCount", Type::Int, "0", "level end, level map, online"},
        {"Score{level}", Type::Int, "0", "level end, online"},
        {Won, Type::Int, "0", "play controller, level end"},
        {noSound, Type::Int, "0", "none"},
        {RewardVideo, Type::Int, "0", "advertising"},
        {UserID, Type::String, "", "online"},
        {Facebook_Logged, Type::Int, "0", "social login"},
        {LastRewardTime, Type::Component, "", "reward component"},
        {LastReward, Type::Component, "", "reward component"},
        {TimedRewardsTime, Type::Component, "", "reward component"},
        {MapNotice, Type::String, "", "level builder"},
    }};
};

}  // namespace bobblimo

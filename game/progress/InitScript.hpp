// The profile component: the player's lives, gems and life-timer state, kept in the device store.
#pragma once

#include "game/levels/TargetType.hpp"

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class KeyValueStore;
}

namespace bobblimo::InitScriptName {

/// One per scene; the one created last is `Instance`. The balances are static so they outlive
/// scenes, and every new profile reads them again from the store. Every balance change is stored
/// and flushed at once.
class InitScript : public engine::Behaviour {
public:
    static inline InitScript* Instance = nullptr;  // non-owning; the scene owns the component
    static inline int Lifes = 0;
    static inline int CapOfLife = 5;
    static inline int Gems = 0;  // may go below 0: callers check before spending
    static inline float RestLifeTimer = 0.0F;
    static inline std::string DateOfExit;

    /// Raised after gems were added or spent, with the count: the online currency mirror forwards
    /// them (IncBalance / DecBalance); the sound bank plays `coins` on a spend.
    static inline engine::Event<int> GemsAdded;
    static inline engine::Event<int> GemsSpent;
    /// Raised when a profile is created, with the stored music volume and sound switch (0 or 1).
    static inline engine::Event<float, float> VolumesLoaded;
    /// Raised after a level picked on the map was stored and its goal read; the menus open the
    /// pre-level panel from it.
    static inline engine::Event<int> LevelChosen;

    float TotalTimeForRestLifeHours = 0.0F;
    float TotalTimeForRestLifeMin = 15.0F;
    float TotalTimeForRestLifeSec = 60.0F;
    bool BoostActivated = false;
    int openLevel = 0;  // the level last picked on the map

    // Scene values a builder may set.
    /// Local date-time text for "DateOfExit"; the system clock unless set.
    std::function<std::string()> nowText;
    /// The map's level nodes as (number, locked); read by GetLatestReachedLevel in the "map" scene.
    std::function<std::vector<std::pair<int, bool>>()> mapLevels;
    /// The play controller's `currentLevel`; read by GetLatestReachedLevel in other scenes.
    std::function<int()> currentLevel;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void AddGems(int count);
    /// No balance check here: the callers check first.
    void SpendGems(int count);
    void SetGems(int count);
    /// Adds, then lowers to `CapOfLife`.
    void AddLife(int count);
    /// Only with at least one life.
    void SpendLife(int count);
    void RestoreLifes();
    /// Lowers (and stores) lives above the cap first.
    int GetLife();

    /// On the map: the highest unlocked level node; elsewhere the level being played (the stored
    /// "OpenLevel" when no play controller says, level 1 when none is stored).
    int GetLatestReachedLevel();
    /// A level picked on the map: stores "OpenLevel", reads the level's goal, raises LevelChosen.
    void OnLevelClicked(int level);
    /// The goal from an XML form of "Levels/<n>": the first <property name="GM" value="…"/>
    /// anywhere in the document; Top without one.
    TargetType GetTargetFromFile(int n);
    /// The same on a text.
    static TargetType TargetFromXml(std::string_view text);

    /// "2024-05-17 14:03:09", local time; read back by ParseDate to the second.
    static std::string FormatDate(std::time_t when);
    static std::optional<std::time_t> ParseDate(std::string_view text);

    /// The statics back to a fresh run (tests, simulator).
    static void ResetStatics();

private:
    engine::KeyValueStore& Store() const;
    std::string Now() const;
    void LoadSettings();
};

}  // namespace bobblimo::InitScriptName

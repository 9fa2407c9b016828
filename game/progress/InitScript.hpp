// The profile component: the player's lives, gems and life-timer state, kept in the device store.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Object.hpp"
#include "game/levels/TargetType.hpp"

namespace engine {
class AudioSource;
class KeyValueStore;
}

namespace bobblimo {
class MapLevel;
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
    /// The largest gem balance kept; a stored balance above it (or below 0) is clamped on load.
    static constexpr int kMaxGems = 1'000'000'000;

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
    /// The map's level nodes by number, filled by GetMapLevels.
    std::vector<engine::Ref<MapLevel>> MapLevels;

    // Scene values a builder may set.
    /// Local date-time text for "DateOfExit"; the system clock unless set.
    std::function<std::string()> nowText;
    /// The map's level nodes as (number, locked); read by GetLatestReachedLevel in the "map" scene
    /// (the map's builder sets it from the nodes).
    std::function<std::vector<std::pair<int, bool>>()> mapLevels;
    /// The map's level nodes ordered by number, for GetMapLevels; the map's builder sets it.
    std::function<std::vector<engine::Ref<MapLevel>>()> findMapLevels;
    /// True while a menu that takes the level choice away is open ("MenuPlay", the shops); the
    /// scene builders set it to ask the menu controller.
    std::function<bool()> levelChoiceBlocked;
    /// The play controller's `currentLevel`; read by GetLatestReachedLevel in other scenes.
    std::function<int()> currentLevel;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    /// The stored "Music" volume on the scene's "Music" source and "Sound" on the sound bank.
    void ApplyVolumes();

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
    /// The map's level nodes ordered by number, collected once per scene (none without `findMapLevels`).
    const std::vector<engine::Ref<MapLevel>>& GetMapLevels();
    /// A level picked on the map: ignored while the pointer is over the interface or a menu blocks
    /// the choice; otherwise stores "OpenLevel", reads the level's goal, raises LevelChosen and
    /// enters the pre-level phase. True when taken.
    bool OnLevelClicked(int level);
    /// The choice itself, without the tap's checks: stores "OpenLevel", reads its goal, opens its panel.
    void ChooseLevel(int level);
    /// The goal from an XML form of "Levels/<n>": the first <property name="GM" value="…"/>
    /// anywhere in the document; Top without one.
    TargetType GetTargetFromFile(int n);
    /// The same on a text.
    static TargetType TargetFromXml(std::string_view text);

    /// ISO 8601 in UTC, "2024-05-17T14:03:09Z", so a change of time zone moves nothing; read back
    /// by ParseDate to the second.
    static std::string FormatDate(std::time_t when);
    /// Reads FormatDate's form, and the local-time forms earlier builds stored (no zone, "T" or a
    /// space between date and time).
    static std::optional<std::time_t> ParseDate(std::string_view text);
    /// Stores the life timer and the exit time now (after time away was credited).
    void StoreLifeTimer();
    /// The text of the smallest date; like the empty text it means no exit time.
    static constexpr std::string_view MinDateText = "0001-01-01T00:00:00";

    /// The statics back to a fresh run (tests, simulator).
    static void ResetStatics();

private:
    engine::KeyValueStore& Store() const;
    std::string Now() const;
    void LoadSettings();
    [[nodiscard]] engine::AudioSource* MusicSource() const;
    /// Stored balances outside their range (an edited or damaged store) are brought back into it.
    void ClampLoadedValues();

    engine::Subscription<> threw_;
    engine::Subscription<> winStarted_;
};

}  // namespace bobblimo::InitScriptName

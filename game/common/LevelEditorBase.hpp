// The game settings object: economy values, service ids and the item-kind table, one per run.
#pragma once

#include "game/common/ItemKind.hpp"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bobblimo {

class LevelEditorBase {
public:
    std::string admobUIDAndroid;
    std::string admobUIDIOS;
    std::string admobRewardedUIDAndroid;
    bool showPopupScores = false;
    std::string androidSharingPath;
    std::string iosSharingPath;
    /// Where the rate prompt, the privacy and the support buttons lead; a link not set hides its
    /// button (and the rate prompt), so no stand-in address ever shows.
    std::string RateLink;
    std::string PrivacyLink;
    std::string SupportLink;
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0.0F;
    float TotalTimeForRestLifeMin = 15.0F;
    float TotalTimeForRestLifeSec = 60.0F;
    int CostIfRefill = 12;
    int FirstGems = 20;
    int FailedCost = 0;
    int ExtraFailedMoves = 5;
    std::vector<ItemKind> items;

    /// The run's settings object, or nullptr before one is installed. Non-owning.
    static inline LevelEditorBase* THIS = nullptr;

    /// Makes `settings` the run's settings object unless one exists already; a later copy is
    /// dropped, as a duplicate settings object destroys itself. Returns the one in force.
    static LevelEditorBase& Install(LevelEditorBase settings);
    /// Install with the environment's values over the file's (ApplyEnvironment): the settings a run plays with.
    static LevelEditorBase& InstallForRun(LevelEditorBase settings);
    /// Drops the run's settings object (tests, or a fresh start of the simulator).
    static void Reset();

    /// Reads the settings file; fields it does not set keep the class defaults. Unknown fields,
    /// wrong types, unknown enumeration names and successor indices outside the table are errors:
    /// the result is empty and `error` names the field.
    static std::optional<LevelEditorBase> FromJson(const nlohmann::json& doc, std::string& error);
    [[nodiscard]] nlohmann::json ToJson() const;

    /// Service ids and sharing links from the environment win over the file, so no build has to
    /// carry real ids: BOBBLIMO_ADMOB_UID_ANDROID, BOBBLIMO_ADMOB_UID_IOS,
    /// BOBBLIMO_ADMOB_REWARDED_UID_ANDROID, BOBBLIMO_ANDROID_SHARING_PATH, BOBBLIMO_IOS_SHARING_PATH,
    /// BOBBLIMO_RATE_LINK, BOBBLIMO_PRIVACY_LINK, BOBBLIMO_SUPPORT_LINK.
    void ApplyEnvironment();

    /// What the rest of the game expects of the table but the file does not give: an empty
    /// entry 0, a Simple kind per colour, an Extra kind per power-up. One line per gap.
    [[nodiscard]] std::vector<std::string> CheckTable() const;

    /// The kind at a cell code, or nullptr outside the table.
    [[nodiscard]] const ItemKind* GetItemKind(int index) const;
    /// The first Simple kind of that colour, or nullptr.
    [[nodiscard]] const ItemKind* GetItemKindByColor(ItemColor color) const;
    /// The first Extra kind carrying that power-up, or nullptr.
    [[nodiscard]] const ItemKind* GetExtraItemKind(Powerups powerUp) const;
    /// The picture names of the table in order; an entry without a picture leaves an empty slot.
    [[nodiscard]] std::vector<std::string> GetItemsName() const;

private:
    static inline std::unique_ptr<LevelEditorBase> owned_;
};

}  // namespace bobblimo

// One entry of the item-kind table: how a bubble of this kind looks, behaves and scores.
#pragma once

#include "game/common/ApplyingPrefabTypes.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/ItemTypes.hpp"
#include "game/common/Powerups.hpp"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace bobblimo {

class ItemKind {
public:
    ItemKind() = default;
    ItemKind(std::string pictureName, ItemColor itemColor, ItemTypes type);

    std::string sprite;  // picture name; empty for none
    ItemColor color = ItemColor::None;
    ItemTypes itemType = ItemTypes::Simple;
    Powerups powerUp = Powerups::NONE;
    std::string prefab;  // decoration template name; empty for none
    ApplyingPrefabTypes applyingPrefab = ApplyingPrefabTypes::Replace;
    std::string onDestroyEffect;  // effect template name; empty for none
    int appearBallAfterDestroyNum = 0;  // successor index of a breakable kind; 0 or less: none
    int score = 10;
    std::string tag;  // object tag for bubbles of this kind ("light", "cloud"); empty for none

    /// Simple and Cub kinds match by colour; every other type never joins a colour group.
    [[nodiscard]] bool IsMatchable() const { return itemType == ItemTypes::Simple || itemType == ItemTypes::Cub; }
    /// The successor in `items`, or nullptr when there is none or the index is outside the table.
    [[nodiscard]] const ItemKind* GetNextBallAfterDestroy(const std::vector<ItemKind>& items) const;
    /// The same, looked up in the settings object's table (nullptr without settings).
    [[nodiscard]] const ItemKind* GetNextBallAfterDestroy() const;

    /// Reads one table entry; enumeration values by name ("RED", "Extra", "FIRE").
    /// Unknown fields and wrong types are errors: `error` says which field, the result is empty.
    static std::optional<ItemKind> FromJson(const nlohmann::json& entry, std::string& error);
    [[nodiscard]] nlohmann::json ToJson() const;

    bool operator==(const ItemKind&) const = default;
};

}  // namespace bobblimo

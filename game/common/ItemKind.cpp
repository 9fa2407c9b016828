/*
 * Reads item-table entries from JSON, writes them back, and finds the kind that follows a
 * destroyed one. FromJson walks the keys of an entry and hands each value to a small typed reader,
 * which either fills the field or sets the error text and ends the read. Successors are stored as
 * table indexes, so they mean something only together with their table.
 */
#include "game/common/ItemKind.hpp"

#include "game/common/LevelEditorBase.hpp"

#include <nlohmann/json.hpp>

#include <utility>

namespace bobblimo {

ItemKind::ItemKind(std::string pictureName, ItemColor itemColor, ItemTypes type)
    : sprite(std::move(pictureName)), color(itemColor), itemType(type) {}

// Index 0 is the empty entry, so it can stand for no successor; negatives must leave here too,
// before the cast turns them into huge indexes. With 12 kinds, 11 gives the last entry and 12
// gives nullptr. The pointer leads into items and dangles once that vector reallocates.
const ItemKind* ItemKind::GetNextBallAfterDestroy(const std::vector<ItemKind>& items) const {
    if (appearBallAfterDestroyNum <= 0) return nullptr;
    const auto index = static_cast<std::size_t>(appearBallAfterDestroyNum);
    return index < items.size() ? &items[index] : nullptr;
}

// The result points into the installed table, so it must not be kept past
// LevelEditorBase::Reset().
const ItemKind* ItemKind::GetNextBallAfterDestroy() const {
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    return settings != nullptr ? GetNextBallAfterDestroy(settings->items) : nullptr;
}

namespace {

// A JSON null counts as an empty text, so an entry may write either one for no picture, effect or
// tag.
bool ReadString(const nlohmann::json& value, std::string_view field, std::string& out, std::string& error) {
    if (value.is_null()) {
        out.clear();
        return true;
    }
    if (!value.is_string()) {
        error = std::string(field) + ": expected a text";
        return false;
    }
    out = value.get<std::string>();
    return true;
}

bool ReadInt(const nlohmann::json& value, std::string_view field, int& out, std::string& error) {
    if (!value.is_number_integer()) {
        error = std::string(field) + ": expected a whole number";
        return false;
    }
    const auto v = value.get<long long>();
    // Checked as long long before narrowing: 3000000000 would not fit a 32-bit int.
    if (v < -1000000000LL || v > 1000000000LL) {
        error = std::string(field) + ": number out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// parse must match names exactly for "red" to be refused where "RED" is taken; out changes only on
// success.
template <typename Enum, typename Parse>
bool ReadEnum(const nlohmann::json& value, std::string_view field, Enum& out, Parse parse, std::string& error) {
    if (!value.is_string()) {
        error = std::string(field) + ": expected a name";
        return false;
    }
    const auto name = value.get<std::string>();
    const std::optional<Enum> parsed = parse(name);
    if (!parsed) {
        error = std::string(field) + ": unknown value \"" + name + "\"";
        return false;
    }
    out = *parsed;
    return true;
}

}  // namespace

std::optional<ItemKind> ItemKind::FromJson(const nlohmann::json& entry, std::string& error) {
    if (!entry.is_object()) {
        error = "expected an object";
        return std::nullopt;
    }
    ItemKind kind;
    // Going by the entry's own keys, not by a list of known fields, is what catches a misspelt
    // name. Fields left out keep the class defaults, such as a score of 10.
    for (const auto& [key, value] : entry.items()) {
        bool ok = false;
        if (key == "sprite") ok = ReadString(value, key, kind.sprite, error);
        else if (key == "color") ok = ReadEnum(value, key, kind.color, ItemColorFromName, error);
        else if (key == "itemType") ok = ReadEnum(value, key, kind.itemType, ItemTypesFromName, error);
        else if (key == "powerUp") ok = ReadEnum(value, key, kind.powerUp, PowerupsFromName, error);
        else if (key == "prefab") ok = ReadString(value, key, kind.prefab, error);
        else if (key == "applyingPrefab")
            ok = ReadEnum(value, key, kind.applyingPrefab, ApplyingPrefabTypesFromName, error);
        else if (key == "onDestroyEffect") ok = ReadString(value, key, kind.onDestroyEffect, error);
        else if (key == "appearBallAfterDestroyNum") ok = ReadInt(value, key, kind.appearBallAfterDestroyNum, error);
        else if (key == "score") ok = ReadInt(value, key, kind.score, error);
        else if (key == "tag") ok = ReadString(value, key, kind.tag, error);
        else if (key == "comment" || key.starts_with("_")) ok = true;  // notes for designers
        else error = "unknown field \"" + key + "\"";
        if (!ok) return std::nullopt;
    }
    return kind;
}

nlohmann::json ItemKind::ToJson() const {
    nlohmann::json j;
    j["sprite"] = sprite;
    j["color"] = std::string(ToString(color));
    j["itemType"] = std::string(ToString(itemType));
    j["powerUp"] = std::string(ToString(powerUp));
    j["prefab"] = prefab;
    j["applyingPrefab"] = std::string(ToString(applyingPrefab));
    j["onDestroyEffect"] = onDestroyEffect;
    j["appearBallAfterDestroyNum"] = appearBallAfterDestroyNum;
    j["score"] = score;
    // Left out when empty; on reading back, the field then keeps its default, which is empty too.
    if (!tag.empty()) j["tag"] = tag;
    return j;
}

}  // namespace bobblimo

/*
 * Works out which lessons a level calls for and remembers which were shown. InLevel scans the
 * loaded LevelData map, then lamps, then boosts, and keeps one lesson per id. NotYetTaught drops
 * the ids the store already marks, and MarkTaught sets that mark. The level must be loaded first,
 * since the map and lamp switches are read from LevelData's shared state.
 */
#include "game/progress/menus/NewThings.hpp"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/storage/KeyValueStore.hpp"
#include "game/levels/LevelData.hpp"
#include "game/powerups/LampColours.hpp"
#include "game/common/StoreKeys.hpp"

namespace bobblimo {

namespace {

// Taken as unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Player-facing word, which can differ from the enum name: GROW reads "leaf".
std::string PowerWord(Powerups p) {
    switch (p) {
        case Powerups::FIRE: return "fire";
        case Powerups::GROW: return "leaf";
        case Powerups::WATER: return "water";
        case Powerups::TRIPLE: return "triple";
        case Powerups::NONE: break;
    }
    return "";
}

std::string PowerEffect(Powerups p) {
    switch (p) {
        case Powerups::FIRE: return "it blasts the bubbles around it";
        case Powerups::GROW: return "leaves clear its column";
        case Powerups::WATER: return "a wave clears its row";
        case Powerups::TRIPLE: return "it blasts its neighbours";
        case Powerups::NONE: break;
    }
    return "it goes off";
}

std::string Capital(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

/// The lesson of one bubble kind, or none for plain bubbles.
std::optional<NewThing> KindLesson(const ItemKind& kind) {
    NewThing t;
    t.picture = kind.sprite;
    // The first matching branch wins, so item type Cub or Breakable is settled before colour and
    // tag are looked at.
    if (kind.itemType == ItemTypes::Cub) {
        t.id = "Creature";
        t.title = "Creatures";
        t.decoration = kind.prefab;
        t.sentence = "Pop or drop the bubble around a creature to set it free.";
    } else if (kind.itemType == ItemTypes::Breakable) {
        t.id = "Breakable";
        t.title = "Breakable bubbles";
        // A Replace kind gets no overlay, so its sprite is shown alone.
        if (kind.applyingPrefab != ApplyingPrefabTypes::Replace) t.decoration = kind.prefab;
        t.sentence = kind.appearBallAfterDestroyNum > 0 ? "Shoot or pop a bubble next to it to break it open."
                                                        : "Shoot or pop a bubble next to it to burst it.";
    } else if (kind.color == ItemColor::Unbreakable) {
        t.id = "Unbreakable";
        t.title = "Metal bubbles";
        t.decoration = kind.prefab;
        t.sentence = "Metal never pops: clear what holds it up and it falls.";
    } else if (kind.tag == "light") {
        t.id = "Light";
        t.title = "Lights";
        t.sentence = "Pop a group next to a light and a wave clears its row.";
    } else if (kind.tag == "cloud") {
        t.id = "Cloud";
        t.title = "Clouds";
        t.sentence = "Pop a group next to a cloud and it turns into a coloured bubble.";
    } else if (kind.itemType == ItemTypes::Extra) {
        // All power-up kinds share this id, so a level with fire and water bubbles teaches only
        // the one met first, and the other counts as taught too.
        t.id = "PowerUp";
        t.title = Capital(PowerWord(kind.powerUp)) + " bubbles";
        t.sentence = "Shoot next to a " + PowerWord(kind.powerUp) + " bubble or pop it: " + PowerEffect(kind.powerUp) + ".";
    } else if (kind.itemType == ItemTypes::Rotation) {
        t.id = "Rotation";
        t.title = "The wheel";
        t.sentence = "The field turns around the wheel as your shots land.";
    } else {
        return std::nullopt;
    }
    return t;
}

NewThing LampLesson(Powerups power) {
    const std::string word = PowerWord(power);
    const std::string colour = Lower(ToString(LampColours::Of(power)));
    NewThing t;
    // The id keeps the enum spelling, while the picture name below uses it in lower case; changing
    // the id would make players see the lesson again.
    t.id = "Lamp" + std::string(ToString(power));
    t.title = Capital(word) + " lamp";
    t.picture = "lamp_" + Lower(ToString(power));
    t.charge = "ball_" + colour;
    t.sentence = "Pop " + colour + " bubbles to fill the lamp, then tap it to load a " + word + " bubble.";
    return t;
}

// Keeps the first lesson of each id, which also fixes the teaching order.
void Add(std::vector<NewThing>& out, NewThing t) {
    if (std::none_of(out.begin(), out.end(), [&t](const NewThing& o) { return o.id == t.id; })) out.push_back(std::move(t));
}

}  // namespace

std::vector<NewThing> NewThings::InLevel(const std::vector<ItemKind>& items, int level) {
    std::vector<NewThing> out;
    // Clamped so that odd level sizes can't read past the map; a negative product gives 0 cells.
    const int cells = std::clamp(LevelData::maxCols * LevelData::maxRows, 0, LevelData::kCells);
    for (int i = 0; i < cells; ++i) {
        const int code = LevelData::map[static_cast<std::size_t>(i)];
        // Codes index the items list; 0, negatives and codes past its end carry no lesson.
        if (code <= 0 || code >= static_cast<int>(items.size())) continue;
        if (auto lesson = KindLesson(items[static_cast<std::size_t>(code)])) Add(out, std::move(*lesson));
    }
    // The lamps that will show: switched on, and the level has bubbles of their colour.
    for (const Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE}) {
        // Slots start at 0, one below the enum value: a power of value 1 reads slot 0.
        const auto index = static_cast<std::size_t>(static_cast<int>(p) - 1);
        if (LevelData::powerups[index] != 0 && LampColours::InLevel(LampColours::Of(p))) Add(out, LampLesson(p));
    }
    // Level 1 gets no boost lesson, level 2 does.
    if (level >= kBoostsFromLevel)
        Add(out, {"Boosts", "Boosts", "boost_color_ball", "", "Boosts beside the field cost gems and help your next shots.", ""});
    return out;
}

std::vector<NewThing> NewThings::NotYetTaught(const engine::KeyValueStore& store, const std::vector<ItemKind>& items,
                                              int level) {
    std::vector<NewThing> out = InLevel(items, level);
    // Filters after the merge by id, so the remaining lessons keep their order.
    std::erase_if(out, [&store](const NewThing& t) { return Taught(store, t.id); });
    return out;
}

bool NewThings::Taught(const engine::KeyValueStore& store, const std::string& id) {
    return store.GetInt(StoreKeys::Taught(id)) > 0;
}

// Saved at once, so the mark doesn't wait for a later save. NewThingPanel calls this as each
// lesson appears, so lessons not reached stay untaught.
void NewThings::MarkTaught(engine::KeyValueStore& store, const std::string& id) {
    store.SetInt(StoreKeys::Taught(id), 1);
    store.Save();
}

}  // namespace bobblimo

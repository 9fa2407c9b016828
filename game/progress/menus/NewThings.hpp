// What a level brings that a player may not have met yet: bubble kinds, lamps and boosts, each
// with the picture and the one sentence its teaching panel shows.
#pragma once

#include <string>
#include <vector>

#include "game/common/ItemKind.hpp"

namespace engine {
class KeyValueStore;
}

namespace bobblimo {

struct NewThing {
    std::string id;          // "Creature", "LampFIRE", "Boosts" …; the store remembers it as taught
    std::string title;
    std::string picture;
    std::string decoration;  // drawn over the picture (a creature in its bubble); may be empty
    std::string sentence;
    std::string charge;      // lamps: a bubble of the colour that fills them; empty otherwise
};

class NewThings {
public:
    /// Boosts are taught from this level on: the first level has its own how-to-play panel.
    static constexpr int kBoostsFromLevel = 2;

    /// What the loaded level record holds, in teaching order: bubble kinds in the order they first
    /// appear in the field, then the lamps that will show, then the boosts.
    [[nodiscard]] static std::vector<NewThing> InLevel(const std::vector<ItemKind>& items, int level);
    /// The same, less what this profile has been shown already.
    [[nodiscard]] static std::vector<NewThing> NotYetTaught(const engine::KeyValueStore& store,
                                                            const std::vector<ItemKind>& items, int level);
    [[nodiscard]] static bool Taught(const engine::KeyValueStore& store, const std::string& id);
    /// Remembers `id` as shown (and saves).
    static void MarkTaught(engine::KeyValueStore& store, const std::string& id);
};

}  // namespace bobblimo

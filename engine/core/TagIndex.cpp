/*
 * Keeps, for each tag hash, a list of object pointers sorted by serial. Retag moves an object
 * between lists, Find hands a list out, and DropDead removes dead objects; the sorted order lets
 * the last two writers use binary search.
 */
#include "engine/core/TagIndex.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"

namespace engine {

// Call it once the object carries its new tag, because the target list is chosen from the object
// itself.
void TagIndex::Retag(GameObject& object, std::size_t oldHash, bool wasListed) {
    if (wasListed) {
        if (const auto it = lists_.find(oldHash); it != lists_.end())
            if (const auto at = std::find(it->second.begin(), it->second.end(), &object); at != it->second.end())
                it->second.erase(at);
    }
    if (object.tag() == GameObject::kUntagged) return;
    std::vector<GameObject*>& list = lists_[object.tagHash_];
    // Usually the newest object, so its place is at the end.
    if (list.empty() || list.back()->serial_ < object.serial_) {
        list.push_back(&object);
        return;
    }
    // An older object given a tag late goes to its place by serial: 5 lands between 3 and 8.
    const auto at = std::upper_bound(list.begin(), list.end(), object.serial_,
                                     [](std::uint64_t serial, const GameObject* o) { return serial < o->serial_; });
    list.insert(at, &object);
}

const std::vector<GameObject*>* TagIndex::Find(std::size_t hash) const {
    const auto it = lists_.find(hash);
    return it != lists_.end() ? &it->second : nullptr;
}

// Reads each candidate's serial and alive state, so the objects' memory must still be there.
void TagIndex::DropDead(std::uint64_t from, std::uint64_t to) {
    const auto before = [](const GameObject* o, std::uint64_t serial) { return o->serial_ < serial; };
    const auto after = [](std::uint64_t serial, const GameObject* o) { return serial < o->serial_; };
    for (auto it = lists_.begin(); it != lists_.end();) {
        auto& list = it->second;
        const auto lo = std::lower_bound(list.begin(), list.end(), from, before);
        // With serials 2, 5, 9, 14 and a range of 4 to 10, only 5 and 9 are tested.
        const auto hi = std::upper_bound(lo, list.end(), to, after);
        list.erase(std::remove_if(lo, hi, [](const GameObject* o) { return !o->IsAlive(); }), hi);
        it = it->second.empty() ? lists_.erase(it) : std::next(it);
    }
}

}  // namespace engine

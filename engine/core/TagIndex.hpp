// The engine's tagged objects by tag, so a tag search walks only the objects that carry it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;

/// Each list holds the objects whose tag has one hash, in the order the objects were made (the
/// engine's own order). Untagged objects are not listed. The engine drops torn-down objects
/// before their memory goes; until then a search skips them as it skips any pending destroy.
class TagIndex {
public:
    /// After `object`'s tag changed from one of hash `oldHash` (`wasListed`: it was not untagged).
    void Retag(GameObject& object, std::size_t oldHash, bool wasListed);
    /// The objects whose tag hashes to `hash`, oldest first; null when there are none. Another tag
    /// of the same hash may be among them, so a search still compares the tag.
    [[nodiscard]] const std::vector<GameObject*>* Find(std::size_t hash) const;
    /// Forgets the objects the engine has torn down; all of them have serials from `from` to `to`.
    void DropDead(std::uint64_t from, std::uint64_t to);
    void Clear() { lists_.clear(); }

private:
    std::unordered_map<std::size_t, std::vector<GameObject*>> lists_;
};

}  // namespace engine

/*
 * Keeps layer names in drawing order, where a name's position is its rank, and looks names up by
 * linear search. Since SetLayers can move names, an index got before it may mean another layer
 * afterwards.
 */
#include "engine/render/SortingLayers.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"

namespace engine {

SortingLayers::SortingLayers(Engine& /*engine*/) : names_{kDefault} {}

int SortingLayers::Add(std::string name) {
    const int existing = IndexOf(name);
    if (existing >= 0) return existing;
    names_.push_back(std::move(name));
    return count() - 1;
}

void SortingLayers::SetLayers(std::vector<std::string> names) {
    std::vector<std::string> unique;
    // The first of several equal names keeps its place: A, B, A becomes A, B.
    for (auto& n : names)
        if (std::find(unique.begin(), unique.end(), n) == unique.end()) unique.push_back(std::move(n));
    // Putting it in front moves the others up by one, so A, B get ranks 1 and 2.
    if (std::find(unique.begin(), unique.end(), kDefault) == unique.end()) unique.insert(unique.begin(), kDefault);
    names_ = std::move(unique);
}

int SortingLayers::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

int SortingLayers::RankOf(std::string_view name) const {
    const int index = IndexOf(name);
    if (index >= 0) return index;
    // warned_ is never emptied, so a name is reported once for the life of this object.
    if (warned_.find(name) == warned_.end()) {
        warned_.emplace(name);
        Log::Current().Warning("Sorting layer \"" + std::string(name) + "\" does not exist; drawing on \"Default\"");
    }
    return std::max(0, IndexOf(kDefault));
}

const std::string& SortingLayers::NameOf(int index) const {
    if (index >= 0 && index < count()) return names_[static_cast<std::size_t>(index)];
    // "Default" is always in the list: the constructor and SetLayers keep it.
    return names_[static_cast<std::size_t>(std::max(0, IndexOf(kDefault)))];
}

}  // namespace engine

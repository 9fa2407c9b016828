// The ordered list of sorting layer names; a sprite on a later layer draws over earlier ones.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

/// Reach it with engine.Service<SortingLayers>(). It starts with "Default" alone. A layer's id is
/// its index in the list, so the id is also its drawing rank.
class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    explicit SortingLayers(Engine& engine);

    /// Appends a layer (drawn over all earlier ones) unless it exists; returns its index.
    int Add(std::string name);
    /// Replaces the whole order. "Default" is put first when the list does not name it.
    void SetLayers(std::vector<std::string> names);
    /// Index of the layer, or -1 when there is none of that name.
    [[nodiscard]] int IndexOf(std::string_view name) const;
    /// Index for drawing: an unknown name draws on "Default" and is logged once.
    [[nodiscard]] int RankOf(std::string_view name) const;
    /// The name at `index`, or "Default" out of range.
    [[nodiscard]] const std::string& NameOf(int index) const;
    [[nodiscard]] const std::vector<std::string>& names() const { return names_; }
    [[nodiscard]] int count() const { return static_cast<int>(names_.size()); }

private:
    std::vector<std::string> names_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine

// The components of one object, in the order they were added. Most objects carry a handful: those
// live inside the object, so making an object costs no allocation for its list.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    using Owned = std::unique_ptr<Component>;
    static constexpr std::size_t kInline = 4;

    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;
    /// First added, first gone, as a vector's elements go.
    ~ComponentList() { Clear(); }

    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return size_ == 0; }
    [[nodiscard]] Owned& operator[](std::size_t i) { return data_[i]; }
    [[nodiscard]] const Owned& operator[](std::size_t i) const { return data_[i]; }
    [[nodiscard]] Owned* begin() { return data_; }
    [[nodiscard]] Owned* end() { return data_ + size_; }
    [[nodiscard]] const Owned* begin() const { return data_; }
    [[nodiscard]] const Owned* end() const { return data_ + size_; }

    /// Held pointees stay where they are; the list's own slots may move (as a vector's do).
    void push_back(Owned component) {
        if (spill_.empty() && size_ < kInline) {
            inline_[size_++] = std::move(component);
            return;
        }
        if (spill_.empty()) {
            spill_.reserve(2 * kInline);
            for (Owned& c : inline_) spill_.push_back(std::move(c));
        }
        spill_.push_back(std::move(component));
        data_ = spill_.data();
        ++size_;
    }

    /// Drops the components `dead` picks and keeps the order of the rest, freeing as a vector's
    /// erase_if does; how many went.
    template <class Dead>
    std::size_t EraseIf(Dead dead) {
        const std::size_t before = size_;
        if (!spill_.empty()) {
            std::erase_if(spill_, dead);
            size_ = spill_.size();
            data_ = spill_.empty() ? inline_.data() : spill_.data();
            return before - size_;
        }
        Owned* const first = data_;
        Owned* const kept = std::remove_if(first, first + size_, dead);
        for (Owned* c = kept; c != first + size_; ++c) Free(*c);
        size_ = static_cast<std::size_t>(kept - first);
        return before - size_;
    }

    void Clear() {
        if (!spill_.empty()) {
            spill_.clear();
        } else {
            for (Owned& c : *this) Free(c);
        }
        data_ = inline_.data();
        size_ = 0;
    }

private:
    // As a unique_ptr's own destructor: the slot still points at the component while it goes.
    static void Free(Owned& c) {
        if (c != nullptr) c.get_deleter()(c.get());
        (void)c.release();
    }

    std::array<Owned, kInline> inline_;
    std::vector<Owned> spill_;  // every component once there are more than kInline
    Owned* data_ = inline_.data();  // inline_ or spill_
    std::size_t size_ = 0;
};

}  // namespace engine

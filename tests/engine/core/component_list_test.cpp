#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentList.hpp"
#include "engine/core/Component.hpp"

namespace engine {
namespace {

// Notes its number when it goes.
struct Numbered : Component {
    Numbered(int n, std::vector<int>& gone) : number(n), gone_(&gone) {}
    ~Numbered() override { gone_->push_back(number); }
    int number;
    std::vector<int>* gone_;
};

int NumberOf(const ComponentList::Owned& c) { return static_cast<const Numbered&>(*c).number; }

std::vector<int> Numbers(const ComponentList& list) {
    std::vector<int> out;
    for (const auto& c : list) out.push_back(NumberOf(c));
    return out;
}

// Lists of every length about the inline room, some emptied of a pattern of members: the rest keep
// their order and the dropped ones are freed at once, the first first, as a vector would do it.
TEST(ComponentList, KeepsOrderAcrossTheInlineRoomAndFreesWhatItDrops) {
    struct Pattern {
        const char* name;
        std::function<bool(int)> dropped;
    };
    const Pattern patterns[] = {
        {"none", [](int) { return false; }},
        {"all", [](int) { return true; }},
        {"evens", [](int n) { return n % 2 == 0; }},
        {"first", [](int n) { return n == 0; }},
        {"last three", [](int n) { return n >= 6; }},
    };
    for (const int count : {0, 1, 3, 4, 5, 9}) {
        for (const Pattern& pattern : patterns) {
            SCOPED_TRACE(std::to_string(count) + " " + pattern.name);
            std::vector<int> gone;
            std::vector<int> kept;
            std::vector<int> dropped;
            {
                ComponentList list;
                for (int n = 0; n < count; ++n) {
                    list.push_back(std::make_unique<Numbered>(n, gone));
                    (pattern.dropped(n) ? dropped : kept).push_back(n);
                }
                ASSERT_EQ(list.size(), static_cast<std::size_t>(count));
                EXPECT_EQ(list.EraseIf([&](const auto& c) { return pattern.dropped(NumberOf(c)); }), dropped.size());
                EXPECT_EQ(Numbers(list), kept);
                EXPECT_EQ(gone, dropped);
                // It goes on growing after a drop, past the inline room too.
                for (int n = 100; n < 106; ++n) {
                    list.push_back(std::make_unique<Numbered>(n, gone));
                    kept.push_back(n);
                    EXPECT_EQ(Numbers(list), kept);
                }
                gone.clear();
            }
            EXPECT_EQ(gone, kept) << "the list frees what it holds in order when it goes";
        }
    }
}

// A component freed by the list is still found in its slot while it goes (as in a vector), so a
// destructor that looks at its object's list finds no empty slot.
TEST(ComponentList, AComponentGoingIsStillInItsSlot) {
    struct Looking : Component {
        const ComponentList* list = nullptr;
        std::vector<bool>* sawSelf = nullptr;
        ~Looking() override {
            bool found = false;
            for (const auto& c : *list) found = found || c.get() == this;
            sawSelf->push_back(found);
        }
    };
    for (const int count : {2, 6}) {
        SCOPED_TRACE(count);
        std::vector<bool> sawSelf;
        {
            ComponentList list;
            for (int n = 0; n < count; ++n) {
                auto c = std::make_unique<Looking>();
                c->list = &list;
                c->sawSelf = &sawSelf;
                list.push_back(std::move(c));
            }
        }
        EXPECT_EQ(sawSelf, std::vector<bool>(static_cast<std::size_t>(count), true));
    }
}

}  // namespace
}  // namespace engine

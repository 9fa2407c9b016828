/*
 * Checks how one item entry is read from JSON, written back and linked to its successor, then
 * checks the shipped table itself. The first group builds its entries in memory. The second loads
 * the shipped settings afresh for each test and looks for the kinds, cell codes, successors and
 * lookup order that are relied on elsewhere. An entry's position in the table is its cell code, so
 * moving or inserting entries breaks the second group even when each entry is still valid.
 */
#include "game/ShippedSettings.hpp"
#include "game/common/ItemKind.hpp"
#include "game/common/LevelEditorBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/ItemCodes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace bobblimo {
namespace {

TEST(ItemKind, ConstructorsScoreTenAndFieldsDefaultToNothing) {
    const ItemKind blank;
    EXPECT_EQ(blank.score, 10);
    EXPECT_EQ(blank.color, ItemColor::None);
    EXPECT_EQ(blank.appearBallAfterDestroyNum, 0);
    const ItemKind red("ball_red", ItemColor::RED, ItemTypes::Simple);
    EXPECT_EQ(red.score, 10);
    EXPECT_EQ(red.sprite, "ball_red");
    EXPECT_EQ(red.powerUp, Powerups::NONE);
}

TEST(ItemKind, ReadsEnumerationsByNameAndRoundTrips) {
    // The number fields differ from their defaults (3 against 0, 15 against 10), so a field that
    // is skipped while reading shows up.
    const auto j = nlohmann::json::parse(R"({"sprite":"ice","color":"random","itemType":"Breakable",
        "powerUp":"TRIPLE","prefab":"shell","applyingPrefab":"Behind","onDestroyEffect":"crack",
        "appearBallAfterDestroyNum":3,"score":15,"tag":"cloud"})");
    std::string error;
    const auto kind = ItemKind::FromJson(j, error);
    ASSERT_TRUE(kind.has_value()) << error;
    EXPECT_EQ(kind->color, ItemColor::random);
    EXPECT_EQ(kind->itemType, ItemTypes::Breakable);
    EXPECT_EQ(kind->powerUp, Powerups::TRIPLE);
    EXPECT_EQ(kind->applyingPrefab, ApplyingPrefabTypes::Behind);
    EXPECT_EQ(kind->appearBallAfterDestroyNum, 3);
    EXPECT_EQ(kind->score, 15);
    EXPECT_EQ(kind->tag, "cloud");
    // Comparing whole entries after writing and reading again catches a field that only one of the
    // two directions handles.
    const auto again = ItemKind::FromJson(kind->ToJson(), error);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *kind);
}

TEST(ItemKind, RejectsBadEntriesNamingTheField) {
    // Each message is a part the error must contain, not its full text. The cases also fix that
    // names are case-sensitive ("simple" is refused), that 1.5 is not cut down to 1, and that a
    // misspelt key is an error rather than ignored.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"color":"PURPLE"})", "color: unknown value \"PURPLE\""},
        {R"({"color":3})", "color: expected a name"},
        {R"({"itemType":"simple"})", "itemType: unknown value"},
        {R"({"powerUp":"BOMB"})", "powerUp: unknown value"},
        {R"({"applyingPrefab":"Over"})", "applyingPrefab: unknown value"},
        {R"({"score":"ten"})", "score: expected a whole number"},
        {R"({"score":1.5})", "score: expected a whole number"},
        {R"({"sprite":7})", "sprite: expected a text"},
        {R"({"colour":"RED"})", "unknown field \"colour\""},
        {R"([1,2])", "expected an object"},
    };
    for (const auto& [text, message] : cases) {
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ItemKind::FromJson(nlohmann::json::parse(text), error).has_value()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave " << error;
    }
}

TEST(ItemKind, SuccessorIsLookedUpInTheTable) {
    std::vector<ItemKind> items(3);
    items[2].sprite = "next";
    ItemKind kind;
    // 0 means no successor although entry 0 exists; -1 and 3 lie just outside the valid indices 0
    // to 2 of a table of three.
    for (const int index : {0, -1, 3}) {
        kind.appearBallAfterDestroyNum = index;
        EXPECT_EQ(kind.GetNextBallAfterDestroy(items), nullptr) << index;
    }
    kind.appearBallAfterDestroyNum = 2;
    EXPECT_EQ(kind.GetNextBallAfterDestroy(items), &items[2]);
    // The index is still 2 here, so the null result comes from the absent table and not from the
    // index.
    LevelEditorBase::Reset();
    EXPECT_EQ(kind.GetNextBallAfterDestroy(), nullptr) << "no settings object, no table";
}

class ShippedItemTable : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // unloaded table.
        ASSERT_TRUE(testing::LoadShippedSettings(resources, settings));
    }
    [[nodiscard]] bool Any(const std::function<bool(const ItemKind&)>& pred) const {
        return std::any_of(settings.items.begin(), settings.items.end(), pred);
    }

    engine::Resources resources{BOBBLIMO_ASSETS_DIR};
    // Filled by SetUp. Lookups return pointers into its items, so a test must not resize the table
    // while it holds one.
    LevelEditorBase settings;
};

TEST_F(ShippedItemTable, HasEveryKindTheGameExpects) {
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(settings.CheckTable().empty()) << settings.CheckTable().front();
    ASSERT_FALSE(settings.items.empty());
    EXPECT_EQ(settings.items[0].color, ItemColor::None);
    EXPECT_TRUE(settings.items[0].sprite.empty());
    EXPECT_TRUE(Any([](const ItemKind& k) { return k.itemType == ItemTypes::Cub; }));
    EXPECT_TRUE(Any([](const ItemKind& k) { return k.itemType == ItemTypes::Rotation; }));
    EXPECT_TRUE(Any([](const ItemKind& k) { return k.color == ItemColor::Unbreakable; }));
    EXPECT_TRUE(Any([](const ItemKind& k) { return k.color == ItemColor::random && k.itemType == ItemTypes::Simple; }));
    EXPECT_TRUE(Any([](const ItemKind& k) { return k.tag == "light"; }));
    EXPECT_TRUE(Any([](const ItemKind& k) { return k.tag == "cloud"; }));
    // Each placement needs at least one entry that really has a prefab; an entry with the
    // placement but no prefab does not count.
    for (const auto placement : {ApplyingPrefabTypes::Replace, ApplyingPrefabTypes::Apply, ApplyingPrefabTypes::Behind})
        EXPECT_TRUE(Any([placement](const ItemKind& k) { return !k.prefab.empty() && k.applyingPrefab == placement; }))
            << ToString(placement);
}

TEST_F(ShippedItemTable, TheTestsCellCodesNameTheKindsTheyMean) {
    namespace t = bobblimo::testing;
    struct Code {
        int code;
        ItemColor color;
        ItemTypes type;
        Powerups power;
        const char* tag;
    };
    const Code codes[] = {
        {t::kBlue, ItemColor::BLUE, ItemTypes::Simple, Powerups::NONE, ""},
        {t::kGreen, ItemColor::GREEN, ItemTypes::Simple, Powerups::NONE, ""},
        {t::kRed, ItemColor::RED, ItemTypes::Simple, Powerups::NONE, ""},
        {t::kCubBlue, ItemColor::BLUE, ItemTypes::Cub, Powerups::NONE, ""},
        {t::kWheel, ItemColor::None, ItemTypes::Rotation, Powerups::NONE, ""},
        {t::kFire, ItemColor::None, ItemTypes::Extra, Powerups::FIRE, ""},
        {t::kGrow, ItemColor::None, ItemTypes::Extra, Powerups::GROW, ""},
        {t::kWater, ItemColor::None, ItemTypes::Extra, Powerups::WATER, ""},
        {t::kTriple, ItemColor::None, ItemTypes::Extra, Powerups::TRIPLE, ""},
        {t::kIce, ItemColor::None, ItemTypes::Breakable, Powerups::NONE, ""},
        {t::kShell, ItemColor::None, ItemTypes::Breakable, Powerups::NONE, ""},
        {t::kStone, ItemColor::None, ItemTypes::Breakable, Powerups::NONE, ""},
        {t::kWrap, ItemColor::None, ItemTypes::Breakable, Powerups::NONE, ""},
        {t::kMetal, ItemColor::Unbreakable, ItemTypes::Simple, Powerups::NONE, ""},
        {t::kLight, ItemColor::None, ItemTypes::Extra, Powerups::WATER, "light"},
        {t::kCloud, ItemColor::None, ItemTypes::Simple, Powerups::NONE, "cloud"},
    };
    for (const Code& c : codes) {
        // Must stop the test, as the next line indexes with the code. The cast turns a negative
        // code into a huge number, so that is caught as well.
        ASSERT_LT(static_cast<std::size_t>(c.code), settings.items.size()) << c.code;
        const ItemKind& kind = settings.items[static_cast<std::size_t>(c.code)];
        EXPECT_EQ(kind.itemType, c.type) << "code " << c.code;
        EXPECT_EQ(kind.powerUp, c.power) << "code " << c.code;
        EXPECT_EQ(kind.tag, c.tag) << "code " << c.code;
        EXPECT_EQ(kind.color, c.color) << "code " << c.code;
    }
    // Returns a pointer into settings.items, or null when the kind opens into nothing.
    const auto successor = [this](int code) {
        return settings.items[static_cast<std::size_t>(code)].GetNextBallAfterDestroy(settings.items);
    };
    ASSERT_NE(successor(t::kShell), nullptr);
    EXPECT_EQ(successor(t::kShell)->color, ItemColor::RED);
    // Compares addresses: the stone (21) must lead to entry 20 itself, not merely to one that
    // looks like it. Together with the check above, the chain runs 21, 20, red.
    EXPECT_EQ(successor(t::kStone), &settings.items[static_cast<std::size_t>(t::kShell)]);
    ASSERT_NE(successor(t::kIce), nullptr);
    EXPECT_EQ(successor(t::kIce)->color, ItemColor::random);
    EXPECT_EQ(successor(t::kWrap), nullptr);
}

TEST_F(ShippedItemTable, BreakableSuccessorsCoverARealKindARandomKindAndNone) {
    bool real = false;
    bool randomColour = false;
    bool none = false;
    // Sorts each breakable entry by what it opens into. A successor that fits no branch sets no
    // flag, so all three outcomes must come from the table's own entries.
    for (const auto& kind : settings.items) {
        if (kind.itemType != ItemTypes::Breakable) continue;
        const ItemKind* next = kind.GetNextBallAfterDestroy(settings.items);
        if (next == nullptr) none = true;
        else if (next->color == ItemColor::random) randomColour = true;
        else if (IsRealColor(next->color)) real = true;
    }
    EXPECT_TRUE(real);
    EXPECT_TRUE(randomColour);
    EXPECT_TRUE(none);
}

TEST_F(ShippedItemTable, LookupsFindTheFirstMatchingEntry) {
    const ItemKind* red = settings.GetItemKindByColor(ItemColor::RED);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->itemType, ItemTypes::Simple);
    // Subtracting the start of the table turns the pointer back into an index, here the cell code
    // of plain red.
    EXPECT_EQ(red - settings.items.data(), 3) << "the plain red, not the red cub";
    const ItemKind* water = settings.GetExtraItemKind(Powerups::WATER);
    ASSERT_NE(water, nullptr);
    // The light has the WATER power-up too but sits later, at 24 against 17, so the empty tag
    // tells which of the two was found.
    EXPECT_TRUE(water->tag.empty()) << "the plain water bubble comes before the light";
    EXPECT_EQ(settings.GetItemKind(-1), nullptr);
    // The size is one past the last valid index, the nearest value that must be refused.
    EXPECT_EQ(settings.GetItemKind(static_cast<int>(settings.items.size())), nullptr);
    const auto names = settings.GetItemsName();
    // One name per entry, blanks included, keeps names[i] in step with items[i]; dropping the
    // blank entry 0 would shift the rest by one.
    ASSERT_EQ(names.size(), settings.items.size());
    EXPECT_EQ(names[0], "") << "an entry without a picture leaves its slot empty";
    EXPECT_EQ(names[1], settings.items[1].sprite);
}

}  // namespace
}  // namespace bobblimo

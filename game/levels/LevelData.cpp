/*
 * Reads level texts into the static level record and answers questions about the goal. A full load
 * runs from LoadLevel through LoadDataFromLocal to ProcessGameDataFromString, which fills a Draft
 * line by line and commits it at the end, so a failed load leaves the record as it was. The
 * shorter path through ProcesDataFromString reads just the goal type. Both replace the shared
 * targetManager when the text has a MODE line, and the small accessors at the end work on that
 * same object.
 */
#include "game/levels/LevelData.hpp"

#include "game/levels/LevelTextParser.hpp"
#include "game/common/StoreKeys.hpp"

#include "game/common/LevelEditorBase.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/storage/KeyValueStore.hpp"

#include <algorithm>

namespace bobblimo {

namespace {

using Kind = LevelTextParser::LineKind;

// A load works on a copy of the record and commits it only when every line was good.
struct Draft {
    // A flat grid stored row by row; a cell's index is row * maxCols + column.
    std::array<int, LevelData::kCells> map{};
    // Keys run 0, 1, 2 and so on without gaps, in the order the colours were found.
    std::map<int, ItemColor> colorsDict;
    std::unique_ptr<TargetManager> newTarget;  // set by a MODE line
    int colors = 0;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    int maxCols = 0;
    int maxRows = 0;
    std::array<int, 4> powerups{};
    float limitAmount = 40.0F;
};

// Starts from the present record, so a keyword the text leaves out keeps the value of the level
// before. The goal is not copied: newTarget stays null until a MODE line makes one.
Draft TakeRecord() {
    Draft d;
    d.map = LevelData::map;
    d.colorsDict = LevelData::colorsDict;
    d.colors = LevelData::colors;
    d.star1 = LevelData::star1;
    d.star2 = LevelData::star2;
    d.star3 = LevelData::star3;
    d.maxCols = LevelData::maxCols;
    d.maxRows = LevelData::maxRows;
    d.powerups = LevelData::powerups;
    d.limitAmount = LevelData::LimitAmount();
    return d;
}

void CommitRecord(Draft& d) {
    LevelData::map = d.map;
    LevelData::colorsDict = std::move(d.colorsDict);
    // With no MODE line the goal already in place stays.
    if (d.newTarget) LevelData::targetManager = std::move(d.newTarget);
    LevelData::colors = d.colors;
    LevelData::star1 = d.star1;
    LevelData::star2 = d.star2;
    LevelData::star3 = d.star3;
    LevelData::maxCols = d.maxCols;
    LevelData::maxRows = d.maxRows;
    LevelData::powerups = d.powerups;
    LevelData::SetLimitAmount(d.limitAmount);
}

LevelLoadResult Fail(LevelLoadResult result, int line, std::string message) {
    result.ok = false;
    result.line = line;
    result.message = std::move(message);
    engine::Log::Current().Error(result.Describe());
    return result;
}

// MODE: a new goal record of that type. Returns an error text, empty when fine.
std::string ApplyMode(const std::vector<int>& n, Draft& d) {
    const auto type = TargetTypeFromInt(n[0]);
    if (!type) return "MODE: unknown goal " + std::to_string(n[0]) + " (0 Top, 1 Round, 2 RescuePets)";
    d.newTarget = std::make_unique<TargetManager>(*type);
    return {};
}

// Indexes `n` without checking its length, so the caller must pass enough numbers: one for MODE
// and COLOR LIMIT, two for SIZE and LIMIT, three for STARS, four for the powerups. Returns an
// error text, empty when the line was accepted.
std::string ApplyKeyword(Kind kind, const std::vector<int>& n, Draft& d) {
    switch (kind) {
        case Kind::Mode: return ApplyMode(n, d);
        case Kind::Size:
            // The field is 11 cells wide and its cell array holds 70 rows. The grid is built with a
            // stride of 11, so a narrower level would be read with its rows scrambled.
            if (n[0] != LevelData::kColumns)
                return "SIZE: " + std::to_string(n[0]) + " columns, a level is " +
                       std::to_string(LevelData::kColumns) + " columns wide";
            if (n[1] < 1 || n[1] > LevelData::kRows)
                return "SIZE: " + std::to_string(n[1]) + " rows, the field has 1 to " +
                       std::to_string(LevelData::kRows);
            d.maxCols = n[0];
            d.maxRows = n[1];
            return {};
        case Kind::Limit:
            // The moves are the second number of the line; the first is not looked at here.
            if (n[1] < 1 || n[1] > LevelData::kMostMoves)
                return "LIMIT: " + std::to_string(n[1]) + " moves, a level has 1 to " +
                       std::to_string(LevelData::kMostMoves);
            d.limitAmount = static_cast<float>(n[1]);
            return {};
        case Kind::ColorLimit: d.colors = n[0]; return {};
        case Kind::Stars:
            // All three thresholds are checked before the first is stored.
            for (int i = 0; i < 3; ++i)
                if (n[static_cast<std::size_t>(i)] < 0 || n[static_cast<std::size_t>(i)] > LevelData::kMostStarScore)
                    return "STARS: " + std::to_string(n[static_cast<std::size_t>(i)]) + " points, a threshold is 0 to " +
                           std::to_string(LevelData::kMostStarScore);
            d.star1 = n[0];
            d.star2 = n[1];
            d.star3 = n[2];
            return {};
        case Kind::Powerups: std::copy_n(n.begin(), 4, d.powerups.begin()); return {};
        // The caller handles grid rows itself; the case is there so that the switch names each
        // kind.
        case Kind::Grid: return {};
    }
    return {};
}

// Adds a colour once, under the next free key. Since nothing is erased singly, the size is that
// key: red, blue, red gives 0 red and 1 blue.
void AddColor(std::map<int, ItemColor>& set, ItemColor color) {
    for (const auto& [key, value] : set)
        if (value == color) return;
    set.emplace(static_cast<int>(set.size()), color);
}

bool HasColor(const std::map<int, ItemColor>& set, ItemColor color) {
    return std::any_of(set.begin(), set.end(), [color](const auto& entry) { return entry.second == color; });
}

// Yellow and red, then up to three drawn from blue, green and violet.
void FillDefaultColors(Draft& d, int level, engine::Random& random) {
    static constexpr std::array<ItemColor, 3> kDraw = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
    constexpr int kMost = 5;
    d.colorsDict.emplace(0, ItemColor::YELLOW);
    d.colorsDict.emplace(1, ItemColor::RED);
    if (d.colors > kMost)
        engine::Log::Current().Warning("Level " + std::to_string(level) + ": COLOR LIMIT " +
                                       std::to_string(d.colors) + " without grid colours gives only " +
                                       std::to_string(kMost) + " colours");
    // Yellow, red and the three in kDraw make five. A larger limit has to be cut to that, or the
    // search below would find no unused colour and never end.
    const int wanted = std::min(d.colors, kMost);
    for (int k = 2; k < wanted; ++k) {
        // Yellow is in the set already, so the loop draws at least once and repeats until the
        // colour is new. With a limit of 4 this happens for keys 2 and 3; a limit below 3 leaves
        // just yellow and red.
        ItemColor pick = ItemColor::YELLOW;
        while (HasColor(d.colorsDict, pick)) pick = kDraw[static_cast<std::size_t>(random.Range(0, 3))];
        d.colorsDict.emplace(k, pick);
    }
}

std::optional<std::string> RequestText(const LevelData::TextSource& source, const std::string& path) {
    if (!source) return std::nullopt;
    if (auto text = source(path)) return text;
    return source(path);  // asked a second time before giving up
}

}  // namespace

std::string LevelData::LevelPath(int levelNumber) { return "Levels/" + std::to_string(levelNumber); }

// The number of stars a Top level asks for: level 299 needs 7, level 300 needs 8, and from 400 on
// it stays at 9.
int LevelData::TopTargetCountForLevel(int levelNumber) {
    // Each range of a hundred from 200 on asks one more, and its first level belongs to it.
    if (levelNumber < 200) return 6;
    if (levelNumber < 300) return 7;
    if (levelNumber < 400) return 8;
    return 9;
}

// Parses a whole level in one pass. Cell codes are indices into `items`, which decides what counts
// as a colour or a cub. `random` is drawn from only if the grid names no colours.
LevelLoadResult LevelData::ProcessGameDataFromString(std::string_view text, int currentLevel,
                                                     const std::vector<ItemKind>& items, engine::Random& random) {
    LevelLoadResult result;
    result.level = currentLevel;
    if (items.empty()) return Fail(result, 0, "the item table is empty");

    // The mark has to go first, or it would be taken as part of the first line.
    text = LevelTextParser::WithoutByteOrderMark(text);
    std::string sizeError;
    if (const int line = LevelTextParser::SizeProblem(text, sizeError); line > 0) return Fail(result, line, sizeError);
    const auto lines = LevelTextParser::SplitLines(text);
    if (lines.empty()) return Fail(result, 1, "the level text is empty");

    Draft d = TakeRecord();
    // Unlike the other fields these two start empty; otherwise bubbles of a taller earlier level
    // would remain below a shorter grid.
    d.map.fill(0);
    d.colorsDict.clear();

    int row = 0;
    bool sized = false;  // this text's own SIZE line, not one left from the level before
    for (const auto& line : lines) {
        const Kind kind = LevelTextParser::Classify(line.text);
        std::string error;
        if (kind != Kind::Grid) {
            const auto numbers = LevelTextParser::KeywordNumbers(line.text, kind, error);
            if (numbers) error = ApplyKeyword(kind, *numbers, d);
            // Either step may have set the error: reading the numbers, or applying them to the
            // draft.
            if (!error.empty()) return Fail(result, line.number, error);
            sized = sized || kind == Kind::Size;
            continue;
        }
        const auto codes = LevelTextParser::GridNumbers(line.text, error);
        if (!codes) return Fail(result, line.number, error);
        // The cell index below needs this text's column count, so SIZE must come before the first
        // row.
        if (!sized) return Fail(result, line.number, "grid row before the SIZE line");
        for (std::size_t i = 0; i < codes->size(); ++i) {
            const int code = (*codes)[i];
            // Checked before the code is used as an index into the item table.
            if (code < 0 || static_cast<std::size_t>(code) >= items.size())
                return Fail(result, line.number,
                            "cell code " + std::to_string(code) + " is outside the item table (0.." +
                                std::to_string(items.size() - 1) + ")");
            const ItemKind& kind2 = items[static_cast<std::size_t>(code)];
            const bool colored = kind2.IsMatchable();
            // Code 0 adds neither a colour nor a cub, whatever the table's first entry holds, but
            // it is still written to the map.
            if (code >= 1 && colored && IsRealColor(kind2.color)) AddColor(d.colorsDict, kind2.color);
            if (code >= 1 && kind2.itemType == ItemTypes::Cub) ++result.cubs;
            // With 11 columns, the fourth cell of the third row is 2 * 11 + 3 = 25. The wide type
            // keeps the product from overflowing before it is compared with kCells.
            const long long index = static_cast<long long>(row) * d.maxCols + static_cast<long long>(i);
            if (index >= kCells)
                return Fail(result, line.number,
                            "cell " + std::to_string(i + 1) + " of grid row " + std::to_string(row + 1) +
                                " falls past the " + std::to_string(kCells) + " cells of the field");
            d.map[static_cast<std::size_t>(index)] = code;
        }
        ++row;
    }
    result.gridRows = row;
    // Nothing to shoot at: it would be won before the first shot.
    if (row == 0) return Fail(result, lines.back().number, "no grid rows: the level has no bubbles");

    // Done after the last line, because a COLOR LIMIT may follow the grid and a later row may
    // still bring a colour.
    if (d.colorsDict.empty()) FillDefaultColors(d, currentLevel, random);

    // Without a MODE line this is the live goal, changed in place and not through the draft. That
    // is why it comes after the last failure return: a rejected text must not alter it.
    TargetManager* goal = d.newTarget ? d.newTarget.get() : targetManager.get();
    if (goal != nullptr) {
        if (goal->GetTarget() == TargetType::Top) goal->SetTotalTargetCount(TopTargetCountForLevel(currentLevel));
        else if (goal->GetTarget() == TargetType::RescuePets) goal->SetTotalTargetCount(result.cubs);
        else goal->SetTotalTargetCount(1);  // Round: not complete until the field has been counted
    }
    CommitRecord(d);
    return result;
}

// Looks at MODE lines and skips the rest, so map, limits and stars keep their values. If there are
// several, the last one decides. On success the colours are cleared as well; on failure nothing
// changes.
LevelLoadResult LevelData::ProcesDataFromString(std::string_view text, int currentLevel) {
    LevelLoadResult result;
    result.level = currentLevel;
    text = LevelTextParser::WithoutByteOrderMark(text);
    std::string sizeError;
    if (const int line = LevelTextParser::SizeProblem(text, sizeError); line > 0) return Fail(result, line, sizeError);
    Draft d;
    for (const auto& line : LevelTextParser::SplitLines(text)) {
        if (LevelTextParser::Classify(line.text) != Kind::Mode) continue;
        std::string error;
        const auto numbers = LevelTextParser::KeywordNumbers(line.text, Kind::Mode, error);
        if (numbers) error = ApplyMode(*numbers, d);
        if (!error.empty()) return Fail(result, line.number, error);
    }
    colorsDict.clear();
    if (d.newTarget) targetManager = std::move(d.newTarget);
    return result;
}

LevelLoadResult LevelData::LoadDataFromLocal(int currentLevel, const TextSource& source,
                                             const std::vector<ItemKind>& items, engine::Random& random) {
    const std::string path = LevelPath(currentLevel);
    const auto text = RequestText(source, path);
    if (!text) {
        LevelLoadResult result;
        result.level = currentLevel;
        return Fail(result, 0, "level text \"" + path + "\" not found");
    }
    return ProcessGameDataFromString(*text, currentLevel, items, random);
}

LevelLoadResult LevelData::LoadLevel(const std::function<void(int rows, int cols)>& callback,
                                     const engine::KeyValueStore& store, const TextSource& source,
                                     const std::vector<ItemKind>& items, engine::Random& random) {
    int level = store.GetInt(StoreKeys::OpenLevel);
    // Zero or a negative stored number opens level 1.
    if (level <= 0) level = 1;
    LevelLoadResult result = LoadDataFromLocal(level, source, items, random);
    // Runs after the commit, so the callback gets the new level's size; after a failure it is not
    // called.
    if (result.ok && callback) callback(maxRows, maxCols);
    return result;
}

// Loads the goal alone: despite the shared name, this overload does not read the grid and needs no
// item table.
LevelLoadResult LevelData::LoadLevel(int currentLevel, const TextSource& source) {
    const std::string path = LevelPath(currentLevel);
    const auto text = RequestText(source, path);
    if (!text) {
        LevelLoadResult result;
        result.level = currentLevel;
        return Fail(result, 0, "level text \"" + path + "\" not found");
    }
    return ProcesDataFromString(*text, currentLevel);
}

// More than a query: a successful call makes that level's goal the current one and clears the
// colours. If the load fails the answer is Top and the current goal stays.
TargetType LevelData::GetTargetOnLevel(int levelNumber, const TextSource& source) {
    if (!LoadLevel(levelNumber, source)) return TargetType::Top;
    return GetTarget();
}

LevelData::TextSource LevelData::SourceOf(const engine::Resources& resources) {
    // The function holds a reference, so `resources` must outlive it. The wrappers below use it
    // within a single call.
    return [&resources](const std::string& path) { return resources.LoadText(path); };
}

namespace {
// With no settings object this gives an empty table, which the full parser turns into a failed
// load. The static table keeps the returned reference valid.
const std::vector<ItemKind>& SettingsItems() {
    static const std::vector<ItemKind> kNone;
    return LevelEditorBase::THIS != nullptr ? LevelEditorBase::THIS->items : kNone;
}
}  // namespace

LevelLoadResult LevelData::LoadLevel(engine::Engine& engine, const std::function<void(int rows, int cols)>& callback) {
    return LoadLevel(callback, engine.store(), SourceOf(engine.resources()), SettingsItems(), engine.random());
}

LevelLoadResult LevelData::LoadLevel(engine::Engine& engine, int currentLevel) {
    return LoadLevel(currentLevel, SourceOf(engine.resources()));
}

TargetType LevelData::GetTargetOnLevel(engine::Engine& engine, int levelNumber) {
    return GetTargetOnLevel(levelNumber, SourceOf(engine.resources()));
}

// Replaces the goal object, so progress held by the old one is dropped.
void LevelData::SetTarget(TargetType type) { targetManager = std::make_unique<TargetManager>(type); }

// With no goal set this says Top, whereas IsTargetTop says false; use the latter to learn whether
// a Top goal really exists.
TargetType LevelData::GetTarget() { return targetManager ? targetManager->GetTarget() : TargetType::Top; }

bool LevelData::IsTargetCubs() { return targetManager && targetManager->GetTarget() == TargetType::RescuePets; }

bool LevelData::IsTargetTop() { return targetManager && targetManager->GetTarget() == TargetType::Top; }

int LevelData::GetTargetCount() { return targetManager ? targetManager->GetTargetCount() : 0; }

int LevelData::GetTotalTargetCount() { return targetManager ? targetManager->GetTotalTargetCount() : 0; }

// Like the two setters below, does nothing while there is no goal, so callers need not check
// first.
void LevelData::AddTargetCount(int inc) {
    if (targetManager) targetManager->AddTargetCount(inc);
}

void LevelData::subtracTargetCount(int inc) {
    if (targetManager) targetManager->subtracTargetCount(inc);
}

void LevelData::SetTotalTargetCount(int inc) {
    if (targetManager) targetManager->SetTotalTargetCount(inc);
}

// Reaching the goal is not enough: at least one star is needed too, and with no goal the answer is
// false.
bool LevelData::CheckTargetComplete(int stars) {
    return targetManager && targetManager->CheckTargetComplete() && stars > 0;
}

// Drops what a load would otherwise carry over, the goal included. The limit returns to 40, the
// same default a blank Draft has.
void LevelData::Reset() {
    map.fill(0);
    targetManager.reset();
    colorsDict.clear();
    colors = 0;
    star1 = star2 = star3 = 0;
    maxCols = maxRows = 0;
    powerups.fill(0);
    limitAmount_ = 40.0F;
}

}  // namespace bobblimo

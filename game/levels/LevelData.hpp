// The process-wide record of the current level, filled from a level text, with its two readers.
#pragma once

#include "game/levels/LevelLoadResult.hpp"
#include "game/levels/TargetManager.hpp"
#include "game/levels/TargetType.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/common/ItemColor.hpp"
#include "game/common/ItemKind.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class KeyValueStore;
class Random;
class Resources;
}  // namespace engine

namespace bobblimo {

class LevelData {
public:
    static constexpr int kColumns = FieldGeometry::kColumns;
    static constexpr int kRows = FieldGeometry::kRows;
    static constexpr int kCells = kColumns * kRows;  // 770
    /// Bounds no real level reaches: a move limit of 1 to 999, star thresholds up to ten million.
    static constexpr int kMostMoves = 999;
    static constexpr int kMostStarScore = 10'000'000;

    /// Cell codes, row-major with stride `maxCols`; a code indexes the item-kind table, 0 is empty.
    static inline std::array<int, kCells> map{};
    /// The goal of the current level; replaced by every MODE line. Null before the first one.
    static inline std::unique_ptr<TargetManager> targetManager;
    /// The level's colour set: keys 0, 1, 2 … in the order the colours were added.
    static inline std::map<int, ItemColor> colorsDict;
    static inline int colors = 0;  // colour limit, used only when the grid names no colour
    static inline int star1 = 0;
    static inline int star2 = 0;
    static inline int star3 = 0;
    static inline int maxCols = 0;
    static inline int maxRows = 0;
    /// Lamp switches in the order FIRE, GROW, WATER, TRIPLE; 0 hides that lamp.
    static inline std::array<int, 4> powerups{};

    /// Moves left; 40 until a level sets it.
    [[nodiscard]] static float LimitAmount() { return limitAmount_; }
    /// Negative values store 0.
    static void SetLimitAmount(float value) { limitAmount_ = value < 0.0F ? 0.0F : value; }

    /// Reads a text resource by path; empty when it is missing.
    using TextSource = std::function<std::optional<std::string>(const std::string& path)>;

    /// The full reader: clears the cells and the colour set, applies every line of `text`, then fills
    /// the default colours and the goal's total. On failure the record is left as it was, the error
    /// (level and line) is logged, and the result says what failed.
    static LevelLoadResult ProcessGameDataFromString(std::string_view text, int currentLevel,
                                                     const std::vector<ItemKind>& items, engine::Random& random);
    /// The short reader: clears the colour set and applies the MODE line, nothing else.
    static LevelLoadResult ProcesDataFromString(std::string_view text, int currentLevel);

    /// Loads "Levels/<n>" (asked twice when missing) and runs the full reader on it.
    static LevelLoadResult LoadDataFromLocal(int currentLevel, const TextSource& source,
                                             const std::vector<ItemKind>& items, engine::Random& random);
    /// The game scene's entry: the level stored under "OpenLevel" (level 1 when 0 or absent) is read
    /// in full; on success `callback(maxRows, maxCols)` runs. On failure the callback does not run.
    /// The result's `level` is the level number, for the play controller's `currentLevel`.
    static LevelLoadResult LoadLevel(const std::function<void(int rows, int cols)>& callback,
                                     const engine::KeyValueStore& store, const TextSource& source,
                                     const std::vector<ItemKind>& items, engine::Random& random);
    /// Loads "Levels/<n>" and runs only the short reader (the level map learns the goal).
    static LevelLoadResult LoadLevel(int currentLevel, const TextSource& source);
    /// The goal of a level: `LoadLevel(n)`, then `GetTarget()`. Top when the load fails.
    static TargetType GetTargetOnLevel(int levelNumber, const TextSource& source);

    // The same entries on a running engine: its store, resources and generator, and the item
    // table of the settings object (a load without settings fails).
    static LevelLoadResult LoadLevel(engine::Engine& engine, const std::function<void(int rows, int cols)>& callback);
    static LevelLoadResult LoadLevel(engine::Engine& engine, int currentLevel);
    static TargetType GetTargetOnLevel(engine::Engine& engine, int levelNumber);
    /// Level texts from the engine's resources.
    static TextSource SourceOf(const engine::Resources& resources);

    /// The resource path of a level: "Levels/57".
    static std::string LevelPath(int levelNumber);
    /// The Top goal's total by level number: 6 up to 199, 7 from 200, 8 from 300, 9 from 400.
    static int TopTargetCountForLevel(int levelNumber);

    static void SetTarget(TargetType type);
    /// The current goal; Top when no goal was ever set.
    [[nodiscard]] static TargetType GetTarget();
    [[nodiscard]] static bool IsTargetCubs();
    [[nodiscard]] static bool IsTargetTop();
    [[nodiscard]] static int GetTargetCount();
    [[nodiscard]] static int GetTotalTargetCount();
    static void AddTargetCount(int inc);
    static void subtracTargetCount(int inc);
    static void SetTotalTargetCount(int inc);
    /// The goal record is complete and the player has at least one star (`stars` of the controller).
    [[nodiscard]] static bool CheckTargetComplete(int stars);

    /// Back to the state at the start of a run (tests, simulator).
    static void Reset();

private:
    static inline float limitAmount_ = 40.0F;
};

}  // namespace bobblimo

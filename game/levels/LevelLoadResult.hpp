// What a level load reports to its caller: success with a few figures, or the failure and its line.
#pragma once

#include <string>

namespace bobblimo {

struct LevelLoadResult {
    bool ok = true;
    int level = 0;        // the level number the load was for
    int line = 0;         // 1-based line of the text where it failed; 0 when not tied to a line
    std::string message;  // what went wrong, without level and line
    int gridRows = 0;     // grid lines read
    int cubs = 0;         // cells of a Cub kind

    explicit operator bool() const { return ok; }
    /// "Level 5, line 3: cell code 42 is outside the item table" (or without the line part).
    [[nodiscard]] std::string Describe() const {
        std::string text = "Level " + std::to_string(level);
        if (line > 0) text += ", line " + std::to_string(line);
        return text + ": " + message;
    }
};

}  // namespace bobblimo

// The line and number rules of the level text format, shared by both level readers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bobblimo {

class LevelTextParser {
public:
    enum class LineKind { Mode, Size, Limit, ColorLimit, Stars, Powerups, Grid };

    /// Far beyond any real level (70 rows of 11 codes take a few kilobytes), small enough that a
    /// hostile file costs nothing to refuse.
    static constexpr std::size_t kMaxTextBytes = 256 * 1024;
    static constexpr std::size_t kMaxLineBytes = 4 * 1024;

    struct Line {
        int number = 0;  // 1-based line number in the text, counting dropped empty lines too
        std::string_view text;
    };

    /// Cuts at "\n" and drops empty lines; a "\r" before the "\n" stays part of its line.
    static std::vector<Line> SplitLines(std::string_view text);
    /// The text without a UTF-8 byte-order mark at its start (editors on some systems write one).
    static std::string_view WithoutByteOrderMark(std::string_view text);
    /// Why a text is too large to be a level, with the line where it goes past the limit (0 when
    /// it does not).
    static int SizeProblem(std::string_view text, std::string& error);
    /// By how the line begins, keyword and its space included, case-sensitive.
    static LineKind Classify(std::string_view line);
    /// The keyword of a keyword line ("MODE"); empty for a grid line.
    static std::string_view Keyword(LineKind kind);
    /// How many "/"-separated numbers a keyword line must carry.
    static int NeededNumbers(LineKind kind);
    /// A decimal integer with optional sign and surrounding white space; nothing otherwise.
    static std::optional<int> ParseInt(std::string_view piece);

    /// The numbers of a keyword line: every occurrence of the keyword removed, trimmed, split at "/"
    /// with empty pieces dropped. Fails (with `error`) on a piece that is not a number or too few.
    static std::optional<std::vector<int>> KeywordNumbers(std::string_view line, LineKind kind, std::string& error);
    /// The cell codes of a grid line, split at " " with empty pieces dropped.
    static std::optional<std::vector<int>> GridNumbers(std::string_view line, std::string& error);
};

}  // namespace bobblimo

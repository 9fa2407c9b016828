/*
 * Breaks a level text into numbered lines, sorts each line by its leading keyword and turns it
 * into integers. SizeProblem and WithoutByteOrderMark work on the whole text, SplitLines cuts it,
 * and Classify tells whether a line belongs to KeywordNumbers or GridNumbers, both of which rely
 * on ParseInt for each piece. No state is kept between calls. Lines are views into the caller's
 * text, which must outlive them. The number readers check syntax and a minimum count, not whether
 * values make sense for a level.
 */
#include "game/levels/LevelTextParser.hpp"

#include <charconv>
#include <limits>

namespace bobblimo {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Shows a piece in a message with its invisible characters spelled out.
std::string Quote(std::string_view piece) {
    // The cast to unsigned char below keeps bytes from 0x80 up, such as UTF-8 letters, out of the
    // control character branch where char is signed.
    std::string out = "\"";
    for (const char c : piece) {
        if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (static_cast<unsigned char>(c) < 0x20) out += "?";
        else out += c;
    }
    // The opening quote counts here: a long piece is cut to 37 characters plus three dots, and the
    // closing quote makes 41.
    if (out.size() > 40) out = out.substr(0, 37) + "...";
    return out + "\"";
}

// Empty pieces are dropped, so repeated, leading or trailing separators do no harm: "/5//7/" split
// at '/' gives "5" and "7". The pieces point into `s` and are valid only as long as its characters
// are.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= s.size()) {
        const std::size_t end = s.find(separator, start);
        const std::size_t stop = end == std::string_view::npos ? s.size() : end;
        if (stop > start) pieces.push_back(s.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return pieces;
}

}  // namespace

std::vector<LevelTextParser::Line> LevelTextParser::SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        ++number;
        const std::size_t end = text.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) lines.push_back({number, text.substr(start, stop - start)});
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// With the mark left in place, a first line such as "MODE 0" would not start with its keyword and
// Classify would take it for a grid row.
std::string_view LevelTextParser::WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return text;
}

// Returns the 1-based line where a limit is first passed, or 0 when the text fits. Exactly
// kMaxTextBytes bytes, or kMaxLineBytes in a line without its '\n', are still accepted; the next
// byte is refused.
int LevelTextParser::SizeProblem(std::string_view text, std::string& error) {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= kMaxTextBytes) {
            error = "the level text is longer than " + std::to_string(kMaxTextBytes / 1024) + " KiB";
            return line;
        }
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        } else if (i - lineStart >= kMaxLineBytes) {
            error = "the line is longer than " + std::to_string(kMaxLineBytes) + " characters";
            return line;
        }
    }
    return 0;
}

// The match is case-sensitive, anchored at the line start and includes the space after the
// keyword. Whatever fails it, even "MODE" alone or an indented keyword, becomes a grid row and is
// left for GridNumbers to judge.
LevelTextParser::LineKind LevelTextParser::Classify(std::string_view line) {
    if (line.starts_with("MODE ")) return LineKind::Mode;
    if (line.starts_with("SIZE ")) return LineKind::Size;
    if (line.starts_with("LIMIT ")) return LineKind::Limit;
    if (line.starts_with("COLOR LIMIT ")) return LineKind::ColorLimit;
    if (line.starts_with("STARS ")) return LineKind::Stars;
    if (line.starts_with("POWERUPS ")) return LineKind::Powerups;
    return LineKind::Grid;
}

std::string_view LevelTextParser::Keyword(LineKind kind) {
    switch (kind) {
        case LineKind::Mode: return "MODE";
        case LineKind::Size: return "SIZE";
        case LineKind::Limit: return "LIMIT";
        case LineKind::ColorLimit: return "COLOR LIMIT";
        case LineKind::Stars: return "STARS";
        case LineKind::Powerups: return "POWERUPS";
        case LineKind::Grid: return "";
    }
    return "";
}

// These are minimums for KeywordNumbers, which passes surplus numbers on to the caller.
int LevelTextParser::NeededNumbers(LineKind kind) {
    switch (kind) {
        case LineKind::Mode: return 1;
        case LineKind::Size: return 2;
        case LineKind::Limit: return 2;
        case LineKind::ColorLimit: return 1;
        case LineKind::Stars: return 3;
        case LineKind::Powerups: return 4;
        case LineKind::Grid: return 0;
    }
    return 0;
}

std::optional<int> LevelTextParser::ParseInt(std::string_view piece) {
    std::string_view s = Trim(piece);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // from_chars takes a minus but no plus, so the sign is handled above; requiring a digit here
    // refuses a second sign, as in "+-5".
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    // The wider type holds 2147483648, the magnitude of the lowest int, before the sign is
    // applied; the range check follows the negation.
    long long value = 0;
    const auto* first = s.data();
    const auto* last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // Stopping short of the end means trailing characters, so "12x" and "1 2" are refused rather
    // than read as 12 and 1.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<std::vector<int>> LevelTextParser::KeywordNumbers(std::string_view line, LineKind kind,
                                                                std::string& error) {
    // `kind` must not be Grid: its empty keyword would match at every position and the loop below
    // would never advance.
    const std::string_view keyword = Keyword(kind);
    // Every occurrence of the keyword goes, in one pass over the line (erasing in place and
    // searching on from the same spot finds the same occurrences, in time that grows with their
    // number times the line's length).
    std::string rest;
    rest.reserve(line.size());
    for (std::size_t from = 0; from <= line.size();) {
        const std::size_t at = line.find(keyword, from);
        if (at == std::string_view::npos) {
            rest.append(line.substr(from));
            break;
        }
        rest.append(line.substr(from, at - from));
        from = at + keyword.size();
    }
    std::vector<int> numbers;
    // For "SIZE 9/70" the remainder " 9/70" is trimmed and split into 9 and 70. The pieces view
    // the local `rest`, so only the parsed integers and a quoted copy leave this function.
    for (const std::string_view piece : Split(Trim(rest), '/')) {
        const auto value = ParseInt(piece);
        if (!value) {
            error = std::string(keyword) + ": " + Quote(piece) + " is not a whole number";
            return std::nullopt;
        }
        numbers.push_back(*value);
    }
    const int needed = NeededNumbers(kind);
    // Since empty pieces vanish in Split, "STARS 100//300" counts as two numbers and fails here
    // instead of yielding a zero in the middle.
    if (static_cast<int>(numbers.size()) < needed) {
        error = std::string(keyword) + ": needs " + std::to_string(needed) + (needed == 1 ? " number" : " numbers") +
                (needed > 1 ? " separated by \"/\"" : "") + ", found " + std::to_string(numbers.size());
        return std::nullopt;
    }
    return numbers;
}

// Only spaces separate codes, so "1\t2" is one piece and is refused. A line of nothing but spaces
// succeeds with an empty vector, and neither the row's length nor the range of its codes is
// checked here.
std::optional<std::vector<int>> LevelTextParser::GridNumbers(std::string_view line, std::string& error) {
    std::vector<int> numbers;
    for (const std::string_view piece : Split(line, ' ')) {
        const auto value = ParseInt(piece);
        if (!value) {
            error = "grid row: " + Quote(piece) + " is not a cell code";
            return std::nullopt;
        }
        numbers.push_back(*value);
    }
    return numbers;
}

}  // namespace bobblimo

/*
 * Lists the level texts of a folder in playing order and reads single ones. List takes a level
 * number from each .txt name and notes on the entry why it cannot serve, so one bad entry does not
 * end the walk. Read checks the kind of file for itself, so it also works on a path that never
 * went through List. Problems come back as strings, and both take the wording for wrong kinds from
 * KindProblem.
 */
#include "game/levels/LevelFolder.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <system_error>

#include "engine/resources/ReadText.hpp"
#include "game/levels/LevelTextParser.hpp"

namespace bobblimo {

namespace fs = std::filesystem;

namespace {

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// What kind of entry stands there, for a message: only regular files hold level texts.
std::string KindProblem(const fs::file_status& status) {
    switch (status.type()) {
        case fs::file_type::directory: return "a folder, not a level text";
        case fs::file_type::fifo: return "a FIFO, not a level text";
        case fs::file_type::block:
        case fs::file_type::character: return "a device, not a level text";
        case fs::file_type::socket: return "a socket, not a level text";
        case fs::file_type::not_found: return "a link to nothing";
        default: return "not a regular file";
    }
}

}  // namespace

std::optional<int> LevelFolder::NumberFromName(const fs::path& file) {
    const std::string stem = file.stem().string();
    // The digit test also keeps out a minus sign, which from_chars would accept. "7.txt" gives 7,
    // while "07.txt" and "0.txt" give nothing.
    if (!AllDigits(stem) || stem.front() == '0') return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), value);
    // Digits too large for an int, such as 99999999999, are refused here through the error code.
    if (ec != std::errc() || end != stem.data() + stem.size()) return std::nullopt;
    return value;
}

bool LevelFolder::LooksNumberedButIsNot(const fs::path& file) {
    return AllDigits(file.stem().string()) && !NumberFromName(file).has_value();
}

std::vector<LevelFolder::Entry> LevelFolder::List(const fs::path& folder, std::string& error) {
    std::vector<Entry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        error = ec.message();
        return entries;
    }
    // increment clears ec when it succeeds, so a value still set after the loop means the walk was
    // cut short.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const fs::path path = it->path();
        if (path.extension() != ".txt") continue;
        Entry entry;
        entry.path = path;
        entry.number = NumberFromName(path);
        std::error_code statusError;
        const fs::file_status status = fs::status(path, statusError);
        // A link whose target is gone can set the error code too; it passes on so that KindProblem
        // names it.
        if (statusError && status.type() != fs::file_type::not_found) entry.problem = statusError.message();
        else if (!fs::is_regular_file(status)) entry.problem = KindProblem(status);
        else if (LooksNumberedButIsNot(path))
            entry.problem = "the name names no level (levels are named 1.txt, 2.txt, ... without leading zeros)";
        entries.push_back(std::move(entry));
    }
    // Entries found before the failure stay in the list.
    if (ec) error = "the folder could not be read to its end: " + ec.message();
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Compared as numbers, 2.txt comes before 10.txt; by name it would be the other way round.
        if (a.number && b.number && *a.number != *b.number) return *a.number < *b.number;
        if (a.number.has_value() != b.number.has_value()) return a.number.has_value();
        return a.path.filename() < b.path.filename();
    });
    return entries;
}

std::optional<std::string> LevelFolder::Read(const fs::path& file, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec) {
        error = "cannot read the file: " + ec.message();
        return std::nullopt;
    }
    // Tested before opening, because opening a FIFO can block until something writes to it.
    if (!fs::is_regular_file(status)) {
        error = KindProblem(status);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    // A longer text is kept one byte past the limit, so the loader refuses it with its line.
    std::string text = engine::ReadText(in, LevelTextParser::kMaxTextBytes + 1);
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return text;
}

}  // namespace bobblimo

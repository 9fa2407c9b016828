/*
 * Turns a finished SimResult into text, either one line of JSON for another program or a few lines
 * for a reader, which end with a drawing of the field. The record keeps a bubble's kind as a bare
 * index, so the drawing looks it up in the settings at LevelEditorBase::THIS. Those must still be
 * the settings the run was played with, or the letters no longer match the bubbles.
 */
#include "app/sim/SimReport.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/common/ItemKind.hpp"
#include "game/common/LevelEditorBase.hpp"

namespace bobblimo::sim {

namespace {

/// World figures to a thousandth: enough to place a cell, short enough to read.
double Rounded(float v) {
    const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
    return r == 0.0 ? 0.0 : r;  // no "-0.0"
}

// Index 0 and below, an index past the table and absent settings all give '?', so a picture can be
// drawn even when no settings are installed.
char Letter(int kind) {
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    if (settings == nullptr || kind <= 0 || static_cast<std::size_t>(kind) >= settings->items.size()) return '?';
    const ItemKind& k = settings->items[static_cast<std::size_t>(kind)];
    const bool plain = k.itemType == ItemTypes::Simple;
    char c = '#';
    switch (k.color) {
        case ItemColor::BLUE: c = 'B'; break;
        case ItemColor::GREEN: c = 'G'; break;
        case ItemColor::RED: c = 'R'; break;
        case ItemColor::VIOLET: c = 'V'; break;
        case ItemColor::YELLOW: c = 'Y'; break;
        case ItemColor::ORANGE: c = 'O'; break;
        // Returns at once because the shift to lower case below only suits letters: '#' (35) plus
        // 32 would come out as 'C'.
        default: return k.itemType == ItemTypes::Cub ? 'c' : '#';
    }
    return plain ? c : static_cast<char>(c - 'A' + 'a');  // creatures and specials in lower case
}

}  // namespace

std::string SimReport::Json(const SimResult& r) {
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["seed"] = r.seed;
    j["goal"] = r.goal;
    j["state"] = r.state;
    j["score"] = r.score;
    j["stars"] = r.stars;
    j["moves_left"] = r.movesLeft;
    j["combo"] = r.combo;
    j["target"] = {{"count", r.targetCount}, {"total", r.targetTotal}};
    j["frames"] = r.frames;
    j["game_seconds"] = std::round(r.gameSeconds * 1000.0) / 1000.0;
    nlohmann::ordered_json shots = nlohmann::ordered_json::array();
    for (const ShotRecord& s : r.shots) {
        nlohmann::ordered_json o;
        o["aim"] = {Rounded(s.aim.x), Rounded(s.aim.y)};
        o["color"] = s.color;
        // A settled shot becomes the pair [row, col], any other null. Both branches are spelled
        // out as JSON values because the conditional needs one common type.
        o["landed"] = s.landed ? nlohmann::ordered_json{s.landed->row, s.landed->col} : nlohmann::ordered_json(nullptr);
        o["destroyed"] = s.destroyed;
        o["fell"] = s.fell;
        o["score"] = s.score;
        o["state"] = s.state;
        shots.push_back(std::move(o));
    }
    j["shots"] = std::move(shots);
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    // Cells are bare arrays read by position: row, col, kind, x, y. Changing the order changes the
    // format for its readers.
    for (const CellRecord& c : r.cells) cells.push_back({c.row, c.col, c.kind, Rounded(c.x), Rounded(c.y)});
    j["cells"] = std::move(cells);
    return j.dump() + "\n";
}

// The cells come as a sparse list, so they are indexed by (row, col) first. Rows run from 0 to the
// lowest occupied one, gaps print as dots, and a field without bubbles gives an empty string.
std::string SimReport::Picture(const SimResult& r) {
    int lastRow = -1;
    std::map<std::pair<int, int>, int> at;
    for (const CellRecord& c : r.cells) {
        at[{c.row, c.col}] = c.kind;
        lastRow = std::max(lastRow, c.row);
    }
    std::ostringstream out;
    for (int row = 0; row <= lastRow; ++row) {
        // A cell takes two characters, so one space shifts an odd row by half a cell.
        out << (row % 2 == 1 ? " " : "");
        for (int col = 0; col < r.columns; ++col) {
            const auto it = at.find({row, col});
            out << (it == at.end() ? '.' : Letter(it->second)) << (col + 1 < r.columns ? " " : "");
        }
        out << "\n";
    }
    return out.str();
}

std::string SimReport::Summary(const SimResult& r) {
    std::ostringstream out;
    out << "level " << r.level << " (" << r.goal << "), seed " << r.seed << ": " << r.state << "\n";
    out << "score " << r.score << ", stars " << r.stars << ", moves left " << r.movesLeft << ", goal " << r.targetCount
        << "/" << r.targetTotal << ", combo " << r.combo << "\n";
    out << r.shots.size() << " shots, " << r.frames << " frames, " << r.gameSeconds << " s of game time\n";
    for (std::size_t i = 0; i < r.shots.size(); ++i) {
        const ShotRecord& s = r.shots[i];
        out << "  shot " << i + 1 << ": " << s.color << " at (" << Rounded(s.aim.x) << ", " << Rounded(s.aim.y) << ") -> ";
        if (s.landed) out << "cell " << s.landed->row << "," << s.landed->col;
        else out << "no cell";
        out << ", " << s.destroyed << " popped, " << s.fell << " fell, score " << s.score << ", " << s.state << "\n";
    }
    if (!r.fieldFault.empty()) out << "field out of step " << r.fieldFault << "\n";
    out << Picture(r);
    return out.str();
}

}  // namespace bobblimo::sim

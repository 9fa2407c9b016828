/*
 * Turns command-line words into one SimOptions record, or into a one-line error at the first thing
 * found wrong. ParseSimOptions walks the arguments once, left to right, with small helpers that
 * convert text strictly: a value parses whole or is refused. Checks on a single value happen
 * during that walk; checks on combinations wait until it is over, so options may come in any
 * order. No state outlives a call.
 */
#include "app/sim/SimOptions.hpp"

#include "game/levels/LevelFolder.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

namespace bobblimo::sim {

namespace {

// Matched exactly and by case, so "blue" is refused. The error text for --queue spells out the
// same list and has to change with it.
constexpr std::array<const char*, 6> kColours{"BLUE", "GREEN", "RED", "VIOLET", "YELLOW", "ORANGE"};
// Simulation::ApplyBoosts compares against these same spellings; a name added only here would be
// accepted and then do nothing.
constexpr std::array<const char*, 3> kBoosts{"ExtraSwitchBallsBoost", "ColorBallBoost", "AimBoost"};

// The whole text must be the number: "12" gives 12, while "12x", " 12", "+12" and "" give nothing,
// as does a value too large for T. from_chars ignores the locale, so the decimal mark is a point
// everywhere.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, sep)) out.push_back(piece);
    // getline yields no last piece after a closing separator, so it is added here: "RED," gives
    // "RED" and "", and the empty name is then refused as a colour. Empty text gives no pieces at
    // all.
    if (!text.empty() && text.back() == sep) out.emplace_back();
    return out;
}

// A shot aims at a world point; the field is a few units across, so anything past this is no aim.
constexpr float kFarthestAim = 1000.0F;

// "1.5,-2" gives (1.5, -2); "1,2," has three parts and gives nothing. Size is not checked here,
// and from_chars also reads "inf" and "nan" as floats, which is why SaneAim has to follow.
std::optional<std::pair<float, float>> ParsePair(const std::string& text) {
    const auto parts = Split(text, ',');
    if (parts.size() != 2) return std::nullopt;
    const auto a = ParseNumber<float>(parts[0]);
    const auto b = ParseNumber<float>(parts[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

bool SaneAim(const std::pair<float, float>& p) {
    return std::isfinite(p.first) && std::isfinite(p.second) && std::fabs(p.first) <= kFarthestAim &&
           std::fabs(p.second) <= kFarthestAim;
}

}  // namespace

std::string Usage() {
    return "usage: bobblimo-sim (--level N | --level-file PATH [--number N]) [--assets DIR] [--seed S]\n"
           "                    [--queue C1,C2,...] [--shot X,Y]... [--shot-cell R,C]... [--auto N | --until-end]\n"
           "                    [--boost NAME]... [--max-frames F] [--json]\n"
           "       bobblimo-sim (--level N | --level-file PATH) --estimate N [--skill S] [--seed S] [--jobs J]\n"
           "       bobblimo-sim ... --server URL --account NAME [--social-server URL]   (password on standard input)\n"
           "       bobblimo-sim --check DIR\n";
}

std::optional<int> NumberFromFileName(const std::string& path) { return LevelFolder::NumberFromName(path); }

std::variant<SimOptions, std::string> ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Bound to the element and not to the index: when value() moves i on, arg still names the
        // option for the error texts.
        const std::string& arg = args[i];
        // Takes the next argument and moves the loop past it, whatever it looks like, so "--shot
        // -2,3" works. At the end of the list it gives nothing and leaves i alone.
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--until-end") {
            o.untilEnd = true;
        } else if (arg == "--random-aims") {
            o.randomAims = true;
        } else if (arg == "--estimate" || arg == "--jobs") {
            const auto v = value();
            const auto n = v ? ParseNumber<int>(*v) : std::nullopt;
            if (!n || *n < 1) return arg + ": '" + v.value_or("") + "' is not a positive whole number";
            (arg == "--estimate" ? o.estimate : o.jobs) = *n;
        } else if (arg == "--skill") {
            const auto v = value();
            const auto s = v ? ParseNumber<float>(*v) : std::nullopt;
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too.
            if (!s || !(*s >= 0.0F && *s <= 1.0F)) return "--skill: '" + v.value_or("") + "' is not a number from 0 to 1";
            o.skill = *s;
        } else if (arg == "--level" || arg == "--number" || arg == "--auto" || arg == "--max-frames") {
            const auto v = value();
            if (!v) return arg + " needs a value";
            const auto n = ParseNumber<int>(*v);
            // Zero is allowed only for --auto: "--auto 0" is a valid count of no shots, "--level
            // 0" is an error.
            const bool positive = arg != "--auto";
            if (!n || *n < (positive ? 1 : 0)) return arg + ": '" + *v + "' is not a " + (positive ? "positive " : "") + "whole number";
            if (arg == "--level") o.level = *n;
            else if (arg == "--number") o.number = *n;
            else if (arg == "--auto") o.autoShots = *n;
            else o.maxFrames = *n;
        } else if (arg == "--seed") {
            const auto v = value();
            if (!v) return "--seed needs a value";
            const auto n = ParseNumber<std::uint64_t>(*v);
            if (!n) return "--seed: '" + *v + "' is not a whole number";
            o.seed = *n;
        } else if (arg == "--level-file" || arg == "--assets" || arg == "--check") {
            const auto v = value();
            if (!v || v->empty()) return arg + " needs a path";
            if (arg == "--level-file") o.levelFile = *v;
            else if (arg == "--assets") o.assets = *v;
            else o.checkDir = *v;
        } else if (arg == "--server" || arg == "--social-server" || arg == "--account") {
            const auto v = value();
            if (!v || v->empty()) return arg + " needs a value";
            if (arg == "--account") o.account = *v;
            else if (!v->starts_with("http://") && !v->starts_with("https://"))
                return arg + ": '" + *v + "' is not an http:// or https:// address";
            else (arg == "--server" ? o.server : o.socialServer) = *v;
        } else if (arg == "--queue") {
            const auto v = value();
            if (!v) return "--queue needs colours";
            for (const auto& c : Split(*v, ',')) {
                if (std::find_if(kColours.begin(), kColours.end(), [&](const char* k) { return c == k; }) == kColours.end())
                    return "--queue: unknown colour '" + c + "' (BLUE, GREEN, RED, VIOLET, YELLOW, ORANGE)";
                o.queue.push_back(c);
            }
        } else if (arg == "--shot") {
            const auto v = value();
            const auto p = v ? ParsePair(*v) : std::nullopt;
            if (!p) return "--shot needs X,Y (world units), got '" + v.value_or("") + "'";
            if (!SaneAim(*p))
                return "--shot: '" + *v + "' is no aim (finite world units within " +
                       std::to_string(static_cast<int>(kFarthestAim)) + " of the origin)";
            o.shots.push_back(ShotAim{engine::Vec2{p->first, p->second}, std::nullopt});
        } else if (arg == "--shot-cell") {
            const auto v = value();
            const auto parts = v ? Split(*v, ',') : std::vector<std::string>{};
            // The parts are read only when there are exactly two, so a missing value, "3" and
            // "3,x" all end in the same error.
            const auto r = parts.size() == 2 ? ParseNumber<int>(parts[0]) : std::nullopt;
            const auto c = parts.size() == 2 ? ParseNumber<int>(parts[1]) : std::nullopt;
            if (!r || !c || *r < 0 || *r > 69 || *c < 0 || *c > 10)
                return "--shot-cell needs R,C (row 0..69, column 0..10), got '" + v.value_or("") + "'";
            o.shots.push_back(ShotAim{std::nullopt, CellAim{*r, *c}});
        } else if (arg == "--boost") {
            const auto v = value();
            if (!v || std::find_if(kBoosts.begin(), kBoosts.end(), [&](const char* k) { return *v == k; }) == kBoosts.end())
                return "--boost: unknown boost '" + v.value_or("") + "' (ExtraSwitchBallsBoost, ColorBallBoost, AimBoost)";
            o.boosts.push_back(*v);
        } else {
            return "unknown option '" + arg + "'";
        }
    }
    // Help skips the combination checks but not the errors of the loop: "--help" alone passes
    // without a level, "--help --bogus" still fails.
    if (o.help) return o;
    if (o.checkDir) {
        if (o.level || o.levelFile || !o.shots.empty() || o.autoShots || o.untilEnd)
            return "--check takes only a folder";
        return o;
    }
    // Equal has_value() means that both or neither were given, and either case is refused.
    if (o.level.has_value() == o.levelFile.has_value()) return "give exactly one of --level N and --level-file PATH";
    if (o.number && !o.levelFile) return "--number goes with --level-file";
    // These checks ask whether an option was given, not what it holds, so "--auto 0 --until-end"
    // is refused and "--skill 0" still needs --estimate.
    if (o.autoShots && o.untilEnd) return "give --auto N or --until-end, not both";
    if (o.randomAims && (o.autoShots || o.untilEnd)) return "--random-aims plays to the end on its own: not with --auto or --until-end";
    if (o.estimate && (!o.shots.empty() || o.autoShots || o.untilEnd || !o.queue.empty()))
        return "--estimate plays whole levels by itself: no --shot, --auto, --until-end or --queue";
    if ((o.skill || o.jobs) && !o.estimate) return "--skill and --jobs go with --estimate";
    if (o.server.has_value() != o.account.has_value()) return "--server and --account go together";
    if (o.socialServer && !o.server) return "--social-server goes with --server";
    if (o.server && o.estimate) return "--estimate plays offline: no --server";
    return o;
}

}  // namespace bobblimo::sim

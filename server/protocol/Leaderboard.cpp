/*
 * Maps board codes to levels and back, with level 0 standing for the "Level" board.
 */
#include "server/protocol/Leaderboard.hpp"

namespace bobblimo::server {

std::optional<Leaderboard> ParseLeaderboard(std::string_view shortCode) {
  if (shortCode == "Level") return Leaderboard{0};
  constexpr std::string_view prefix = "LB.Level.";
  if (!shortCode.starts_with(prefix)) return std::nullopt;
  const std::string_view digits = shortCode.substr(prefix.size());
  // Refusing a leading zero leaves one spelling per level: "LB.Level.12" is 12, "LB.Level.012" is
  // nothing. Five digits can't overflow the int.
  if (digits.empty() || digits.size() > 5 || digits.front() == '0') return std::nullopt;
  int level = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    level = level * 10 + (c - '0');
  }
  if (level < kMinLevel || level > kMaxLevel) return std::nullopt;
  return Leaderboard{level};
}

std::string ScoreBoardCode(int level) { return "LB.Level." + std::to_string(level); }

}  // namespace bobblimo::server
